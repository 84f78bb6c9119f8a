#pragma once
// The moment a scrolling level hands over to its boss: once the camera has crossed the lock line
// during play, game time freezes and the camera glides the rest of the way into the arena, where
// the glide's end starts the boss. The arena's geometry must let that happen, so a level checks it
// when it loads.
#include <string>

namespace engine {
class Scene;
}

namespace game {

class CameraManager;

class BossLock {
public:
    enum class Axis { X, Y };
    /// Camera units past which a lock fires on this axis.
    BossLock(Axis axis, float line) : _axis(axis), _line(line) {}

    /// How far the camera can move in one frame of play (a run or a jump), in units.
    static constexpr float kFrameAdvance = 0.25f;
    /// Width over height of the narrowest screen the game is played on, and of the widest one
    /// its levels are laid out for.
    static constexpr float kNarrowestAspect = 4.0f / 3.0f, kWidestAspect = 16.0f / 9.0f;

    /// Throws a content error naming file when the camera's Max cannot be reached through the
    /// lock, or the glide would leave the hero outside the narrowest view.
    void Check(const CameraManager& camera, float orthographicSize, const std::string& file) const;
    /// Throws a content error naming file when, for a lock on y, a surface the hero can stand on
    /// is in view when the lock fires (the camera at the line) but below the view once the camera
    /// has glided to Max: he would land there out of view and die.
    void CheckSurfaces(const engine::Scene& scene, const CameraManager& camera, float orthographicSize,
                       const std::string& file) const;
    /// Check (and, for a lock on y, CheckSurfaces) on the scene's camera manager, its camera and
    /// the ground colliders awake so far, as a level does when it wakes: the map and the scene's
    /// own ground come before the level script's object in a scene. A scene without a camera
    /// manager is a content error naming its file and the level.
    void CheckScene(const engine::Scene& scene, const std::string& level) const;
    /// Fires the lock when play has carried the camera across the line: Wait, time scale 0 and
    /// the glide. Returns whether it fired this frame.
    bool Update(CameraManager& camera);
    /// The lock has fired in this level.
    bool Fired() const { return _fired; }

private:
    float along(float x, float y) const { return _axis == Axis::X ? x : y; }
    Axis _axis;
    float _line;
    bool _fired = false;
};

}  // namespace game

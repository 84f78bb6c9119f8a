#pragma once
// Scrolls the main camera after the hero inside the allowed rectangle, never back; glides it into
// the boss arena while game time is frozen; carries the two side walls of the view.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace game {

class CameraManager : public engine::Component {
public:
    ENGINE_COMPONENT(CameraManager)
    /// Lowest and highest allowed camera positions.
    engine::Vec2 Min{0, 0};
    engine::Vec2 Max{0, 0};
    /// Where the last scroll left the camera; it never goes below this.
    engine::Vec2 CurrMin{0, 0};
    /// Set by the level when the camera must glide to Max.
    bool MoveToMax = false;

    /// Units a frame of the glide, whatever the time scale.
    static constexpr float kGlideStep = 0.1f;

    engine::Vec3 HeroPosition() const;
    /// A glide into the arena has been asked for and has not arrived yet.
    bool GlidePending() const { return MoveToMax && !_glided; }
    /// Builds the "Left" and "Right" walls at the view's edges.
    void InitBorder();

    void start() override;
    void update() override;

private:
    void follow();
    void glide();
    bool _glided = false;
};

}  // namespace game

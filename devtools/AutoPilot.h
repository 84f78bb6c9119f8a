#pragma once
// The built-in bot of --autoplay: it plays through the player's own controls, writing the
// "Horizontal" and "Vertical" axes and the "Jump" button into the input queue as a script would,
// so everything downstream (smoothing, the hero's rules, recording) is the same as for a player.
// It runs right, jumps walls, gaps and when stuck, aims at the nearest enemy on screen, and stands
// and fights once the camera has reached the boss arena; on the game-over panel it takes a continue
// while there is one, and on the clear panel it goes back to the mission select. It draws no random numbers: a seed and
// the level replay the same run. With --autoplay-player it plays through a person's limits
// (PlayerModel), which draws its reaction times from the game's random source.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "devtools/PlayerModel.h"

namespace game {

class Hero;

class AutoPilot : public engine::Component {
public:
    ENGINE_COMPONENT(AutoPilot)

    void start() override;
    void update() override;

private:
    /// The (Horizontal, Vertical) that points the gun from `from` at `to`, snapped to eight ways.
    static engine::Vec2 aimAt(engine::Vec2 from, engine::Vec2 to);
    bool groundAt(engine::Vec2 center, engine::Vec2 size) const;
    /// Ground in the box other than a climbing block.
    bool wallAt(engine::Vec2 center, engine::Vec2 size) const;
    /// No ground under the next step of a hero standing at `at`.
    bool gapAhead(engine::Vec3 at) const;
    /// A wall just ahead of a hero standing at `at`, or no ground under the next step.
    bool wallOrGapAhead(engine::Vec3 at) const;
    /// An enemy shot closing in on the hero's body at `at` (the bot's own look; the player model
    /// has its own).
    bool shotAtBody(engine::Vec3 at) const;
    void press(float horizontal, float vertical, bool jump);

    float lastX_ = 0;
    int stuckFrames_ = 0;
    int jumpFrames_ = 0;
    int clearFrames_ = 0;
    int overFrames_ = 0;
    float farthestX_ = -1e9f;
    int fightFrames_ = 0;
    int ignoreTargetsFrames_ = 0;
    int backOffFrames_ = 0;
    float sentX_ = 2, sentY_ = 2;  // nothing sent yet
    bool sentJump_ = false;
    std::unique_ptr<PlayerModel> player_;  // only with --autoplay-player
};

}  // namespace game

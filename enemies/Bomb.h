#pragma once
// The bomb thrower: a kneeling rifleman who, once in view, turns to face the hero and lobs bombs at
// him in bursts of two, each at a random angle and speed. He dies the rifleman's death.
#include "enemies/Lie.h"

namespace game {

class Bomb : public Lie {
public:
    ENGINE_COMPONENT(Bomb)
    /// Bombs fly under this gravity scale.
    static constexpr float kBombGravity = 0.8f;

    /// One throw from the hand, then the burst cycle; called by the throwing clip.
    void Fire() override;

    void start() override;
    void update() override;

protected:
    /// Throws one bomb from from at angle degrees and speed units per second, then goes on with the
    /// burst (two a burst, 0.25 s apart, then durationFile).
    void Throw(engine::Vec2 from, float angle, float speed);
};

}  // namespace game

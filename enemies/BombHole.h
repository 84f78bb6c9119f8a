#pragma once
// A hole in the ground that, 1.5 s after it comes into view, launches bombs up and slightly back in
// bursts of two. It glows as it launches; the launches are timed by code, not by its animation.
#include "enemies/Bomb.h"

namespace game {

class BombHole : public Bomb {
public:
    ENGINE_COMPONENT(BombHole)
    /// Launches after delay seconds.
    void BeginAttack(float delay) override;
    /// One launch from the hole, then the burst cycle.
    void Fire() override;

    void update() override;
};

}  // namespace game

#pragma once
// The pickup a burst carrier leaves: it flies off on its own and gives its weapon (or the shield)
// to the hero who touches it.
#include "engine/math/Vec.h"
#include "hero/PowerUp.h"

namespace game {

class PowerUpAttive : public PowerUp {
public:
    ENGINE_COMPONENT(PowerUpAttive)
    /// The flight velocity, units per second.
    engine::Vec2 speed{0, 0};

    void start() override;
    void onTriggerEnter(const engine::Contact& contact) override;
};

}  // namespace game

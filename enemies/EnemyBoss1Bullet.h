#pragma once
// The first boss's shell: it passes over everything standing above the arena floor and bursts on
// the first thing it meets below height -3.3 while falling; it kills the hero it touches.
#include "enemies/EnemyBulletBig.h"

namespace game {

class EnemyBoss1Bullet : public EnemyBulletBig {
public:
    ENGINE_COMPONENT(EnemyBoss1Bullet)
    /// World height below which a falling shell bursts on contact.
    static constexpr float kBurstBelow = -3.3f;

    void start() override;
    void onTriggerEnter(const engine::Contact& contact) override;
};

}  // namespace game

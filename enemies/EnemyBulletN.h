#pragma once
// An enemy's straight shot: it flies as its body lets it, kills the hero it touches and passes
// through everything else; it leaves once beyond the view enlarged 1.5 times.
#include "hero/HeroBullet.h"

namespace game {

class EnemyBulletN : public HeroBullet {
public:
    ENGINE_COMPONENT(EnemyBulletN)
    void start() override;
    void onTriggerEnter(const engine::Contact& contact) override;

protected:
    /// Takes the body, gives it the velocity and spin, and the out-of-view removal at rate.
    void Launch(float outOfViewRate);
    /// Takes the body and gives it the velocity and spin.
    void ApplyMotion();
    /// Kills the hero (a shielded or dead hero is spared inside Hero::Death).
    static void KillHero();
};

}  // namespace game

#pragma once
// A bomb lobbed in an arc: drawn behind the thrower while it climbs and in front once it falls;
// it blows up once where it strikes the ground or the hero, stops there and is gone a moment later.
#include "enemies/EnemyBulletBig.h"

namespace game {

class EnemyBombBullet : public EnemyBulletBig {
public:
    ENGINE_COMPONENT(EnemyBombBullet)
    /// Whether it has blown up (it does so once, even landing on two colliders in one step).
    bool Struck() const { return _struck; }

    void update() override;
    void onCollisionEnter(const engine::Contact& contact) override;

private:
    bool _struck = false;
};

}  // namespace game

/*
 * Wakes when its object enters the view and then keeps a throwing cycle going: BeginAttack leads
 * to Fire(), which picks an angle and speed for Throw(), which schedules the next BeginAttack.
 */
#include "enemies/Bomb.h"

#include "core/Utils.h"
#include "enemies/EnemyBombBullet.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "hero/Hero.h"

namespace game {

void Bomb::start() {
    Lie::start();
    numberBullet = 2;
}

void Bomb::update() {
    numberBullet = 2;
    if (_state == StateEnum::Sleep && Utils::IsOnScreen(node(), {1, 1})) {
        _state = StateEnum::Live;
        BeginAttack(0.5f);
    }
    // He looks left at scale +1; turn him towards the hero.
    if (Hero* hero = Hero::Instance()) {
        const float sx = hero->node().position().x > node().position().x ? -1.0f : 1.0f;
        if (node().localScale().x != sx) node().setLocalScale({sx, 1, 1});
    }
}

void Bomb::Fire() {
    if (_state != StateEnum::Live) return;
    // Up and towards the side he faces.
    const int angle = node().localScale().x > 0 ? engine::Random::range(115, 155) : engine::Random::range(25, 65);
    const int speed = engine::Random::range(5, 8);
    Throw(bulletPosition->position().xy(), static_cast<float>(angle), static_cast<float>(speed));
}

void Bomb::Throw(engine::Vec2 from, float angle, float speed) {
    EnemyBulletN* shot = Enemy::Fire(from, Utils::GetSpeed({speed, 0}, angle), 0, 1, 0);
    // The shot is null when the thrower is out of view; the cast lets that through, and the next
    // attack is still scheduled so the cycle goes on.
    if (auto* bomb = dynamic_cast<EnemyBombBullet*>(shot)) bomb->Gravity(kBombGravity);
    BeginAttack(NextBurstDelay());
}

}  // namespace game

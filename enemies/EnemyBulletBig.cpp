/*
 * Flies a shell under its own gravity scale and decides how it ends. start hands over to
 * LaunchShell, which sets the motion and arms the out-of-view check in update; trigger contacts
 * then lead to Burst, StrikeHero or both. Subclasses reuse these pieces with their own view rate
 * or contact rule.
 */
#include "enemies/EnemyBulletBig.h"

#include "core/GameTypes.h"
#include "core/Prefabs.h"
#include "core/Utils.h"
#include "enemies/Enemy.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"

namespace game {

void EnemyBulletBig::LaunchShell(float outOfViewRate) {
    // Must come first: it looks up _rigid2D, which the gravity line then uses.
    ApplyMotion();
    if (_rigid2D) _rigid2D->setGravityScale(_gravity);
    _outOfViewRate = outOfViewRate;
}

void EnemyBulletBig::update() {
    if (_outOfViewRate <= 0) return;  // not started yet
    const engine::Vec2 c = Enemy::CameraPosition().xy();
    const engine::Vec2 reach = Utils::ScreenSize() * _outOfViewRate;
    const engine::Vec2 p = node().position().xy();
    if (p.x < c.x - reach.x || p.x >= c.x + reach.x || p.y < c.y - reach.y) node().scene()->destroy(&node());
}

void EnemyBulletBig::start() { LaunchShell(2); }

// Without a body the speed reads 0, which is not below the default yValueEX of -1. Outside level 3
// a fall at -0.5 passes through too, while one at -1.2 bursts.
float EnemyBulletBig::VerticalSpeed() const { return _rigid2D ? _rigid2D->velocity().y : 0.0f; }

void EnemyBulletBig::EXEffect(const std::shared_ptr<engine::Template>& clone) {
    if (!clone) return;
    const engine::Vec3 p = node().position();
    clone->instantiate({p.x, p.y, p.z - 0.5f});
}

void EnemyBulletBig::Burst(const engine::Node& other) {
    if (Prefabs* prefabs = Prefabs::Instance())
        EXEffect(other.compareTag(TagName::Sea) ? prefabs->SeaEnter : prefabs->BulletEX);
    node().scene()->destroy(&node());
}

void EnemyBulletBig::StrikeHero() {
    KillHero();
    if (Prefabs* prefabs = Prefabs::Instance()) EXEffect(prefabs->BulletEX);
    node().scene()->destroy(&node());
}

void EnemyBulletBig::onTriggerEnter(const engine::Contact& contact) {
    engine::Node* other = contact.otherNode;
    if (!other) return;
    // Two independent checks: a shell falling onto the hero bursts twice over.
    if (Utils::CurrLevel == 3 || VerticalSpeed() < yValueEX) Burst(*other);
    if (other->compareTag(TagName::Hero)) StrikeHero();
}

}  // namespace game

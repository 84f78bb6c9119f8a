/*
 * Steers a lobbed bomb's depth and ends it on impact: update picks the depth from the vertical
 * speed, and the first contact with the hero or the ground sets off the explosion and the removal.
 */
#include "enemies/EnemyBombBullet.h"

#include "core/GameTypes.h"
#include "enemies/Explosive.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"

namespace game {

void EnemyBombBullet::update() {
    EnemyBulletBig::update();
    engine::Vec3 p = node().position();
    // A speed of exactly 0, at the top of the arc or after the strike, counts as falling.
    p.z = VerticalSpeed() > 0 ? 0.5f : -2.0f;
    node().setPosition(p);
}

void EnemyBombBullet::onCollisionEnter(const engine::Contact& contact) {
    engine::Node* other = contact.otherNode;
    if (!other || _struck) return;
    const bool hero = other->compareTag(TagName::Hero);
    if (!hero && !other->compareTag(TagName::Ground)) return;
    // Set before the effects because the node lives on for 0.01 s and may report another contact.
    _struck = true;
    if (hero) KillHero();
    Explosive::Create(node(), {0, 0}, {0, 0}, 1, 0, {})->BaseScale = 2;
    if (auto* circle = node().getComponent<engine::CircleCollider>()) circle->setRadius(0.5f);
    if (_rigid2D) {
        _rigid2D->setVelocity({0, 0});
        _rigid2D->setType(engine::BodyType::Kinematic);
    }
    node().scene()->destroy(&node(), 0.01f);
}

}  // namespace game

/*
 * Turns a hero bullet's hit into a burst: the carrier gives way to a pickup that holds its weapon,
 * plus an explosion when that prefab is set. IsActive, which subclasses override, decides whether
 * the hit counts.
 */
#include "hero/PowerUp.h"

#include "core/Prefabs.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace game {

void PowerUp::onTriggerEnter(const engine::Contact& contact) {
    engine::Node* other = contact.otherNode;
    if (!other) return;
    if (other->compareTag(TagName::HeroBullet) && node().compareTag(TagName::PowerUpBase)) InitPowerUp();
    // Only logs; PowerUpAttive's override gives the weapon.
    if (other->compareTag(TagName::Hero) && node().compareTag(TagName::PowerUp)) engine::Log::debug("Hero Eat");
}

void PowerUp::InitPowerUp() {
    // A carrier that is not active ignores the hit and stays in the scene.
    if (!IsActive()) return;
    const engine::Vec3 here = node().position();
    if (engine::Node* pickup = Prefabs::CopyPrefabs("PowerUp/PowerUpActive")) {
        pickup->setPosition(here);
        // Set before the pickup's first frame, which reads it.
        if (auto* given = pickup->getComponent<PowerUp>()) given->BulletType(bulletType);
    }
    if (Prefabs* prefabs = Prefabs::Instance(); prefabs && prefabs->EnemyEX) {
        engine::Node* ex = prefabs->EnemyEX->instantiate(here + engine::Vec3{0, 0, -0.5f});
        ex->setLocalScale({1, 1, 1});
    }
    node().scene()->destroy(&node());
}

}  // namespace game

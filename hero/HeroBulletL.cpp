#include "hero/HeroBulletL.h"

#include "core/GameTypes.h"
#include "engine/core/Node.h"
#include "enemies/Enemy.h"
#include "hero/Hero.h"
#include "ui/SoundControl.h"

namespace game {

void HeroBulletL::update() {
    Hero* hero = Hero::Instance();
    if (!hero) return;
    const engine::Vec3 gun = hero->GunPosition();
    node().setPosition({gun.x, gun.y, node().position().z});
    node().setLocalEulerAngles({0, 0, hero->GunAngle()});
}

void HeroBulletL::onTriggerEnter(const engine::Contact& contact) {
    engine::Node* other = contact.otherNode;
    if (!other || !other->compareTag(TagName::Enemy)) return;
    Enemy* enemy = Enemy::Of(other);
    // Armoured targets ring on every touch of the beam, whether or not it hurts.
    if (enemy && enemy->IsArmoured()) SoundControl::PlayFX("Damage", 1);
    if (!enemy || !enemy->IsAllowChangeHeath()) return;
    const int before = enemy->Heath();
    enemy->Heath(before - 1);
    // Every hit the beam lands and the enemy survives sparks on it, as the bullets' hits do.
    if (enemy->Heath() < before && enemy->Heath() > 0)
        AddBulletEX(enemy->node().position() + engine::Vec3{0, 0, -0.1f});
}

}  // namespace game

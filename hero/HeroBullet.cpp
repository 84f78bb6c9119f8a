#include "hero/HeroBullet.h"

#include "core/GameTypes.h"
#include "core/Prefabs.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "enemies/Enemy.h"
#include "scenery/DestroyWhenOutScreen.h"
#include "ui/SoundControl.h"

namespace game {

void HeroBullet::start() {
    _rigid2D = node().getComponent<engine::Body>();
    if (_rigid2D) {
        _rigid2D->setVelocity(velocity);
        _rigid2D->setAngularVelocity(angularVelocity * engine::kRadToDeg);
    }
    node().addComponent<DestroyWhenOutScreen>()->RateXY({1.5f, 1.5f});
}

void HeroBullet::AddBulletEX(engine::Vec3 position) {
    Prefabs* prefabs = Prefabs::Instance();
    if (prefabs && prefabs->HeroBulletEX) prefabs->HeroBulletEX->instantiate(position);
}

void HeroBullet::onTriggerEnter(const engine::Contact& contact) {
    engine::Node* other = contact.otherNode;
    if (!other || !other->compareTag(TagName::Enemy)) return;
    Enemy* enemy = Enemy::Of(other);
    // An enemy that cannot take the hit now lets the bullet fly on to the next one.
    if (!enemy || !enemy->IsAllowChangeHeath()) return;
    const int before = enemy->Heath();
    enemy->Heath(before - 1);
    const bool armoured = enemy->IsArmoured();
    // Armour rings and sparks on every touch; any other enemy shows a spark for a hit it takes
    // and survives (the one that kills it shows its explosion instead).
    const bool survived = enemy->Heath() < before && enemy->Heath() > 0;
    if (armoured || survived) AddBulletEX(node().position() + engine::Vec3{0, 0, -0.1f});
    if (armoured) SoundControl::PlayFX("Damage", 1);
    node().scene()->destroy(&node());
}

}  // namespace game

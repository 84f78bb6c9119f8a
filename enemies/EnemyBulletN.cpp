/*
 * Gives an enemy shot its motion once and ends it on the hero. start runs Launch, which applies
 * velocity and spin and adds a DestroyWhenOutScreen component for shots that miss. A trigger
 * contact tagged as the hero kills him and destroys the shot.
 */
#include "enemies/EnemyBulletN.h"

#include "core/GameTypes.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "hero/Hero.h"
#include "scenery/DestroyWhenOutScreen.h"

namespace game {

void EnemyBulletN::ApplyMotion() {
    _rigid2D = node().getComponent<engine::Body>();
    if (_rigid2D) {
        _rigid2D->setVelocity(velocity);
        // The spin is held in radians per second and converted to degrees here, so 2 becomes about
        // 114.6.
        _rigid2D->setAngularVelocity(angularVelocity * engine::kRadToDeg);
    }
}

void EnemyBulletN::Launch(float outOfViewRate) {
    ApplyMotion();
    node().addComponent<DestroyWhenOutScreen>()->RateXY({outOfViewRate, outOfViewRate});
}

void EnemyBulletN::KillHero() {
    if (Hero* hero = Hero::Instance()) hero->Death();
}

void EnemyBulletN::start() { Launch(1.5f); }

void EnemyBulletN::onTriggerEnter(const engine::Contact& contact) {
    if (!contact.otherNode || !contact.otherNode->compareTag(TagName::Hero)) return;
    KillHero();
    node().scene()->destroy(&node());
}

}  // namespace game

/*
 * Runs the pickup: start shows the weapon through the animator and launches the body, and contact
 * with the hero hands the weapon over and removes the pickup.
 */
#include "hero/PowerUpAttive.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "hero/Hero.h"
#include "ui/SoundControl.h"

namespace game {

void PowerUpAttive::start() {
    if (bulletType == game::BulletType::N) engine::Log::debug("Please, set bullet type for powerup");
    // The animator gets the weapon's enum number, so bulletType must be set before start runs.
    if (auto* animator = node().getComponent<engine::Animator>())
        animator->setFloat("state", static_cast<float>(static_cast<int>(bulletType)));
    if (auto* body = node().getComponent<engine::Body>()) body->setVelocity(speed);
}

void PowerUpAttive::onTriggerEnter(const engine::Contact& contact) {
    PowerUp::onTriggerEnter(contact);
    engine::Node* other = contact.otherNode;
    // Once destroyed, the pickup gives nothing on further contacts.
    if (node().isDestroyed() || !other || !other->compareTag(TagName::Hero)) return;
    Hero* hero = Hero::Instance();
    if (!hero) return;
    SoundControl::PlayFX("PowerUp", 1);
    hero->BulletType(bulletType);
    node().scene()->destroy(&node());
}

}  // namespace game

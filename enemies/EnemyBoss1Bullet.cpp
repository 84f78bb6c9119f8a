/*
 * Replaces the speed limit for bursting with a height rule: the origin of the object met, not the
 * shell's, must lie below kBurstBelow.
 */
#include "enemies/EnemyBoss1Bullet.h"

#include "core/GameTypes.h"
#include "engine/core/Node.h"

namespace game {

void EnemyBoss1Bullet::start() { LaunchShell(1.5f); }

void EnemyBoss1Bullet::onTriggerEnter(const engine::Contact& contact) {
    engine::Node* other = contact.otherNode;
    if (!other) return;
    if (VerticalSpeed() < 0 && other->position().y < kBurstBelow) Burst(*other);
    if (other->compareTag(TagName::Hero)) StrikeHero();
}

}  // namespace game

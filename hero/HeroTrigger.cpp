/*
 * Fits the hero's hit box to the pose of his upper body on every update, and turns a touch by a
 * harmful enemy into a call to Hero::Death().
 */
#include "hero/HeroTrigger.h"

#include "core/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "enemies/Enemy.h"
#include "hero/Hero.h"
#include "hero/HeroTop.h"

namespace game {

void HeroTrigger::start() {
    // The upper body is a sibling, so the search starts at the parent; a node without one searches
    // from itself.
    const engine::Node* around = node().parent() ? node().parent() : &node();
    _topBody = engine::Ref<HeroTop>(around->getComponentInChildren<HeroTop>(true));
    _boxCollider = node().getComponent<engine::BoxCollider>();
}

void HeroTrigger::update() {
    if (!_boxCollider) return;
    // Switched on first each frame so that the box returns once the hero stops ducking; only the
    // Seahide branch below turns it off again.
    _boxCollider->setEnabled(true);
    // Without an upper body the standing box applies.
    const HeroTop::StateEnum pose = _topBody ? _topBody->State() : HeroTop::StateEnum::Normal;
    engine::Rect r = normal;
    if (pose == HeroTop::StateEnum::Low) {
        r = lie;
    } else if (pose == HeroTop::StateEnum::Seahide) {
        // Ducked under water nothing can touch him.
        _boxCollider->setEnabled(false);
        return;
    }
    _boxCollider->setOffset({r.x, r.y});
    _boxCollider->setSize({r.w, r.h});
}

bool HeroTrigger::IsAttaked(const engine::Collider& collider) const {
    const Enemy* enemy = Enemy::Of(&collider.node());
    // A dying enemy's collider stays for its death hop, but it no longer kills by touch.
    return enemy && !enemy->IsIgnoreHero() && enemy->State() != Enemy::StateEnum::Death;
}

void HeroTrigger::onTriggerEnter(const engine::Contact& contact) {
    engine::Node* other = contact.otherNode;
    if (!other) return;
    if (other->compareTag(TagName::HeroBullet)) {
        engine::Log::debug("Kill by bullet");
        return;
    }
    if (other->compareTag(TagName::Enemy) && contact.other && IsAttaked(*contact.other)) {
        // The hero is expected above this node; the shared instance serves a box placed outside
        // his hierarchy.
        Hero* hero = node().getComponentInParent<Hero>();
        if (!hero) hero = Hero::Instance();
        if (hero) hero->Death();
    }
}

}  // namespace game

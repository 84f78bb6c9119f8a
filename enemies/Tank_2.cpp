#include "enemies/Tank_2.h"

#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "hero/Hero.h"

namespace game {

void Tank_2::CheckSceneValues() const {
    Tank::CheckSceneValues();
    RequireGun(gun);
}

void Tank_2::start() {
    numberBullet = 3;
    gunAnimator = PrepareGun(*gun);
}

bool Tank_2::IsHeroBehind() const {
    Hero* hero = Hero::Instance();
    if (!hero) return false;
    return (hero->node().position().x - node().position().x) * node().localScale().x > 0;
}

void Tank_2::update() {
    if (_state == StateEnum::Sleep) {
        if (Utils::IsOnScreen(node(), {1.1f, 1.1f})) AnimationOpen();
    } else if (_state == StateEnum::Live && Hero::Instance()) {
        // Straight ahead while the hero is behind; at him, in eight directions, otherwise.
        const float target = IsHeroBehind() ? 0.0f : LocalRotationFor(*gun, AngleFollowHero(false) + 180);
        TurnGun(*gun, target);
    }
}

void Tank_2::AnimationOpen() {
    _state = StateEnum::Open;
    PlayFrames(node(), kSheet, 0, 6, 0.1f, [this] { AnimationGun(); });
}

void Tank_2::BeginAttack(float delay) {
    CallFunc(delay, [this] {
        if (_state != StateEnum::Live) return;
        // Behind it the hero is safe; look again later without touching the burst count.
        if (IsHeroBehind())
            BeginAttack(3);
        else
            gunAnimator->setTrigger("fire");
    });
}

}  // namespace game

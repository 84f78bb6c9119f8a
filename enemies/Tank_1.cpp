#include "enemies/Tank_1.h"

#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace game {

void Tank_1::CheckSceneValues() const {
    Tank::CheckSceneValues();
    Require(door1, "door1");
    Require(gunAnimator, "gunAnimator");
}

void Tank_1::start() {
    durationFile = 1.5f;
    numberBullet = 1;
    // The gun waits below the hatch until the opening raises it.
    PrepareGun(gunAnimator->node());
}

float Tank_1::GetAngle() const { return gunAnimator ? BarrelAngle(gunAnimator->node()) : 180.0f; }

void Tank_1::update() {
    if (_state == StateEnum::Sleep) {
        if (Utils::IsOnScreen(node(), {1.1f, 1.1f})) AnimationOpen();
    } else if (_state == StateEnum::Live && gunAnimator) {
        engine::Node& gun = gunAnimator->node();
        TurnGun(gun, LocalRotationFor(gun, AngleFollowHero(false) + 180));
    }
}

void Tank_1::AnimationOpen() {
    _state = StateEnum::Open;
    PlayFrames(*door1, kSheet, 2, 11, 0.02f, [this] { AnimationGun(); });
}

void Tank_1::AnimationGun() {
    // Destroyed while it opened (the end-of-level sweep): the wreck stays shut.
    if (_state != StateEnum::Open || !gunAnimator) return;
    engine::Node& gun = gunAnimator->node();
    gun.setActive(true);
    PlayFrames(gun, kSheet, 12, 15, 0.05f, [this] {
        if (_state != StateEnum::Open) return;
        _state = StateEnum::Live;
        if (gunAnimator) gunAnimator->setEnabled(true);
        BeginAttack(1);
    });
}

void Tank_1::BeginAttack(float delay) {
    CallFunc(delay, [this] {
        // A wreck's gun is gone, and a dying bunker holds its fire.
        if (gunAnimator && _state == StateEnum::Live) gunAnimator->setTrigger("fire");
    });
}

void Tank_1::Death() {
    _state = StateEnum::Death;
    Explode([this] {
        if (auto* hull = node().getComponent<engine::Animator>()) hull->setTrigger("death");
        if (gunAnimator) node().scene()->destroy(&gunAnimator->node());
        gunAnimator = nullptr;
    });
}

}  // namespace game

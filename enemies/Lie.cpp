#include "enemies/Lie.h"

#include "core/GameManager.h"
#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace game {

Lie::Lie() {
    bindMessage("Fire", [this](const std::string&) { Fire(); });
}

void Lie::start() {
    _state = StateEnum::Sleep;
    numberBullet = 1;  // one shot a burst, whatever the scene says
    animator = node().getComponent<engine::Animator>();
}

void Lie::update() {
    if (_state != StateEnum::Sleep) return;
    if (Utils::IsOnScreen(node(), {1, 1})) {
        _state = StateEnum::Live;
        BeginAttack(0.5f);
    }
}

void Lie::BeginAttack(float delay) {
    if (_state != StateEnum::Live) return;
    CallFunc(delay, [this] {
        // A rifleman shot while the delay ran fires no more.
        if (_state == StateEnum::Live && animator) animator->setTrigger("fire");
    });
}

void Lie::Fire() {
    if (_state != StateEnum::Live) return;
    const engine::Vec3 muzzle = bulletPosition ? bulletPosition->position() : node().position();
    // Straight left at 10 units a second, whichever way he faces.
    Fire(muzzle.xy(), Utils::GetSpeed({10, 0}, -180), 0, 1.2f, 0);
    BeginAttack(NextBurstDelay());
}

void Lie::Death() {
    if (GameManager* manager = GameManager::Instance) manager->AddScore(Score);
    _state = StateEnum::Death;
    DeathAnim();
    CallFunc(0.2f, [this] {
        ExplodeHere(1.5f);
        node().scene()->destroy(&node());
    });
}

}  // namespace game

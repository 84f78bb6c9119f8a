/*
 * Reuses the bomb thrower's Throw() and burst count but replaces the animation cue with a timer,
 * so BeginAttack calls Fire() directly after its delay.
 */
#include "enemies/BombHole.h"

#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"

namespace game {

void BombHole::update() {
    numberBullet = 2;
    if (_state == StateEnum::Sleep && Utils::IsOnScreen(node(), {1, 1})) {
        _state = StateEnum::Live;
        BeginAttack(1.5f);
    }
}

void BombHole::BeginAttack(float delay) {
    CallFunc(delay, [this] { Fire(); });
}

void BombHole::Fire() {
    // A timed launch can come due after the state has left Live; returning here also ends the
    // cycle, since Throw() schedules the next one.
    if (_state != StateEnum::Live) return;
    const int angle = engine::Random::range(100, 140);
    const float speed = engine::Random::range(10.0f, 12.0f);
    if (auto* glow = node().getComponentInChildren<engine::Animator>()) glow->setTrigger("fire");
    Throw(node().position().xy(), static_cast<float>(angle), speed);
}

}  // namespace game

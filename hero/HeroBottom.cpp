/*
 * Passes the hero's state and input on to the leg animator as parameters, stops that animator when
 * the game ends, and switches the legs' sprite off while he is dead.
 */
#include "hero/HeroBottom.h"

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void HeroBottom::start() { animator = node().getComponent<engine::Animator>(); }

void HeroBottom::update() {
    if (GameManager::State == GameState::End && animator) animator->setEnabled(false);
}

void HeroBottom::UpdateState(Hero::StateEnum state, float x, float y) {
    // An update that arrives before start() has run still finds the animator here.
    if (!animator) animator = node().getComponent<engine::Animator>();
    if (!animator) return;
    animator->setBool(_grounded, state == Hero::StateEnum::Ground);
    animator->setBool(_sea, state == Hero::StateEnum::Sea);
    Speed(x == 0 ? 0.0f : 1.0f);
    // Lying down needs a standstill: x 0, y -1 on the ground sets it, x 1, y -1 runs.
    Low(x == 0 && y < 0 && state == Hero::StateEnum::Ground);
}

void HeroBottom::Speed(float speed) {
    if (animator) animator->setFloat(_speed, speed);
}

void HeroBottom::Low(bool low) {
    if (animator) animator->setBool(_low, low);
}

void HeroBottom::IsDeath(bool dead) {
    if (auto* sprite = node().getComponent<engine::SpriteRenderer>()) sprite->setEnabled(!dead);
}

}  // namespace game

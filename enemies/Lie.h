#pragma once
// The prone rifleman: once in view he fires single shots straight left, one a burst, pausing
// durationFile between them. He is also the base of the bomb throwers, which keep his death
// (score, death pose, an explosion 0.2 s later, no hop) and his hit rule.
#include "enemies/Enemy.h"

namespace engine {
class Animator;
}

namespace game {

class Lie : public Enemy {
public:
    ENGINE_COMPONENT(Lie)
    Lie();

    /// The rifleman's own animator; fetched when he starts.
    engine::Animator* animator = nullptr;

    using Enemy::Fire;
    /// After delay seconds asks the firing clip for the next shot (trigger "fire"); only while Live.
    virtual void BeginAttack(float delay);
    /// One shot and the next step of the burst; the firing clip calls it. Only while Live.
    virtual void Fire();

    void Death() override;
    bool IsAllowChangeHeath() const override { return _state == StateEnum::Live && heath > 0; }
    bool IsLie() const override { return true; }
    bool IsArmoured() const override { return true; }
    bool NeedsMuzzle() const override { return true; }

    void start() override;
    void update() override;
};

}  // namespace game

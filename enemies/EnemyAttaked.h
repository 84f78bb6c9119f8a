#pragma once
// A hittable part of a boss (a gun, the core): it takes hits like any enemy, but when its health
// runs out it hands itself to its owner, who decides what the part's destruction means.
#include <functional>

#include "enemies/Enemy.h"

namespace game {

class EnemyAttaked : public Enemy {
public:
    ENGINE_COMPONENT(EnemyAttaked)
    using Action = std::function<void(EnemyAttaked&)>;

    /// Lets the part take hits.
    void Begin() { _state = StateEnum::Live; }
    const Action& DeathAction() const { return _death; }
    void DeathAction(Action action) { _death = std::move(action); }

    /// Hands the part to its owner; no score, no state change, no removal.
    void Death() override {
        if (_death) _death(*this);
    }
    bool IsAllowChangeHeath() const override { return _state == StateEnum::Live && heath > 0; }
    bool IsAttacked() const override { return true; }
    bool IsArmoured() const override { return true; }
    void start() override { _state = StateEnum::Sleep; }

private:
    Action _death;
};

}  // namespace game

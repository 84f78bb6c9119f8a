#pragma once
// The base of every hostile object: its health, its life state and the hit entry that the hero's
// bullets and laser write through. This is the part the hero's side needs; the kinds, the burst of
// fire, aiming and activation build on it.
#include <cstdint>

#include "core/BaseBehaviour.h"

namespace game {

class Enemy : public BaseBehaviour {
public:
    enum class StateEnum : int32_t { Sleep = 0, Open = 1, Live = 2, Death = 3 };

    /// Hits left; each counted hit lowers it by one and at 0 or below the enemy dies.
    int heath = 1;
    StateEnum _state = StateEnum::Sleep;
    /// Points paid to the level when this enemy dies a paying death; heath x 100 unless set.
    int32_t Score = 0;

    virtual StateEnum State() const { return _state; }
    virtual void State(StateEnum state) { _state = state; }
    /// Whether a hit may count now; every kind answers it.
    virtual bool IsAllowChangeHeath() const = 0;

    int Heath() const { return heath; }
    /// The hit entry: counts only when allowed and on screen (the view enlarged by 10 percent).
    void Heath(int value);

    /// Sets the "death" trigger of the animator on the enemy's own object.
    virtual void DeathAnim();
    /// The standard death: pays the score, hops back and explodes.
    virtual void Death();

    // Type tests of the hit rules and the hero's hit box; the kinds answer for themselves.
    virtual bool IsTank() const { return false; }
    virtual bool IsBoss() const { return false; }
    virtual bool IsAttacked() const { return false; }
    virtual bool IsLie() const { return false; }
    virtual bool IsSea() const { return false; }
    /// Bodies the hero may touch without harm.
    virtual bool IsIgnoreHero() const { return false; }

    void awake() override;
};

}  // namespace game

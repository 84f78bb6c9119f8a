#pragma once
// The water rifleman: a torso (animated, hittable) over a water ring. Once the level lets him act
// and he is near the view, he rises, throws a fan of three shells upward, ducks, and does so again
// every 6 seconds; he can be hit only while raised. Beyond the view enlarged 1.2 times he is gone.
#include <string>

#include "enemies/Enemy.h"

namespace engine {
class Animator;
}

namespace game {

class Sea : public Enemy {
public:
    ENGINE_COMPONENT(Sea)
    /// The torso: its animator and its AnimationEventParam ("ready", "fire", "idle").
    engine::Node* topBody = nullptr;
    /// The water ring, hidden when he dies.
    engine::Node* bottomBody = nullptr;
    engine::Animator* topAnimator = nullptr;
    /// Raised: between the clip events "ready" and "idle".
    bool isReady = false;

    /// The torso's clip events.
    void Action(const std::string& param);
    /// After delay seconds asks the torso to rise (trigger "ready"); only while Live.
    void BeginAttack(float delay);
    using Enemy::Fire;
    /// The volley: shells at 90, 100 and 80 degrees; only while Live.
    void Fire();
    /// One shell at angle degrees, 13 units per second, gravity 0.6.
    void Fire(float angle);

    void DeathAnim() override;
    bool IsAllowChangeHeath() const override { return isReady && heath > 0 && _state == StateEnum::Live; }
    bool IsSea() const override { return true; }
    bool IsIgnoreHero() const override { return true; }
    bool NeedsMuzzle() const override { return true; }
    void CheckSceneValues() const override;

    void start() override;
    void update() override;

    /// The rectangle (in views) he acts in: activation needs it, leaving it removes him.
    static constexpr float kReach = 1.2f;
};

}  // namespace game

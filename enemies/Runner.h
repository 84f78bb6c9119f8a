#pragma once
// The foot soldier: it drops in unseen and shows itself on its first landing, runs straight
// ahead, leaps gaps or turns back at edges (3 leaps in 10), jumps at walls, turns back at tanks,
// stops now and then for a shot ahead, and drowns in water without paying its score.
#include "enemies/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Body.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class Runner : public Enemy {
public:
    ENGINE_COMPONENT(Runner)
    /// x: running speed in units per second.
    engine::Vec2 speed{8, 0};
    /// The point where the ground under the feet is probed.
    engine::Node* feetTransform = nullptr;
    /// The point ahead where the ground in front is probed.
    engine::Node* nextTransform = nullptr;

    bool IsGround() const { return _isGround; }
    void IsGround(bool grounded);
    bool IsFire() const { return _isFire; }
    void IsFire(bool firing);
    /// Ground ahead (always in the third level, whose path has no gaps to fear).
    bool IsNextGround() const;
    /// The bounds of the random fire delay in seconds, drawn either way round.
    float RandomFireStart() const { return randomFireStart; }
    void RandomFireStart(float seconds) { randomFireStart = seconds; }
    float RandomFireDelta() const { return randomFireDelta; }
    void RandomFireDelta(float seconds) { randomFireDelta = seconds; }

    void CheckState();
    /// At an edge: turns back 7 times in 10, leaps 3.
    void JumpOrReverse();
    void Jump();
    using Enemy::Fire;
    /// Stops for a shot straight ahead and stands through the 0.5 s firing pose.
    void Fire();
    /// A new fire delay between the two bounds.
    void RandomDurationFire();
    /// Splash and vanish, without score.
    void DeathSea();

    /// Only a landed, living runner takes hits (one drowning in the same step pays nothing).
    bool IsAllowChangeHeath() const override { return _state == StateEnum::Live && heath > 0; }
    /// Still unseen (not yet landed), its body spares the hero: nothing invisible kills him.
    bool IsIgnoreHero() const override { return _state == StateEnum::Sleep; }
    bool NeedsMuzzle() const override { return true; }
    void CheckSceneValues() const override;

    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Contact& contact) override;
    void onCollisionExit(const engine::Contact& contact) override;

    /// The size of the ground probes (world units).
    static constexpr engine::Vec2 kProbe{0.78f, 0.05f};

private:
    float randomFireStart = 5, randomFireDelta = 4;
    // Its own components, kept as handles like everything kept past a call.
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::Body> _rigid2D;
    engine::Ref<engine::Animator> _animator;
    engine::AnimParamRef _groundedParam{"grounded"}, _fireParam{"fire"};  // set every frame
    bool _isGround = false;
    bool _isFire = false;
    float _timeFireCount = 0;

    float Dir() const;
};

}  // namespace game

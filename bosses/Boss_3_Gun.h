#pragma once
// A turret of the third boss's fortress: it turns after the hero from the level's start (and can
// be shot from then on), and once the fight has begun fires along its barrel every few seconds.
#include "enemies/Enemy.h"

namespace engine {
class Animator;
}

namespace game {

class Boss_3_Gun : public Enemy {
public:
    ENGINE_COMPONENT(Boss_3_Gun)
    /// The barrel's animator; its object also carries the AnimationEvent of the shot frame.
    engine::Animator* gunAnimator = nullptr;
    /// The firing direction (degrees), taken when the firing animation starts.
    float angleBullet = 0;

    /// Degrees a second the turret turns; speed (units per second) and scale of its shot.
    static constexpr float kTurnSpeed = 90, kShotSpeed = 8, kShotScale = 0.8f;

    bool IsDeath() const { return _state == StateEnum::Death; }

    /// The rotation (degrees) that points the barrel, drawn pointing left, at the hero.
    float FollowHero() const;
    /// Arms the next shot delay seconds from now; a destroyed turret's shot never comes.
    void Fire(float delay);
    /// The barrel's firing direction: its world rotation plus 180 (degrees).
    float GetAngle() const;
    /// The shot, run at the firing frame; then the next one is armed 4 to 6 s later.
    void Attack();

    void Death() override;
    bool IsAllowChangeHeath() const override { return _state == StateEnum::Live && heath > 0; }
    bool IsBoss() const override { return true; }
    bool IsArmoured() const override { return true; }

    void CheckSceneValues() const override;
    void start() override;
    void update() override;

private:
    using Enemy::Fire;
};

}  // namespace game

#pragma once
// One of the second boss's four ring guns: it walks a loop of twelve points around the core in
// step with the others, and at every point it waits, notes where the hero is, and fires there.
#include <vector>

#include "enemies/Enemy.h"

namespace engine {
class Animator;
}

namespace game {

class Boss_2_Gun : public Enemy {
public:
    ENGINE_COMPONENT(Boss_2_Gun)
    Boss_2_Gun();

    /// The loop's points, local to the gun's parent.
    std::vector<engine::Vec2> paths;
    /// The point the gun is going to.
    int index = 0;
    /// Units the gun moves a frame, whatever the time scale.
    float speed = 0.05f;
    bool isFiring = false;

    /// Seconds a gun waits at a point before it takes aim; speed of its shot (units per second).
    static constexpr float kAimDelay = 1, kShotSpeed = 5;

    bool IsFiring() const { return isFiring; }
    bool IsMoving() const;
    engine::Vec2 Target() const;

    /// Fills paths with the loop.
    void InitPath();
    /// On to the next point of the loop.
    void MoveNext();
    /// Dead, or at rest with its stop done.
    bool CompleteOneStep() const;
    /// A stop: after delay seconds the hero's position is noted and the firing animation starts.
    void BeginFire(float delay);
    /// Direction of the noted hero position from the gun, in degrees, plus 180.
    float GetAngle() const;
    /// The shot (the animation's shot frame) and the end of the stop (its last frame).
    void Fire();
    void Idle();

    void Death() override;
    bool IsAllowChangeHeath() const override { return heath > 0; }
    bool IsBoss() const override { return true; }
    bool IsArmoured() const override { return true; }

    void start() override;
    void update() override;

private:
    using Enemy::Fire;
    engine::Animator* _animator = nullptr;
    engine::Vec3 _heroPosition{};
};

}  // namespace game

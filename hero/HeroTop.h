#pragma once
// The hero's upper body: turns the controls into one of the aiming poses, drives the layers of its
// animation set, spins while airborne, says where the gun is and where it points, and fires
// (the clips call Fire at their firing frames).
#include <cstdint>
#include <memory>
#include <vector>

#include "core/BaseBehaviour.h"
#include "core/GameTypes.h"
#include "engine/core/Node.h"
#include "engine/data/SceneLoader.h"
#include "hero/Hero.h"

namespace engine {
class Animator;
}

namespace game {

class HeroBullet;

class HeroTop : public BaseBehaviour {
public:
    ENGINE_COMPONENT(HeroTop)
    /// Also the index of the pose's animation layer and of its gun point; Jump is a layer only.
    enum class StateEnum : int32_t { Normal = 0, UpCross = 1, Up = 2, DownCross = 3, Low = 4, Seahide = 5, Jump = 6 };
    static constexpr int kJumpLayer = 6;

    HeroTop();

    engine::Animator* animator = nullptr;
    /// The muzzle flash, a child of the mirrored hero.
    engine::Node* gunEffect = nullptr;
    std::shared_ptr<engine::Template> bulletN, bulletL, bulletF;
    /// The muzzle point of each pose, by StateEnum value (0 to 4).
    std::vector<engine::Node*> gunPositions;

    void UpdateState(Hero::StateEnum heroState, float x, float y);
    bool Grounded() const { return _isGround; }
    void Grounded(bool grounded);
    StateEnum State() const { return _state; }
    void State(StateEnum state);
    bool IsDeath() const { return _isDeath; }
    void IsDeath(bool dead);
    /// Where shots leave from, in world units: the pose's muzzle on foot, the spinning ball's
    /// centre (this upper body's pivot at the waist) in the air, (-100, -100, 0) ducked.
    engine::Vec3 GetGunPosition() const;
    /// The firing direction in degrees (0 right, counter-clockwise).
    float GetGunAngle() const;
    void UpdateBulletSpeed();
    void UpdateGunEffect(float angle);

    /// Fires the current weapon once (called by the clips' events).
    void Fire();
    /// One bullet from clone at pos flying at angle degrees with spin rotate (radians a second).
    HeroBullet* BeginBullet(const std::shared_ptr<engine::Template>& clone, float angle, engine::Vec3 pos,
                            float rotate);

    void start() override;
    void update() override;

private:
    /// The hero this half belongs to.
    Hero* hero() const;
    bool facingRight() const;

    // The hero on this object or its parent, and what it was found at (see hero()).
    mutable Hero* _heroFound = nullptr;
    mutable const engine::Node* _heroParent = nullptr;
    mutable uint64_t _selfVersion = 0, _parentVersion = 0;

    bool _isGround = false;
    StateEnum _state = StateEnum::Normal;
    bool _isDeath = false;
};

const char* ToString(HeroTop::StateEnum state);

}  // namespace game

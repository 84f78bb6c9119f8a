#pragma once
// A flying shot: given a velocity and a spin before its first frame, removed once well off screen,
// and spent on the first enemy that takes the hit. The enemy projectiles build on it.
#include "core/BaseBehaviour.h"
#include "engine/math/Vec.h"

namespace engine {
class Body;
}

namespace game {

class Enemy;

class HeroBullet : public BaseBehaviour {
public:
    ENGINE_COMPONENT(HeroBullet)
    /// Units per second.
    engine::Vec2 velocity{};
    /// Radians per second.
    float angularVelocity = 0;

    engine::Vec2 Velocity() const { return velocity; }
    void Velocity(engine::Vec2 v) { velocity = v; }
    float AngularVelocity() const { return angularVelocity; }
    void AngularVelocity(float w) { angularVelocity = w; }

    /// Places the hit spark at position.
    void AddBulletEX(engine::Vec3 position);

    void start() override;
    void onTriggerEnter(const engine::Contact& contact) override;

protected:
    engine::Body* _rigid2D = nullptr;
};

}  // namespace game

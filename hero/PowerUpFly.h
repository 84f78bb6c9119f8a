#pragma once
// The flying capsule: hidden until the view has scrolled past it, then it enters the view from
// behind, drifting and bobbing, until it is shot.
#include "engine/math/Vec.h"
#include "hero/PowerUp.h"

namespace engine {
class Node;
}

namespace game {

class PowerUpFly : public PowerUp {
public:
    ENGINE_COMPONENT(PowerUpFly)
    /// Drift speed, units per second.
    float MoveSpeed = 1;
    /// Bobbing, radians per second and units.
    float frequency = 20;
    float magnitude = 0.5f;
    /// The visible part, shown only while active.
    engine::Node* active = nullptr;
    /// False: drifts along its right axis and bobs up and down; true: drifts up and bobs sideways.
    bool yAxis = false;
    /// The drifting centre.
    engine::Vec3 pos{};

    bool IsActive() const override { return _isActive; }
    void IsActive(bool on) override;
    /// One step of the flight.
    void Fly();

    void start() override;
    void update() override;

private:
    bool _isActive = false;
};

}  // namespace game

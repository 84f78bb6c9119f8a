#pragma once
// A physics body: makes its object (and the colliders under it that have no body of their own)
// move under gravity, velocity and contacts. Units: metres, seconds; angles in degrees.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

class b2Body;

namespace engine {

class Collider;

enum class BodyType { Dynamic, Kinematic, Static };

class Body : public Component {
public:
    ENGINE_COMPONENT(Body)
    ~Body() override;

    BodyType type() const { return type_; }
    /// Switching at run time keeps the pose and (for moving types) the velocity.
    void setType(BodyType type);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }
    bool isDynamic() const { return type_ == BodyType::Dynamic; }

    Vec2 velocity() const;
    void setVelocity(Vec2 metresPerSecond);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    /// Frozen rotation: contacts never turn the body (the hero, runners).
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool fixed);
    /// Continuous collision against other moving bodies too (fast bullets).
    bool isBullet() const { return bullet_; }
    void setBullet(bool bullet);
    /// The mass in kg; setting a value above 0 overrides the one the colliders' areas give.
    float mass() const;
    void setMass(float kilograms);
    void addForce(Vec2 newtons);
    void addImpulse(Vec2 newtonSeconds);

    /// Drops this body through the one-way platforms it touches now: for the given seconds of
    /// simulated time those let it go (and stay so until it has left them); any other platform
    /// it meets on the way down still holds it.
    void passThroughOneWay(float seconds);
    /// Still within the time given to the last passThroughOneWay.
    bool passingThroughOneWay() const;
    /// Whether this platform is one of those it is dropping through right now.
    bool passesThrough(const Collider& platform) const;

    /// Registered with the world (enabled on an active object).
    bool simulated() const { return handle_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void applyMass();

    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_{};
    float angularVelocity_ = 0;  // degrees per second, used while not simulated
    float gravityScale_ = 1;
    bool fixedRotation_ = false;
    bool bullet_ = false;
    float mass_ = 0;
    double passUntil_ = -1;                // simulated time until which the platforms below let it through
    std::vector<uint64_t> passPlatforms_;  // collider ids of the platforms it was standing on

    b2Body* handle_ = nullptr;
    uint64_t seenPose_ = 0;      // node pose version when last placed (added, or moved by code)
    uint64_t registeredAt_ = 0;  // registration order in the world: the order of its list of bodies
    Vec2 writtenPos_{};
    float writtenAngle_ = 0;
};

}  // namespace engine

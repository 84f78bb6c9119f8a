#pragma once
// The one 2D physics world (Box2D underneath). Bodies and colliders are components that register
// here when enabled; the frame loop calls step() once per fixed step of 0.02 s scaled time.
// Units are metres, seconds and degrees; gravity defaults to (0, -9.81).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vec.h"

class b2World;

namespace engine {

class Body;
class Collider;

/// Every layer: the default query mask.
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};       ///< the surface normal at the hit, pointing back towards the ray
    float distance = 0;  ///< from the origin, in metres
    explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld {
public:
    static PhysicsWorld& instance();
    ~PhysicsWorld();
    /// One fixed step: moves bodies whose nodes code has moved, steps the world, writes the
    /// bodies' poses back to their nodes, then delivers this step's enter and exit callbacks.
    void step();
    /// Drops every body and collider (a fresh world between tests).
    void reset();
    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // Queries see triggers too; mask selects the colliders' layers (see Layers::mask).
    /// The first collider (in creation order) overlapping the box turned by angleDegrees.
    Collider* overlapBox(Vec2 center, Vec2 size, float angleDegrees = 0, uint32_t mask = kAllLayers);
    /// Whether any collider overlaps the box: overlapBox(...) != nullptr, stopping at the first found.
    bool overlapsBox(Vec2 center, Vec2 size, float angleDegrees = 0, uint32_t mask = kAllLayers);
    /// Every collider overlapping the box, in creation order.
    std::vector<Collider*> overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees = 0, uint32_t mask = kAllLayers);
    /// The first collider (in creation order) containing the point.
    Collider* overlapPoint(Vec2 point, uint32_t mask = kAllLayers);
    /// The nearest collider along the ray within distance; a ray starting inside a collider does
    /// not hit that one.
    RaycastHit raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask = kAllLayers);

    size_t bodyCount() const;
    size_t colliderCount() const;
    /// Seconds simulated since the last reset.
    double simulatedTime() const;
    /// While on, step() measures Box2D's own part of it (benchmarks).
    void setTiming(bool on);
    /// Wall-clock seconds Box2D's steps took since the last call; 0 unless timing.
    double takeBox2dSeconds();

private:
    friend class Body;
    friend class Collider;
    struct Impl;
    PhysicsWorld();
    /// False once the world itself is gone (components outliving it at exit).
    static bool alive();
    Impl& impl() const;
    b2World& native();

    void addBody(Body& body);
    /// With refreshRiders, the colliders it carried move to the next body up or stand static.
    void removeBody(Body& body, bool refreshRiders);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    /// Builds or rebuilds a collider's fixtures when its owner, outline or pose asks for it.
    /// With ownerKnown, the body it rode is taken as still the one unless bodies or parents have
    /// changed since (the step, once destroyed bodies are gone).
    void refreshCollider(Collider& collider, bool force, bool ownerKnown = false);
    /// Changes whenever a body comes or goes or an object changes parent.
    uint64_t ownershipEpoch() const;
    void dropFixtures(Collider& collider);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

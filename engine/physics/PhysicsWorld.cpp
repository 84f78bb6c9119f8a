#include "engine/physics/PhysicsWorld.h"

// Placeholder until the Box2D world lands: no bodies, nothing to step.
namespace engine {
namespace { Vec2 worldGravity{0, -9.81f}; }
PhysicsWorld& PhysicsWorld::instance() { static PhysicsWorld world; return world; }
void PhysicsWorld::step() {}
void PhysicsWorld::reset() {}
Vec2 PhysicsWorld::gravity() const { return worldGravity; }
void PhysicsWorld::setGravity(Vec2 g) { worldGravity = g; }
}  // namespace engine

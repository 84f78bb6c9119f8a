#pragma once
// The one 2D physics world (Box2D underneath). Bodies and colliders are components that register
// here when enabled; the frame loop calls step() once per fixed step of 0.02 s scaled time.
#include "engine/math/Vec.h"

namespace engine {

class PhysicsWorld {
public:
    static PhysicsWorld& instance();
    /// One fixed step: moves bodies whose nodes code has moved, steps the world, writes the
    /// bodies' poses back to their nodes, then delivers this step's enter and exit callbacks.
    void step();
    /// Drops every body and collider (a fresh world between tests).
    void reset();
    Vec2 gravity() const;
    void setGravity(Vec2 g);
};

}  // namespace engine

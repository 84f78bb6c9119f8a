/*
 * Holds a radius and describes one circle, leaving registration and rebuilding to the base class.
 */
#pragma once
// A circle around its offset.
#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider : public Collider {
public:
    ENGINE_COMPONENT(CircleCollider)
    float radius() const { return radius_; }
    void setRadius(float radius);
    void buildShapes(std::vector<ColliderShape>& out) const override;
    // With offset (1, 0) a quarter turn carries the centre to (0, 1); with no offset it stays put.
    bool outlineTurns() const override { return offset().x != 0 || offset().y != 0; }

private:
    float radius_ = 0.5f;
};

}  // namespace engine

/*
 * Supplies the collider as a single circle piece centred on its offset, and reports a changed
 * outline only when the radius differs.
 */
#include "engine/physics/CircleCollider.h"

namespace engine {

void CircleCollider::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    outlineChanged();
}

void CircleCollider::buildShapes(std::vector<ColliderShape>& out) const {
    ColliderShape s;
    s.circle = true;
    s.center = offset();
    s.radius = radius_;
    out.push_back(std::move(s));
}

}  // namespace engine

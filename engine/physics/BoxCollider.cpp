/*
 * Supplies the box as one four-cornered polygon around its offset, and reports a changed outline
 * only when the size differs.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::setSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    outlineChanged();
}

void BoxCollider::buildShapes(std::vector<ColliderShape>& out) const {
    // A negative size gives the same box as a positive one, so the corners keep their
    // counter-clockwise order.
    const float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    const Vec2 o = offset();
    ColliderShape s;
    s.points = {{o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}};
    out.push_back(std::move(s));
}

}  // namespace engine

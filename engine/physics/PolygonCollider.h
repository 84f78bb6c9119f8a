#pragma once
// A simple polygon (convex or not) given by its corner points, in order, around its offset.
#include "engine/physics/Collider.h"

namespace engine {

class PolygonCollider : public Collider {
public:
    ENGINE_COMPONENT(PolygonCollider)
    PolygonCollider();
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    /// Convex outlines of up to 8 points stay one piece; others are cut into triangles.
    void buildShapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace engine

#pragma once
// An axis-aligned box in its object's space: size and offset.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    ENGINE_COMPONENT(BoxCollider)
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    void buildShapes(std::vector<ColliderShape>& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine

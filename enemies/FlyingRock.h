#pragma once
// A floating rock platform that shuttles between two x positions from the start of the level. The
// hero standing on it becomes its child, so he rides along, and is let go when he leaves it (a
// jump, or walking off its edge). The rock keeps scale 1 and no rotation: the hero's own scale is
// his facing, which a parent would change.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace game {

class FlyingRock : public engine::Component {
public:
    ENGINE_COMPONENT(FlyingRock)
    /// The two x positions it moves between (world units).
    std::vector<float> xMoves;
    /// Distance moved per frame (world units, not scaled by the frame time).
    float moveSpeed = 0.03f;
    std::vector<engine::Vec3> points;
    /// The entry of points it is heading for.
    int index = 0;

    void InitPoint();
    /// One frame of movement.
    void OnMove();

    void awake() override;
    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Contact& contact) override;
    void onCollisionExit(const engine::Contact& contact) override;
};

}  // namespace game

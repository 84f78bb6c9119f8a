#pragma once
// A flame jet that, once near the view, sweeps back and forth between two x positions for the
// rest of the level. It cannot be hurt; touching it kills the hero through his hit box.
#include <vector>

#include "enemies/Enemy.h"

namespace game {

class FireHorizontal : public Enemy {
public:
    ENGINE_COMPONENT(FireHorizontal)
    /// The two x positions it sweeps between (world units).
    std::vector<float> xMoves;
    /// Distance moved per frame (world units, not scaled by the frame time).
    float moveSpeed = 0.03f;
    std::vector<engine::Vec3> points;
    /// The entry of points it is heading for.
    int index = 0;

    void InitPoint();
    bool IsAllowChangeHeath() const override { return false; }
    void CheckSceneValues() const override;

    void start() override;
    void update() override;
};

}  // namespace game

#pragma once
// Steps a material's texture offset through the cells of a sprite-sheet grid, one cell per period.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

class MarterialOffset : public engine::Component {
public:
    ENGINE_COMPONENT(MarterialOffset)
    std::shared_ptr<engine::Material> material;
    engine::Vec2 grid{1, 1};  // columns, rows
    float durationChange = 0.2f;
    float timeCount = 0;
    int x = 0, y = 0;

    /// One cell's share of the texture.
    engine::Vec2 Size() const { return {1.0f / grid.x, 1.0f / grid.y}; }
    void update() override;
    void Step();
};

}  // namespace game

#pragma once
// A cloud sprite drifting sideways by a fixed step per frame (so it keeps drifting while the game
// is paused). Once it is fully out of the view on the left, with 2 units to spare, it reappears
// 2 units beyond the view's right edge at the same height.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Cloud : public engine::Component {
public:
    ENGINE_COMPONENT(Cloud)

    /// World units moved along x each frame; negative drifts left.
    float speed = -0.01f;
    /// The sprite's world size, refreshed every frame.
    engine::Vec2 size{};

    void start() override;
    void update() override;
    /// The world width and height of the sprite's bounds.
    engine::Vec2 Size() const;

private:
    engine::SpriteRenderer* renderer_ = nullptr;
};

}  // namespace game

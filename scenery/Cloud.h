#pragma once
// A cloud sprite drifting sideways by a fixed step per frame (so it keeps drifting while the game
// is paused). Once it is fully out of the view on the left, with 2 units to spare, it reappears
// 2 units beyond the view's right edge at the same height.
//
// The sprite's size only matters for that jump, so it is measured only once the cloud is past
// the view's left edge less 2: a cloud further right cannot jump whatever its size, since a size
// is never negative. Measured, it is the same float as ever (the bounds at the cloud's place
// before the frame's drift).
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
    /// The sprite's world size, refreshed each frame the cloud is near enough the left edge to jump.
    engine::Vec2 size{};

    void start() override;
    void update() override;
    /// The world width and height of the sprite's bounds.
    engine::Vec2 Size() const;

private:
    engine::SpriteRenderer* _renderer = nullptr;
};

}  // namespace game

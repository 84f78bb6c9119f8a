#pragma once
// Turns its object by a fixed angle every frame; counts frames, so it keeps turning while paused.
#include "engine/core/Component.h"

namespace game {

class Rotate : public engine::Component {
public:
    ENGINE_COMPONENT(Rotate)
    engine::Vec3 speed{};  // degrees per frame about x, y, z
    void update() override;
};

}  // namespace game

#pragma once
// A free-moving debug mover: "Horizontal" moves it along its own x axis and "Vertical" along its
// own depth axis (not up), at speed units per second of the physics step.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class ObjectController : public engine::Component {
public:
    ENGINE_COMPONENT(ObjectController)
    float speed = 0;
    void update() override;
};

}  // namespace game

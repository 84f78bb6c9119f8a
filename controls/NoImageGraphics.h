#pragma once
// An invisible graphic: it draws nothing but takes pointers, so a touch area can be made of it
// (the joystick's area of the play screen).
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace game {

class NoImageGraphics : public engine::Graphic {
public:
    ENGINE_COMPONENT(NoImageGraphics)
    void draw(const engine::UIDrawContext&) override {}
};

}  // namespace game

#pragma once
// A graphic that draws nothing but takes pointers: an invisible touch area.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace engine {

class EmptyGraphic : public Graphic {
public:
    ENGINE_COMPONENT(EmptyGraphic)
};

}  // namespace engine

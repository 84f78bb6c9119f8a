#include "hero/ObjectController.h"

#include "controls/DigitalInput.h"
#include "core/Utils.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace game {

void ObjectController::update() {
    float h = DigitalInput::GetAxis("Horizontal");
    float v = DigitalInput::GetAxis("Vertical");
    float step = speed * engine::Time::fixedDeltaTime();
    // In the object's own axes: only the turn about z touches x and y; depth stays depth.
    engine::Vec2 along = Utils::GetSpeed({h * step, 0}, node().rotation());
    node().translate({along.x, along.y, v * step});
}

}  // namespace game

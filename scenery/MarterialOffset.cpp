#include "scenery/MarterialOffset.h"

#include "engine/core/Time.h"

namespace game {

void MarterialOffset::update() {
    timeCount += engine::Time::deltaTime();
    if (timeCount > durationChange) {
        timeCount = 0;
        Step();
    }
}

void MarterialOffset::Step() {
    const int columns = static_cast<int>(grid.x), rows = static_cast<int>(grid.y);
    if (++x >= columns) {
        x = 0;
        if (++y >= rows) y = 0;
    }
    // Cell (x, y) counted from the sheet's top-left corner.
    if (material) material->textureOffset = {Size().x * x, 1 - Size().y * (y + 1)};
}

}  // namespace game

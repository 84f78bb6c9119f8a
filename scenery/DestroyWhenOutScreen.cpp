/*
 * Tests the node against the view every frame and destroys the whole node, not just this
 * component.
 */
#include "scenery/DestroyWhenOutScreen.h"

#include "core/Utils.h"
#include "engine/core/Scene.h"

namespace game {

void DestroyWhenOutScreen::update() {
    if (!Utils::IsOnScreen(node(), rate)) node().scene()->destroy(&node());
}

}  // namespace game

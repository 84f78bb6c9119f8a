/*
 * Hooks an action to the node's button on start. The canvas is looked up at each click, and
 * without a RectTransform or canvas the click does nothing.
 */
#include "ui/ButtonSettings.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/PanelSettings.h"
#include "ui/SoundControl.h"

namespace game {

void ButtonSettings::start() {
    ButtonUtils::AddAction(node().getComponent<engine::Button>(), [this] {
        auto* rt = node().getComponent<engine::RectTransform>();
        if (engine::Canvas* canvas = rt ? rt->canvas() : nullptr) PanelSettings::Open(canvas->node());
    });
}

}  // namespace game

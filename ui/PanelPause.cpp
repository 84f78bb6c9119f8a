#include "ui/PanelPause.h"

#include "engine/core/Node.h"
#include "ui/SoundControl.h"

namespace game {

void PanelPause::start() {
    // Hiding the panel clears the pause; the display restores the time scale.
    if (buttonContinue) ButtonUtils::AddAction(buttonContinue, [this] { node().setActive(false); });
}

}  // namespace game

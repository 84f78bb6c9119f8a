#include "ui/PanelPause.h"

#include "engine/core/Node.h"
#include "ui/Loading.h"
#include "ui/SoundControl.h"

namespace game {

void PanelPause::start() {
    // Loading::ChangeScene sets the time scale to 1 first, so the overlay's dots run.
    Loading::AddMenuAndReplay(buttonMenu, buttonReplay);
    // Hiding the panel clears the pause; the display restores the time scale.
    if (buttonContinue) ButtonUtils::AddAction(buttonContinue, [this] { node().setActive(false); });
}

}  // namespace game

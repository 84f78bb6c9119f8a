#include "ui/PanelPause.h"

#include "core/Utils.h"
#include "engine/core/Node.h"
#include "ui/Loading.h"
#include "ui/SoundControl.h"

namespace game {

void PanelPause::start() {
    // Loading::ChangeScene sets the time scale to 1 first, so the overlay's dots run.
    if (buttonMenu) ButtonUtils::AddAction(buttonMenu, [] { Loading::ChangeScene("Mission"); });
    if (buttonReplay)
        ButtonUtils::AddAction(buttonReplay, [] { Loading::ChangeScene("Level_" + std::to_string(Utils::CurrLevel)); });
    // Hiding the panel clears the pause; the display restores the time scale.
    if (buttonContinue) ButtonUtils::AddAction(buttonContinue, [this] { node().setActive(false); });
}

}  // namespace game

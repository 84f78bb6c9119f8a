/*
 * Wires the back button to the main menu and sends the Cancel and Back inputs through that
 * button's click, so every way out runs the same action.
 */
#include "ui/Mission.h"

#include "core/Utils.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "ui/Loading.h"
#include "ui/SoundControl.h"

namespace game {

void Mission::start() {
    Utils::IsOverClickedContinue = false;
    if (buttonBack) ButtonUtils::AddAction(buttonBack, [] { Loading::ChangeScene("MainMenu"); });
}

void Mission::update() {
    auto& input = engine::Input::instance();
    if (buttonBack && (input.getButtonDown("Cancel") || input.getButtonDown("Back"))) buttonBack->click();
}

}  // namespace game

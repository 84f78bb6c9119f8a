/*
 * Connects the menu's buttons, starts the title music and runs the glow and the cancel input. The
 * quit button and Cancel both lead to AskQuit, which decides whether the question may appear.
 */
#include "ui/MainMenu.h"

#include "core/Utils.h"
#include "engine/app/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/Loading.h"
#include "ui/PanelSettings.h"
#include "ui/QuitPanel.h"
#include "ui/SoundControl.h"

namespace game {

void MainMenu::start() {
    Utils::IsOverClickedContinue = true;
    glowINC = true;
    if (buttonPlay) ButtonUtils::AddAction(buttonPlay, [this] { ButtonPlayClicked(); });
    if (buttonRate) ButtonUtils::AddAction(buttonRate, [] { Utils::Rate(); });
    if (buttonShare) ButtonUtils::AddAction(buttonShare, [] { Utils::Share(); });
    // A phone leaves the game through its own keys; a desktop window may have no frame to close.
    if (buttonQuit) {
        if (engine::Platform::current().isDevice())
            buttonQuit->node().setActive(false);
        else
            ButtonUtils::AddAction(buttonQuit, [this] { AskQuit(); });
    }
    SoundControl::PlayBG("Title");
}

void MainMenu::ButtonPlayClicked() { Loading::ChangeScene("Mission"); }

void MainMenu::AskQuit() {
    // Checked here as well as in start, because Cancel reaches this method without the quit
    // button.
    if (engine::Platform::current().isDevice() || engine::Engine::instance().sceneChangePending()) return;
    QuitPanel::Open(node());
}

void MainMenu::StepGlow(float dt) {
    // Swings between 0 and 1, about one second each way. Rising from 0.95 with dt 0.1 gives 1.05,
    // which is set to 1 and turns the direction, so the next such step gives 0.9.
    glowPower += glowINC ? dt : -dt;
    if (glowPower > 1) {
        glowPower = 1;
        glowINC = false;
    } else if (glowPower < 0) {
        glowPower = 0;
        glowINC = true;
    }
    if (textPlay) textPlay->glow = glowPower;
}

void MainMenu::update() {
    StepGlow(engine::Time::deltaTime());
    // Escape or pad Start asks; the settings and quit panels take their own Escape.
    if (engine::Input::instance().getButtonDown("Cancel") && !PanelSettings::TakesCancel() && !QuitPanel::IsOpen()) {
        SoundControl::PlayButton();
        AskQuit();
    }
}

}  // namespace game

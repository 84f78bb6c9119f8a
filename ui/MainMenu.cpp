/*
 * Wires the menu's buttons once in start, then moves the play label's glow a little each frame.
 * glowPower and glowINC carry the glow's position and direction from one frame to the next.
 */
#include "ui/MainMenu.h"

#include "core/Utils.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "ui/Loading.h"
#include "ui/SoundControl.h"

namespace game {

void MainMenu::start() {
    Utils::IsOverClickedContinue = true;
    glowINC = true;
    if (buttonPlay) ButtonUtils::AddAction(buttonPlay, [this] { ButtonPlayClicked(); });
    if (buttonRate) ButtonUtils::AddAction(buttonRate, [] { Utils::Rate(); });
    if (buttonShare) ButtonUtils::AddAction(buttonShare, [] { Utils::Share(); });
    SoundControl::PlayBG("Title");
}

void MainMenu::ButtonPlayClicked() { Loading::ChangeScene("Mission"); }

void MainMenu::StepGlow(float dt) {
    glowPower += glowINC ? dt : -dt;
    if (glowPower > 1) {
        // Clamping before turning keeps an overshoot off the label: 0.99 plus 0.02 gives 1, and
        // the next frame falls from there.
        glowPower = 1;
        glowINC = false;
    } else if (glowPower < 0) {
        glowPower = 0;
        glowINC = true;
    }
    if (textPlay) textPlay->glow = glowPower;
}

void MainMenu::update() { StepGlow(engine::Time::deltaTime()); }

}  // namespace game

/*
 * Start silences the music, wires the buttons and files the run's score; Utils::CurrLevel decides
 * both where the score is stored and which level comes next.
 */
#include "ui/PanelClear.h"

#include "core/GameManager.h"
#include "core/Utils.h"
#include "engine/app/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/Loading.h"
#include "ui/RatePannel.h"
#include "ui/SoundControl.h"

namespace game {

void PanelClear::start() {
    Utils::IsOverClickedContinue = true;
    SoundControl::PauseBG();
    SoundControl::PlayFX("Clear", 1);
    Loading::AddMenuAndReplay(buttonMenu, buttonReplay);
    if (buttonContinue) {
        buttonContinue->node().setActive(Utils::CurrLevel < 3);
        ButtonUtils::AddAction(buttonContinue, [] {
            // A second tap before the load would skip a level (or ask for one that is not there).
            if (engine::Engine::instance().sceneChangePending()) return;
            // Leaving level 1 makes CurrLevel 2 and loads "Level_2".
            Utils::CurrLevel += 1;
            Loading::ChangeScene("Level_" + std::to_string(Utils::CurrLevel));
        });
    }
    // Without a GameManager the run counts as 0 points.
    ShowScore(GameManager::Instance ? GameManager::Instance->Score : 0);
    RatePannel::Show();
}

void PanelClear::ShowScore(int score) {
    const int best = Utils::LevelScore(Utils::CurrLevel);
    // Only a strictly higher score is stored: a best of 500 and a run of 500 hide the badge.
    if (best < score)
        Utils::LevelScore(Utils::CurrLevel, score);
    else if (iconHighScore)
        iconHighScore->setActive(false);
    if (textScore) textScore->text = "Total Score: " + std::to_string(score);
    // Read again after the store, so a new record shows here at once.
    if (textHighScore) textHighScore->text = "HIGH SCORE: " + std::to_string(Utils::LevelScore(Utils::CurrLevel));
}

}  // namespace game

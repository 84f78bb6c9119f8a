#include "core/GamePlay.h"

#include <utility>

#include "ads/AdSdk.h"
#include "core/GameManager.h"
#include "core/Utils.h"
#include "engine/app/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteSheet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/PanelSettings.h"
#include "ui/SoundControl.h"

namespace game {
namespace {
bool shown(const engine::Ref<engine::Node>& panel) {
    engine::Node* n = panel.get();
    return n && n->activeSelf();
}
void show(const engine::Ref<engine::Node>& panel, bool on) {
    if (engine::Node* n = panel.get()) n->setActive(on);
}
}  // namespace

bool GamePlay::IsReady() const { return shown(panelReady); }
bool GamePlay::IsPause() const { return shown(panelPause); }
void GamePlay::IsPause(bool on) { show(panelPause, on); }
bool GamePlay::IsOver() const { return shown(panelOver); }
void GamePlay::IsOver(bool on) {
    if (on) ClosePause();
    show(panelOver, on);
}
bool GamePlay::IsClear() const { return shown(panelClear); }
void GamePlay::IsClear(bool on) {
    if (on) ClosePause();
    show(panelClear, on);
}

void GamePlay::ClosePause() {
    // One panel at a time: a pause opened during the last death or the boss's fall would otherwise
    // stay under the new panel and hold the time scale at 0 when that panel goes.
    PanelSettings::CloseOpen();
    IsPause(false);
}

void GamePlay::start() {
    Instance = this;
    // The menu's demo says what it is and how to leave it.
    if (engine::Node* label = node().find("HUD/DemoLabel")) label->setActive(engine::Engine::instance().demoPlaying());
    // Pausing is for play: never over the game-over or the level-clear panel.
    if (buttonPause)
        ButtonUtils::AddAction(buttonPause.get(), [this] {
            if (!IsOver() && !IsClear()) IsPause(true);
        });
    // A level that loads while the window is away waits for its player on the pause panel.
    if (engine::Engine::instance().applicationAway()) IsPause(true);
}

void GamePlay::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GamePlay::update() {
    // Escape or pad Start pauses play and resumes it again.
    // The settings panel over the pause panel takes its own Escape.
    if (engine::Input::instance().getButtonDown("Cancel") && (IsPlaying() || IsPause()) &&
        !PanelSettings::TakesCancel()) {
        SoundControl::PlayButton();
        IsPause(!IsPause());
    }
    // A pad pulled out mid-run leaves the hero without a player: wait on the pause panel.
    if (engine::Input::instance().padUnplugged() && IsPlaying()) IsPause(true);
    // Nobody plays while the window is away: a level that is (or becomes) playing then waits on the
    // pause panel, except after the reward of an advert the platform showed outside the game.
    if (engine::Engine::instance().applicationAway() && IsPlaying() && !_awayForAdvert) IsPause(true);
    // Leaving the level: the button that left set the time scale to 1 for the loading screen.
    if (engine::Engine::instance().sceneChangePending()) return;
    // While the game itself waits (a death, the camera's glide) the time scale is theirs.
    if (GameManager::State == GameState::Wait) return;
    engine::Time::setTimeScale(IsPause() ? 0.0f : 1.0f);
}

void GamePlay::onApplicationPause(bool paused) {
    if (paused) {
        // An advert of the platform's own sends the game away while it shows; the game's own
        // sponsor break does not, and losing the window during it is a real absence.
        const AdSdk& ads = AdSdk::Current();
        _awayForAdvert = Utils::IsOverClickedContinue && ads.ShowsOutsideGame() && ads.IsShowing();
        // A window sent to the background waits on the pause panel until the player continues.
        if (!IsOver() && !IsClear()) IsPause(true);
        return;
    }
    // Coming back from the platform's advert goes on with the revived hero; every other return
    // finds the game paused (the game-over and clear panels already wait for the player).
    const bool fromAdvert = std::exchange(_awayForAdvert, false) && Utils::IsOverClickedContinue;
    if (fromAdvert || IsOver() || IsClear()) return;
    IsPause(true);
}

void GamePlay::UpdateHeath(int heath) {
    for (size_t i = 0; i < heathIcons.size(); ++i)
        if (heathIcons[i]) heathIcons[i]->setActive(heath > static_cast<int>(i));
    if (heath < 0) IsOver(true);
}

int GamePlay::IconIndex(BulletType type) {
    switch (type) {
        case BulletType::M: return 23;
        case BulletType::F: return 17;
        case BulletType::L: return 21;
        case BulletType::S: return 27;
        default: return -1;
    }
}

void GamePlay::UpdatePowerUp(BulletType type) {
    const int index = IconIndex(type);
    if (index < 0 || !powerUp) return;
    auto sheet = engine::SpriteSheet::loadResource("Images/Games/Effects/PowerUp");
    if (sheet && index < static_cast<int>(sheet->size())) powerUp->sprite = sheet->at(index);
}

}  // namespace game

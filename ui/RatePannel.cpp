/*
 * Decides from a stored counter whether to ask for a rating, and runs the panel that asks. Show
 * does the counting and puts the prefab copy on the scene's canvas; the copy's start and update
 * then lead both buttons and the cancel inputs to ButtonClicked.
 */
#include "ui/RatePannel.h"

#include "core/Prefabs.h"
#include "core/Utils.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "ui/Loading.h"
#include "ui/SoundControl.h"

namespace game {

int RatePannel::RateCount() { return engine::PreferenceStore::getInt("rate_request", 0); }
void RatePannel::RateCount(int count) { engine::PreferenceStore::setInt("rate_request", count); }

void RatePannel::Show() {
    Utils::Log(RateCount(), "RateCount: ");
    if (RateCount() == -1) return;
    const int count = RateCount();
    RateCount(count + 1);
    // Compares the count from before this offer: the first sees 0 and stops, the second sees 1 and
    // goes on.
    if (count < RATE_COUNT) return;
    // Written before the canvas and prefab are looked up, so the request counts as made even if
    // neither is found.
    RateCount(-1);
    engine::Scene* scene = engine::Scene::active();
    engine::Canvas* canvas = scene ? Loading::SceneCanvas(*scene) : nullptr;
    if (!canvas) return;
    engine::Node* panel = Prefabs::CopyPrefabs("UI/Rate/RatePanel");
    if (!panel) return;
    panel->setParent(&canvas->node(), false);
    panel->setLocalPosition({0, 0, 0});
    panel->setLocalScale({1, 1, 1});
}

void RatePannel::OpenRate() { Utils::Rate(); }

void RatePannel::ButtonClicked(bool openRate) {
    if (openRate) OpenRate();
    node().scene()->destroy(&node());
}

void RatePannel::start() {
    if (buttonYes) ButtonUtils::AddAction(buttonYes, [this] { ButtonClicked(true); });
    if (buttonNo) ButtonUtils::AddAction(buttonNo, [this] { ButtonClicked(false); });
}

void RatePannel::update() {
    auto& input = engine::Input::instance();
    // Cancel and Back answer no, through the same click as the button.
    if (buttonNo && (input.getButtonDown("Cancel") || input.getButtonDown("Back"))) buttonNo->click();
}

}  // namespace game

/*
 * Covers the screen while a scene changes and animates the dots of its label. ChangeScene restores
 * the time scale, has Show put the overlay on the scene's canvas and then starts the load. From
 * there update adds up frame time and steps the dots through Index.
 */
#include "ui/Loading.h"

#include "core/Prefabs.h"
#include "core/Utils.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/SoundControl.h"

namespace game {

engine::Canvas* Loading::SceneCanvas(engine::Scene& scene) {
    for (engine::Canvas* canvas : scene.findComponents<engine::Canvas>()) {
        // The flag is read from the root because the canvas may sit deeper in a tree that is kept
        // across loads.
        engine::Node* root = canvas->node().root();
        if (!root->dontDestroyOnLoad) return canvas;
    }
    return nullptr;
}

void Loading::Show() {
    engine::Scene* scene = engine::Scene::active();
    engine::Canvas* canvas = scene ? SceneCanvas(*scene) : nullptr;
    if (!canvas) return;  // the change goes ahead without an overlay
    engine::Node* overlay = Prefabs::CopyPrefabs("UI/Loading");
    if (!overlay) return;
    overlay->setParent(&canvas->node(), false);
    overlay->setLocalScale({1, 1, 1});
    overlay->setLocalPosition({0, 0, 0});
    if (auto* rt = overlay->getComponent<engine::RectTransform>()) {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = {0, 0};
        rt->setAnchoredPosition({0, 0});
    }
}

void Loading::AddMenuAndReplay(engine::Button* menu, engine::Button* replay) {
    if (menu) ButtonUtils::AddAction(menu, [] { ChangeScene("Mission"); });
    // CurrLevel is read at the click, not when the button is set up.
    if (replay) ButtonUtils::AddAction(replay, [] { ChangeScene("Level_" + std::to_string(Utils::CurrLevel)); });
}

bool Loading::ChangeScene(const std::string& scene) {
    auto& engine = engine::Engine::instance();
    // A second click during a change stops here, before it can add another overlay or start
    // another load.
    if (engine.sceneChangePending()) return false;
    engine::Time::setTimeScale(1);
    Show();
    Utils::LoadSceneAsync(scene);
    return true;
}

std::string Loading::ShowingText() {
    engine::Scene* scene = engine::Scene::active();
    Loading* loading = scene ? scene->findComponent<Loading>() : nullptr;
    if (!loading) return {};
    // Before its first frame the overlay has not picked its label yet; the label shows already.
    engine::Text* label =
        loading->textLoading ? loading->textLoading : loading->node().getComponentInChildren<engine::Text>();
    return label ? label->text : std::string();
}

void Loading::Index(int value) {
    // Counting up runs 1, 2, 3, and the 4 that follows becomes 1 again.
    index = value >= 4 ? 1 : value;
    if (textLoading) textLoading->text = "Loading" + std::string(static_cast<size_t>(index), '.');
}

void Loading::start() { textLoading = node().getComponentInChildren<engine::Text>(); }

void Loading::update() {
    timeCount += engine::Time::deltaTime();
    if (timeCount > durationChange) {
        Index(index + 1);
        // Starts again from zero and drops any surplus, so one very long frame still moves the
        // dots by a single step.
        timeCount = 0;
    }
}

}  // namespace game

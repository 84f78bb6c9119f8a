#include "ui/ScreensRegistry.h"

#include <nlohmann/json.hpp>

#include "core/Utils.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonNavigation.h"
#include "engine/ui/Notice.h"
#include "ui/Loading.h"
#include "ui/PanelOver.h"

namespace game {

void writeScreensDump(nlohmann::json& out) {
    engine::Scene* scene = engine::Scene::active();
    nlohmann::json buttons = nlohmann::json::array();
    if (scene)
        for (engine::Button* b : engine::ButtonNavigation::pressable(*scene)) buttons.push_back(b->node().name());
    out["ui"] = buttons;
    const std::string notice = engine::Notice::current();
    out["toast"] = notice.empty() ? nlohmann::json(nullptr) : nlohmann::json(notice);
    const std::string loading = Loading::ShowingText();
    out["loading"] = loading.empty() ? nlohmann::json(nullptr) : nlohmann::json(loading);
    if (PanelOver* over = scene ? scene->findComponent<PanelOver>(true) : nullptr)
        out["continueLifeCount"] = over->continueLifeCount;
}

void registerScreens() {
    // A scene that is not there: the current one stays, its loading overlay goes, and the player
    // is told rather than left on a frozen "Loading".
    engine::Engine::setSceneErrorHook([](const std::string& message) {
        if (engine::Scene* scene = engine::Scene::active())
            for (Loading* loading : scene->findComponents<Loading>()) scene->destroy(&loading->node());
        Utils::Toast("Cannot open this screen: " + message);
    });
}

}  // namespace game

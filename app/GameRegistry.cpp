#include "app/GameRegistry.h"

#include "ads/AdsRegistry.h"

#include <string>

#include "bosses/BossRegistry.h"
#include "controls/ControlsRegistry.h"
#include "core/CoreComponents.h"
#include "core/LevelDump.h"
#include "core/Utils.h"
#include "devtools/AutoPilot.h"
#include "devtools/DevOptions.h"
#include "devtools/MapWatch.h"
#include "devtools/DevRegistry.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "enemies/EnemyRegistry.h"
#include "enemies/TankHazardRegistry.h"
#include "hero/HeroRegistry.h"
#include "scenery/ParallaxRegistry.h"
#include "ui/GameSettings.h"
#include "ui/ScreensRegistry.h"
#include "ui/SoundControl.h"

namespace game {

void registerGameFlags() {
    engine::Engine::setVersion(GRITMARCH_VERSION);
    registerAdFlags();
    registerDevFlags();
    registerMapWatch();
}

void registerGame() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::registerEngineComponents();
    registerCoreComponents();
    registerUiComponents();
    registerSceneryComponents();
    registerControlsComponents();
    registerParallaxComponents();
    registerHeroComponents();
    registerEnemyComponents();
    registerTankAndHazardComponents();
    registerBossComponents();
    registerDevComponents();
    registerLevelDump();
    registerScreens();
    registerAdsDump();
    engine::Engine::setDefaultScene("Splash");
    // A level started by name behaves as one chosen in the mission select.
    engine::Engine::setSceneLoadHook([](const std::string& name) {
        SoundControl::InitClips();  // the sounds load with the scene, not in the middle of play
        // The bot of --autoplay comes with every scene and acts wherever there is a hero.
        if (DevOptions::Autoplay) engine::Scene::active()->createNode("AutoPilot")->addComponent<AutoPilot>();
        // --watch: the scene's maps are rebuilt when their files change.
        if (MapWatcher::Enabled) engine::Scene::active()->createNode("MapWatcher")->addComponent<MapWatcher>();
        GameSettings::Apply();  // volumes and bindings as stored (the defaults after a wipe)
        const std::string prefix = "Level_";
        if (name.rfind(prefix, 0) != 0) return;
        try {
            int level = Utils::ToInt(name.substr(prefix.size()));
            if (level >= 1 && level <= 3) Utils::CurrLevel = level;
        } catch (const std::exception&) {}
    });
}

}  // namespace game

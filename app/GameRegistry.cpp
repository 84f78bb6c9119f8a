#include "app/GameRegistry.h"

#include <string>

#include "bosses/BossRegistry.h"
#include "controls/ControlsRegistry.h"
#include "core/CoreComponents.h"
#include "core/LevelDump.h"
#include "core/Utils.h"
#include "engine/app/Engine.h"
#include "engine/data/ComponentRegistry.h"
#include "enemies/EnemyRegistry.h"
#include "hero/HeroRegistry.h"
#include "scenery/ParallaxRegistry.h"

namespace game {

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
    registerBossComponents();
    registerLevelDump();
    engine::Engine::setDefaultScene("Sandbox");
    // A level started by name behaves as one chosen in the mission select.
    engine::Engine::setSceneLoadHook([](const std::string& name) {
        const std::string prefix = "Level_";
        if (name.rfind(prefix, 0) != 0) return;
        try {
            int level = Utils::ToInt(name.substr(prefix.size()));
            if (level >= 1 && level <= 3) Utils::CurrLevel = level;
        } catch (const std::exception&) {
        }
    });
}

}  // namespace game

#include "app/GameRegistry.h"

#include <string>

#include "controls/ControlsRegistry.h"
#include "core/CoreComponents.h"
#include "core/LevelDump.h"
#include "core/Utils.h"
#include "engine/app/Engine.h"
#include "engine/data/ComponentRegistry.h"
#include "hero/HeroRegistry.h"
#include "scenery/ParallaxRegistry.h"
#include "ui/SoundControl.h"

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
    registerLevelDump();
    engine::Engine::setDefaultScene("Sandbox");
    // A level started by name behaves as one chosen in the mission select.
    engine::Engine::setSceneLoadHook([](const std::string& name) {
        SoundControl::InitClips();  // the sounds load with the scene, not in the middle of play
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

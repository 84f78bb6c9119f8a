#include "app/GameRegistry.h"

#include "engine/app/Engine.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

void registerGame() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::registerEngineComponents();
    engine::Engine::setDefaultScene("EngineTest");
}

}  // namespace game

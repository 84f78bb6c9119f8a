// Gritmarch: the thin program around the game library.
#include "app/GameRegistry.h"
#include "engine/app/Engine.h"

int main(int argc, char** argv) {
    engine::EngineOptions options;
    game::registerGameFlags();
    if (int code = engine::Engine::parseArgs(argc, argv, options); code >= 0) return code;
    game::registerGame();
    return engine::Engine::instance().run(options);
}

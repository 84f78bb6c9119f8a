/*
 * Gives the engine a callback that reads the live statics each time a dump is taken. Screens are
 * written in any scene; the rest needs the manager that GameManager::start() sets and onDestroy()
 * clears.
 */
#include "core/LevelDump.h"

#include <nlohmann/json.hpp>

#include "bosses/BossRegistry.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/Utils.h"
#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "enemies/EnemyRegistry.h"
#include "ui/ScreensRegistry.h"

namespace game {

void registerLevelDump() {
    engine::Engine::addDumpSection("", [](nlohmann::json& out) {
        writeScreensDump(out);
        GameManager* manager = GameManager::Instance;
        if (!manager) return;  // not a level scene
        out["gameState"] = ToString(GameManager::State);
        out["score"] = manager->Score;
        out["currLevel"] = Utils::CurrLevel;
        out["timeScale"] = engine::Time::timeScale();
        // The four keys start as false so that they appear even when no GamePlay exists.
        nlohmann::json panels = {{"ready", false}, {"pause", false}, {"over", false}, {"clear", false}};
        if (GamePlay* play = GamePlay::Instance) {
            panels = {{"ready", play->IsReady()},
                      {"pause", play->IsPause()},
                      {"over", play->IsOver()},
                      {"clear", play->IsClear()}};
        }
        out["panels"] = panels;
        WriteEnemyDump(out);
        WriteBossDump(out);
        // Becomes a JSON array, so level 1 sits at index 0.
        out["levelScores"] = {Utils::LevelScore(1), Utils::LevelScore(2), Utils::LevelScore(3)};
    });
}

}  // namespace game

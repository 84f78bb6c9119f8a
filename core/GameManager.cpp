#include "core/GameManager.h"

#include "core/Level.h"
#include "core/Prefabs.h"
#include "engine/core/Node.h"
#include "engine/physics/Layers.h"
#include "ui/SoundControl.h"

namespace game {

void GameManager::start() {
    Instance = this;
    Score = 0;
    State = GameState::Loading;
    Level = node().getComponent<game::Level>();
    node().addComponent<Prefabs>();
    GroundMask = engine::Layers::mask({LayerName::Ground});
    EnemyGroundMask = engine::Layers::mask({LayerName::Ground, LayerName::EnemyGround});
    SoundControl::PlayBG("Level");
}

void GameManager::onDestroy() {
    // The static keeps pointing at the last manager; clear it so nothing reaches a freed one.
    if (Instance == this) Instance = nullptr;
}

void GameManager::LevelFinish() {
    if (LevelFinishSteps) LevelFinishSteps(*this);
}

}  // namespace game

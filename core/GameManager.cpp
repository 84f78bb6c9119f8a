#include "core/GameManager.h"

#include <algorithm>
#include <limits>

#include "core/GamePlay.h"
#include "core/Level.h"
#include "core/Prefabs.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "enemies/EnemiesManager.h"
#include "enemies/Enemy.h"
#include "enemies/RunnerGate.h"
#include "hero/Hero.h"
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

void GameManager::AddScore(int64_t points) {
    const int64_t total = int64_t(Score) + points;
    Score = static_cast<int32_t>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
}

void GameManager::onDestroy() {
    // The static keeps pointing at the last manager; clear it so nothing reaches a freed one.
    if (Instance == this) Instance = nullptr;
}

void GameManager::LevelFinish() {
    _won = true;
    engine::Scene* scene = node().scene();
    // A copy: deaths start chains and tweens but must not change the list being walked.
    const std::vector<Enemy*> enemies = scene->findComponents<Enemy>();
    for (Enemy* enemy : enemies) enemy->ForceDeath();
    if (auto* spawner = scene->findComponent<EnemiesManager>()) spawner->setEnabled(false);
    // The gates too: a soldier let out after the win would walk into a hero who cannot fight back.
    for (RunnerGate* gate : scene->findComponents<RunnerGate>()) gate->setEnabled(false);
    if (Hero* hero = Hero::Instance()) hero->Finish();
}

void GameManager::ShowClear() {
    State = GameState::End;
    if (GamePlay* play = GamePlay::Instance) {
        play->IsOver(false);
        play->IsClear(true);
    }
}

}  // namespace game

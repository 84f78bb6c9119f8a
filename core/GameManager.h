#pragma once
// The hub of a running level: the game state, the run's score, the ground masks and the level script.
#include <cstdint>

#include "core/GameTypes.h"
#include "engine/core/Component.h"

namespace game {

class Level;

class GameManager : public engine::Component {
public:
    ENGINE_COMPONENT(GameManager)
    /// The manager of the running level scene; set when it starts.
    static inline GameManager* Instance = nullptr;
    /// The game state; outlives the scene, reset to Loading by every manager start.
    static inline GameState State = GameState::Loading;

    int32_t Score = 0;
    /// Adds points (may be negative) to Score, held within 0 and the largest int32 rather than
    /// wrapping round.
    void AddScore(int64_t points);
    uint32_t GroundMask = 0;
    uint32_t EnemyGroundMask = 0;
    /// The level script on the manager's own object.
    game::Level* Level = nullptr;

    /// The end-of-level sweep, run once by a boss when it dies: every enemy still alive dies,
    /// the spawners stop and the hero stands still. From then on the level is won.
    void LevelFinish();
    /// The boss has died: the hero can no longer die and nothing but the clear panel opens.
    bool IsWon() const { return _won; }
    /// The end of a boss's death sequence: the state End and the clear panel (never game over).
    void ShowClear();

    void start() override;
    void onDestroy() override;

private:
    bool _won = false;
};

}  // namespace game

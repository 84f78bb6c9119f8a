#pragma once
// The hub of a running level: the game state, the run's score, the ground masks and the level script.
#include <cstdint>
#include <functional>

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
    uint32_t GroundMask = 0;
    uint32_t EnemyGroundMask = 0;
    /// The level script on the manager's own object.
    game::Level* Level = nullptr;

    /// The end-of-level sweep, run once by a boss when it dies.
    void LevelFinish();
    /// The steps of the sweep; the boss side fills them in.
    static inline std::function<void(GameManager&)> LevelFinishSteps;

    void start() override;
    void onDestroy() override;
};

}  // namespace game

#pragma once
// The level's runner spawner: every 2 to 4 seconds (the first time after 6) it asks the level
// script where a runner may appear and sends one there, unless the level's cap is reached.
#include <memory>

#include "engine/core/Component.h"
#include "engine/data/SceneLoader.h"

namespace game {

class EnemiesManager : public engine::Component {
public:
    ENGINE_COMPONENT(EnemiesManager)
    std::shared_ptr<engine::Template> prefabRunner;
    /// Seconds since the last attempt.
    float timeCount = 0;
    /// Seconds from the last attempt to the next.
    float durationRunner = 6;
    /// The fire-delay bounds every new runner gets (seconds); 2000 keeps their fire.
    float RunnerFireTime = 5, RunnerFireDelta = 4;

    /// One attempt: draws the next interval, then sends a runner if the cap and a place allow.
    void RandomRunner();
    void RandomDuration();
    /// The main camera's position.
    static engine::Vec2 CameraPosition();

    void CheckSceneValues() const;
    void awake() override { CheckSceneValues(); }
    void start() override { durationRunner = 6; }
    void update() override;
};

}  // namespace game

/*
 * Runs a timer that makes one spawn attempt each time it expires. The level script supplies both
 * the cap and the place, and either can turn the attempt down; a runner that is sent gets its fire
 * delays from this manager's current bounds.
 */
#include "enemies/EnemiesManager.h"

#include "core/GameManager.h"
#include "core/Level.h"
#include "enemies/Runner.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "enemies/SceneValueError.h"

namespace game {

void EnemiesManager::CheckSceneValues() const {
    if (!prefabRunner) ThrowSceneValue(*this, "field 'prefabRunner' is missing: it has no runner to send");
}

void EnemiesManager::update() {
    timeCount += engine::Time::deltaTime();
    if (durationRunner <= timeCount) {
        timeCount = 0;
        RandomRunner();
    }
}

void EnemiesManager::RandomDuration() { durationRunner = engine::Random::range(2.0f, 4.0f); }

engine::Vec2 EnemiesManager::CameraPosition() { return Enemy::CameraPosition().xy(); }

void EnemiesManager::RandomRunner() {
    // Drawn before any check, so a refused attempt also waits a new 2 to 4 seconds.
    RandomDuration();
    Level* level = GameManager::Instance ? GameManager::Instance->Level : nullptr;
    if (!level || !prefabRunner) return;
    // Runners from the gates count as well.
    if (static_cast<int>(node().scene()->findComponents<Runner>().size()) >= level->MaxRunner()) return;
    const engine::Vec2 p = level->RunnerStartPosition();
    // This exact pair is the level script's answer for no place to appear; SandboxLevel returns
    // it.
    if (p == engine::Vec2{-1000, -1000}) return;
    engine::Node* made = prefabRunner->instantiate(engine::Vec3{p.x, p.y, 0}, &node());
    engine::Vec3 local = made->localPosition();
    made->setLocalPosition({local.x, local.y, 0});
    if (auto* runner = made->getComponent<Runner>()) {
        // The bounds are read at the moment of spawning, so new runners follow whatever the level
        // script has set by then.
        runner->RandomFireStart(RunnerFireTime);
        runner->RandomFireDelta(RunnerFireDelta);
    }
}

}  // namespace game

/*
 * Spawns runners on a timer that starts at the gate's first sight on screen. Each time it runs
 * out, RandomRunner either puts the pair off or sets the next wait, opens the door and calls
 * AddRunner twice, the second time through a delayed call. AddRunner checks the conditions again
 * for each runner.
 */
#include "enemies/RunnerGate.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/Prefabs.h"
#include "core/Utils.h"
#include "enemies/Runner.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "enemies/SceneValueError.h"
#include "hero/Hero.h"
#include "scenery/DestroyWhenOutScreen.h"

namespace game {

void RunnerGate::awake() {
    prefabRunner = Prefabs::Load(runnerTemplate);
    if (!prefabRunner)
        ThrowSceneValue(*this, "field 'runnerTemplate' names no template ('Prefabs/" + runnerTemplate +
                                   "'): the gate would send no pairs");
}

void RunnerGate::start() {
    if (!prefabRunner) prefabRunner = Prefabs::Load(runnerTemplate);
    durationRunner = 2;
    isActive = false;
    _door = node().getComponent<engine::Animator>();
}

void RunnerGate::update() {
    if (!isActive) {
        if (!Utils::IsOnScreen(node(), {1, 1})) return;
        isActive = true;
        // Added only now, because a gate further along the level starts outside the view and must
        // survive until it is reached.
        node().addComponent<DestroyWhenOutScreen>()->Rate(1.2f);
    }
    timeCount += engine::Time::deltaTime();
    if (durationRunner <= timeCount) {
        timeCount = 0;
        RandomRunner();
    }
}

void RunnerGate::RandomDuration() { durationRunner = engine::Random::range(5.0f, 8.0f); }

bool RunnerGate::HeroInDoorway() const {
    const Hero* hero = Hero::Instance();
    if (!hero || hero->IsDeath()) return false;
    const engine::Vec3 h = hero->node().position(), door = node().position();
    // Both limits are strict: a hero 1.9 to the side and 2.4 above is inside, one exactly 2 to the
    // side is not.
    return std::fabs(h.x - door.x) < kDoorwayHalfWidth && std::fabs(h.y - door.y) < kDoorwayHalfHeight;
}

void RunnerGate::RandomRunner() {
    // A pair due while the hero is in the doorway comes a second after he has gone on.
    if (HeroInDoorway()) {
        // Asks again every second: if he is there at 7 s and leaves at 7.4 s, the pair comes at 8
        // s.
        durationRunner = 1;
        return;
    }
    RandomDuration();
    if (_door) _door->setTrigger("open");  // the shutter rolls up for the pair
    AddRunner();
    CallFunc(1, [this] { AddRunner(); });
}

void RunnerGate::AddRunner() {
    // The second of a pair does not come once the boss is down.
    if (!prefabRunner || (GameManager::Instance && GameManager::Instance->IsWon()) || HeroInDoorway()) return;
    // Made under the gate's parent, not the gate, so removing the gate does not take the runner
    // along.
    engine::Node* made = prefabRunner->instantiate(node().position(), node().parent());
    engine::Vec3 local = made->localPosition();
    made->setLocalPosition({local.x, local.y, 0});
    if (auto* runner = made->getComponent<Runner>()) {
        runner->RandomFireStart(5);
        runner->RandomFireDelta(4);
    }
}

}  // namespace game

#pragma once
// A door in the level that sends runners out in pairs, one second apart: the first pair 2 s after
// it comes into view, then a pair every 5 to 8 s, until it is beyond the view enlarged 1.2 times
// (it is then removed). Gates ignore the level's cap. No runner steps out onto the hero: while he
// stands in the doorway the pair waits.
#include <memory>
#include <string>

#include "core/BaseBehaviour.h"
#include "engine/data/SceneLoader.h"

namespace engine {
class Animator;
}

namespace game {

class RunnerGate : public BaseBehaviour {
public:
    ENGINE_COMPONENT(RunnerGate)
    /// The template the pairs are made of, under "Prefabs/".
    std::string runnerTemplate = "Enemies/Runner";
    std::shared_ptr<engine::Template> prefabRunner;
    float timeCount = 0;
    float durationRunner = 2;
    bool isActive = false;

    /// A pair: one runner now and one a second later; the next pair in 5 to 8 s.
    void RandomRunner();
    void AddRunner();
    void RandomDuration();
    /// World units either side of the door within which the hero holds the runners back.
    static constexpr float kDoorwayHalfWidth = 2.0f;
    /// World units above and below the door within which he counts as in the doorway.
    static constexpr float kDoorwayHalfHeight = 2.5f;
    /// Whether the hero (alive) stands in the doorway, where a runner coming out would meet him.
    bool HeroInDoorway() const;

    /// Loads the runner template; a gate without one fails the scene's load.
    void awake() override;
    void start() override;
    void update() override;

private:
    engine::Animator* _door = nullptr;
};

}  // namespace game

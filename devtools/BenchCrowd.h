#pragma once
// The stress scene "BenchCrowd": the Sandbox with a crowd dropped into it, for the benchmark.
// Crates fall and pile up on the ground (the hero can stand on them), pickups bounce about, and a
// stream of shots keeps crossing the view; every placement comes from the seeded random source,
// so a benchmark run is the same run every time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace game {

class BenchCrowd : public engine::Component {
public:
    ENGINE_COMPONENT(BenchCrowd)
    int crates = 160;
    int pickups = 60;
    /// Shots kept flying at once.
    int shots = 100;

    void start() override;
    void update() override;

private:
    void dropCrate(float x, float y);
    void fireShot();
    std::vector<engine::Ref<engine::Node>> _shotsInFlight;
};

/// Registers the component and the scene.
void registerBenchCrowd();

}  // namespace game

#pragma once
// The base of the level bosses: an enemy whose fight starts when the arena has come into view.
#include <functional>
#include <vector>

#include "enemies/Enemy.h"

namespace game {

class Boss : public Enemy {
public:
    /// Starts the fight; called once per level (by the camera's glide or the level script).
    virtual void Begin() = 0;
    bool IsBoss() const override { return true; }
    bool IsArmoured() const override { return true; }

    /// The fight has been started.
    bool Begun() const { return _begun; }
    /// The separately hittable parts (guns, core), for the state dump and the tests.
    virtual std::vector<Enemy*> Parts() const { return {}; }

protected:
    /// Marks the start; false when the fight has already begun or the boss is dead.
    bool MarkBegun();
    /// The fall of a big machine: three bursts of 20 over the box from -half to half around it,
    /// at 0 s, 0.15 s (larger) and 0.75 s; complete runs when the last burst has finished.
    void DeathBursts(engine::Vec2 half, std::function<void()> complete);
    bool _begun = false;
};

}  // namespace game

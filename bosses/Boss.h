#pragma once
// The base of the level bosses: an enemy whose fight starts when the arena has come into view.
#include "enemies/Enemy.h"

namespace game {

class Boss : public Enemy {
public:
    /// Starts the fight; called once per level (by the camera's glide or the level script).
    virtual void Begin() = 0;
    bool IsBoss() const override { return true; }
};

}  // namespace game

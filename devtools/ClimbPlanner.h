#pragma once
// How the bot climbs a level whose camera rises with the hero (its x fixed): standing, it looks
// for the next surface above within a jump (2.1 units), walks under a one-way platform or beside
// the edge of a solid ledge, and jumps; it waits on a flying rock until the rock has carried it
// under or beside the next surface, drops through a one-way platform that leads nowhere, and at
// the top of the climb, with nothing left above, jumps where it stands (the boss lock fires on
// that jump). In the air it steers over the surface it jumped for. It keeps no random state.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace engine {
class Collider;
}

namespace game {

class CameraManager;
class Hero;

class ClimbPlanner {
public:
    /// What to press this frame: Horizontal (-1, 0, 1), and a jump, or a drop (down + jump).
    struct Step {
        float horizontal = 0;
        bool jump = false;
        bool drop = false;
    };

    /// A level is climbed when its camera's x is fixed and its height has a range.
    static bool IsClimb(const CameraManager& camera);
    /// The hero may move by `dx` (world units) and still stand on the surface under him.
    bool SafeToMove(const Hero& hero, float dx) const;
    /// This frame's step of the climb for the hero.
    Step Plan(const Hero& hero);
    /// The height of the highest surface stood on so far (world units).
    float Highest() const { return _highest; }

private:
    struct Span {
        float x0 = 0, x1 = 0, top = 0;
        bool oneWay = false, mover = false;
        engine::Collider* collider = nullptr;  // within one plan
    };
    bool under(const Hero& hero, Span& out) const;
    /// Solid ground above a jump from x (world units) with the feet at `feet` for a ledge whose top
    /// is `top`, low enough for his head to meet it before he is up there.
    static bool CeilingOver(float x, float feet, float top);
    /// The walkable run of the surface under the hero: touching colliders with the same top.
    Span walkable(Span s) const;

    std::vector<engine::Ref<engine::Collider>> _deadEnds;  // surfaces that led nowhere
    bool deadEnd(const engine::Collider* c) const;
    engine::Ref<engine::Collider> _jumpedFor, _jumpedFrom;  // the last jump's aim and start
    int _tries = 0;
    bool _airborne = false;
    float _targetX = 0;
    bool _hasTarget = false;
    float _highest = -1e9f;
};

}  // namespace game

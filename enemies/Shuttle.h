#pragma once
// The back-and-forth of the flame jet and the flying rock: a fixed step per frame towards one end,
// snapping onto it on arrival, then towards the other. Nothing moves while the game is paused
// (time scale 0), so a paused game never carries the hero or sweeps a flame onto him.
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {
class Node;
}

namespace game {

struct Shuttle {
    /// The ends as (x, the object's own y and z) from the first two xMoves; none with fewer.
    static std::vector<engine::Vec3> InitPoint(const engine::Node& node, const std::vector<float>& xMoves);
    /// What is wrong with a mover's scene values, or the empty string.
    static std::string Problem(const std::vector<float>& xMoves, float moveSpeed);
    /// One frame of movement: at most moveSpeed world units towards points[index].
    static void Step(engine::Node& node, std::vector<engine::Vec3>& points, int& index, float moveSpeed);
};

}  // namespace game

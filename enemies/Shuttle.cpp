/*
 * Moves a node to and fro between two points, one step per call. The mover owns the list from
 * InitPoint and the index; Step changes both, so the same pair must be passed on each call.
 */
#include "enemies/Shuttle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace game {

std::vector<engine::Vec3> Shuttle::InitPoint(const engine::Node& node, const std::vector<float>& xMoves) {
    if (xMoves.size() < 2) return {};
    const engine::Vec3 p = node.position();
    return {{xMoves[0], p.y, p.z}, {xMoves[1], p.y, p.z}};
}

std::string Shuttle::Problem(const std::vector<float>& xMoves, float moveSpeed) {
    if (xMoves.size() < 2)
        return "field 'xMoves' lists " + std::to_string(xMoves.size()) + " x position" +
               (xMoves.size() == 1 ? "" : "s") + ", it needs the two it moves between";
    // Written as a negated test so that NaN fails too.
    if (!(moveSpeed >= 0)) return "field 'moveSpeed' is " + std::to_string(moveSpeed) + ", it must be 0 or more";
    return "";
}

void Shuttle::Step(engine::Node& node, std::vector<engine::Vec3>& points, int& index, float moveSpeed) {
    if (points.size() < 2 || engine::Time::timeScale() == 0) return;
    const engine::Vec3 target = points[static_cast<size_t>(index)];
    const engine::Vec3 p = node.position();
    const engine::Vec3 d = target - p;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (distance > moveSpeed) {
        node.setPosition(p + d * (moveSpeed / distance));
        return;
    }
    // Arrived: stand exactly on the end, then head for the other one.
    node.setPosition(target);
    // From {A, B} and index 1, reaching B gives index 0 and the list {B, A}. The next target is B
    // again, at distance 0, so one unpaused frame is spent standing there before index 1 sends it
    // to A.
    if (++index >= static_cast<int>(points.size())) {
        index = 0;
        std::reverse(points.begin(), points.end());
    }
}

}  // namespace game

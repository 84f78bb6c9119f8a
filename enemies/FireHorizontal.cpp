/*
 * Sleeps until the jet is inside the view enlarged to 1.2 times, then takes one Shuttle step a
 * frame; start must fill points before update steps along them.
 */
#include "enemies/FireHorizontal.h"

#include "core/Utils.h"
#include "enemies/SceneValueError.h"
#include "enemies/Shuttle.h"

namespace game {

void FireHorizontal::InitPoint() { points = Shuttle::InitPoint(node(), xMoves); }

void FireHorizontal::CheckSceneValues() const {
    Enemy::CheckSceneValues();
    if (std::string problem = Shuttle::Problem(xMoves, moveSpeed); !problem.empty()) ThrowSceneValue(*this, problem);
}

void FireHorizontal::start() {
    _state = StateEnum::Sleep;
    InitPoint();
}

void FireHorizontal::update() {
    // Waking carries straight on to the first step in the same frame.
    if (_state == StateEnum::Sleep && Utils::IsOnScreen(node(), {1.2f, 1.2f})) _state = StateEnum::Live;
    if (_state != StateEnum::Live) return;
    Shuttle::Step(node(), points, index, moveSpeed);
}

}  // namespace game

#include "enemies/FlyingRock.h"

#include "core/GameTypes.h"
#include "enemies/SceneValueError.h"
#include "enemies/Shuttle.h"
#include "engine/core/Node.h"

namespace game {

void FlyingRock::InitPoint() { points = Shuttle::InitPoint(node(), xMoves); }

void FlyingRock::awake() {
    if (std::string problem = Shuttle::Problem(xMoves, moveSpeed); !problem.empty()) ThrowSceneValue(*this, problem);
    // The hero riding it becomes its child, and his own scale is his facing.
    const engine::Vec2 s = node().lossyScale();
    if (s.x != 1 || s.y != 1 || node().rotation() != 0)
        ThrowSceneValue(*this, "its 'scale' and 'rotation' must stay 1 and 0: the hero riding it becomes its child");
}

void FlyingRock::start() { InitPoint(); }

void FlyingRock::update() { OnMove(); }

void FlyingRock::OnMove() { Shuttle::Step(node(), points, index, moveSpeed); }

void FlyingRock::onCollisionEnter(const engine::Contact& contact) {
    engine::Node* other = contact.otherNode;
    // Only a hero standing on top rides; the normal points from him towards the rock.
    if (other && other->compareTag(TagName::Hero) && contact.normal.y < -0.5f && other->parent() != &node())
        other->setParent(&node(), true);
}

void FlyingRock::onCollisionExit(const engine::Contact& contact) {
    engine::Node* other = contact.otherNode;
    if (other && other->compareTag(TagName::Hero) && other->parent() == &node()) other->setParent(nullptr, true);
}

}  // namespace game

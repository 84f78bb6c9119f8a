#pragma once
// The hero's vulnerable area: a trigger box on a child of the hero that follows his pose (tall,
// flat when prone, gone when ducked under water) and kills him when an enemy body touches it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

namespace game {

class HeroTop;

class HeroTrigger : public engine::Component {
public:
    ENGINE_COMPONENT(HeroTrigger)
    /// x, y: the box's centre offset; w, h: its size (local units).
    engine::Rect normal{0, -0.3988206f, 0.6574643f, 1.340927f};
    engine::Rect lie{0.4632406f, -0.8260198f, 1.926481f, 0.4865284f};

    /// Whether touching this collider hurts: an enemy body that does not spare the hero.
    bool IsAttaked(const engine::Collider& collider) const;

    void start() override;
    void update() override;
    void onTriggerEnter(const engine::Contact& contact) override;

private:
    engine::Ref<HeroTop> _topBody;  // beside it under the hero, not below it
    engine::BoxCollider* _boxCollider = nullptr;
};

}  // namespace game

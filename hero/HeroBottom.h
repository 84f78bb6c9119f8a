#pragma once
// The hero's legs: forwards the hero's state and running to the parameters of their animation set.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "hero/Hero.h"

namespace engine {
class Animator;
}

namespace game {

class HeroBottom : public engine::Component {
public:
    ENGINE_COMPONENT(HeroBottom)
    engine::Animator* animator = nullptr;

    void UpdateState(Hero::StateEnum state, float x, float y);
    void Speed(float speed);
    void Low(bool low);
    /// Hidden while dead (the upper half shows the whole fallen body).
    void IsDeath(bool dead);

    void start() override;
    void update() override;

private:
    // The legs' parameters, set every frame.
    engine::AnimParamRef _grounded{"grounded"}, _sea{"sea"}, _speed{"speed"}, _low{"low"};
};

}  // namespace game

#pragma once
// Destroys its object once it leaves a rectangle around the camera's view (rate 1: the view).
#include "engine/core/Component.h"

namespace game {

class DestroyWhenOutScreen : public engine::Component {
public:
    ENGINE_COMPONENT(DestroyWhenOutScreen)
    engine::Vec2 rate{1, 1};

    float Rate() const { return rate.x; }
    void Rate(float r) { rate = {r, r}; }
    engine::Vec2 RateXY() const { return rate; }
    void RateXY(engine::Vec2 r) { rate = r; }
    void update() override;
};

}  // namespace game

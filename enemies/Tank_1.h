#pragma once
// The bunker: a hatch slides open, a ball gun rises and turns all around towards the hero at 90
// degrees a second, firing single shots along its barrel 1.5 s apart. Touching it does not hurt
// the hero, and its burnt hull stays in the level after its death.
#include "enemies/Tank.h"

namespace game {

class Tank_1 : public Tank {
public:
    ENGINE_COMPONENT(Tank_1)
    /// The hatch, played by a sprite sequence.
    engine::Node* door1 = nullptr;
    // Its gun is known only through gunAnimator, whose object is the turning gun; cleared after death.

    static constexpr const char* kSheet = "Images/Games/Enemies/tank_1";

    bool IsIgnoreHero() const override { return true; }
    /// The barrel's direction, degrees; straight ahead once the gun is gone.
    float GetAngle() const override;

    void AnimationOpen() override;
    void AnimationGun() override;
    void BeginAttack(float delay) override;
    void Death() override;

    void CheckSceneValues() const override;
    void start() override;
    void update() override;
};

}  // namespace game

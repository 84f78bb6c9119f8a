#pragma once
// The shuttered tank: its front shutter opens, a long gun comes out and follows the hero in the
// half-plane in front of the tank, firing bursts of three along its barrel; while the hero is
// behind, the gun looks straight ahead and the tank checks again every 3 s. It keeps aiming and
// firing through the 0.6 s of its explosions.
#include "enemies/Tank.h"

namespace game {

class Tank_2 : public Tank {
public:
    ENGINE_COMPONENT(Tank_2)

    static constexpr const char* kSheet = "Images/Games/Enemies/tank_2";

    /// Whether the hero stands behind the tank (it looks left at scale +1).
    bool IsHeroBehind() const;

    void AnimationOpen() override;
    void BeginAttack(float delay) override;

    void CheckSceneValues() const override;
    void start() override;
    void update() override;
};

}  // namespace game

#pragma once
// The heavy tank: it waits until it is well inside the view, opens its visor and fires bursts of
// three from its fixed twin guns. It keeps firing through the 0.6 s of its explosions.
#include "enemies/Tank.h"

namespace engine {
class Animator;
}

namespace game {

class Tank_3 : public Tank {
public:
    ENGINE_COMPONENT(Tank_3)
    /// The gun: an animator and an AnimationEvent at the firing frame; hidden until open.
    engine::Node* gun = nullptr;
    /// The gun's animator, fetched at start.
    engine::Animator* gunAnimator = nullptr;

    static constexpr const char* kSheet = "Images/Games/Enemies/tank_3";

    void AnimationOpen() override;
    void AnimationGun() override;
    void BeginAttack(float delay) override;
    void Attack(float rotate) override;
    void Death() override;

    void CheckSceneValues() const override;
    void start() override;
    void update() override;
};

}  // namespace game

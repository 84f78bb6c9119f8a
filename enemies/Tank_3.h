#pragma once
// The heavy tank: it waits until it is well inside the view, opens its visor and fires bursts of
// three from its fixed twin guns, straight ahead: left at scale +1, and right when
// the tank is mirrored. It keeps firing through the 0.6 s of its explosions.
#include "enemies/Tank.h"

namespace game {

class Tank_3 : public Tank {
public:
    ENGINE_COMPONENT(Tank_3)

    static constexpr const char* kSheet = "Images/Games/Enemies/tank_3";

    void AnimationOpen() override;

    void CheckSceneValues() const override;
    void start() override;
    void update() override;
};

}  // namespace game

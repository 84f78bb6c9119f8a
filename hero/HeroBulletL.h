#pragma once
// The laser: a beam that stays on the gun and turns with it; its own animation ends it.
#include "hero/HeroBullet.h"

namespace game {

class HeroBulletL : public HeroBullet {
public:
    ENGINE_COMPONENT(HeroBulletL)
    void start() override {}
    void update() override;
    void onTriggerEnter(const engine::Contact& contact) override;
};

}  // namespace game

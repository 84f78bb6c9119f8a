#pragma once
// The first scene: wipes the stored data once when its version is not the current one, starts the
// advertising service, and goes on to the main menu.
#include "engine/core/Component.h"

namespace game {

class Splash : public engine::Component {
public:
    ENGINE_COMPONENT(Splash)
    void start() override;
};

}  // namespace game

#pragma once
// The pause panel: shown while the game is paused. Continue hides it (play resumes); menu and
// replay leave the level with the time scale back at 1.
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {

class PanelPause : public engine::Component {
public:
    ENGINE_COMPONENT(PanelPause)
    engine::Button* buttonMenu = nullptr;
    engine::Button* buttonReplay = nullptr;
    engine::Button* buttonContinue = nullptr;

    void start() override;
};

}  // namespace game

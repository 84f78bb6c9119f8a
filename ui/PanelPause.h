#pragma once
// The pause panel: shown while the game is paused; its continue button hides it again.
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

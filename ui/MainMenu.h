#pragma once
// The main menu: play (to the mission select), rate and share, over the title music; the play
// label's glow rises and falls between 0 and 1, a second each way.
#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}

namespace game {

class MainMenu : public engine::Component {
public:
    ENGINE_COMPONENT(MainMenu)
    engine::Button* buttonPlay = nullptr;
    engine::Button* buttonRate = nullptr;
    engine::Button* buttonShare = nullptr;
    engine::Text* textPlay = nullptr;
    float glowPower = 0;
    bool glowINC = false;

    void start() override;
    void update() override;
    void ButtonPlayClicked();
    /// One frame of the glow: dt seconds up or down, clamped at the turning points.
    void StepGlow(float dt);
};

}  // namespace game

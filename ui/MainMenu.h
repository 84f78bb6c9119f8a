#pragma once
// The main menu: play (to the mission select), rate and share, over the title music; the play
// label's glow rises and falls between 0 and 1, a second each way. On the desktop a quit button,
// and Escape or pad Start, ask before the game quits; a phone's back key keeps its own meaning.
#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class MainMenu : public engine::Component {
public:
    ENGINE_COMPONENT(MainMenu)
    engine::Button* buttonPlay = nullptr;
    engine::Button* buttonRate = nullptr;
    engine::Button* buttonShare = nullptr;
    engine::Button* buttonQuit = nullptr;
    engine::Text* textPlay = nullptr;
    float glowPower = 0;
    bool glowINC = false;

    void start() override;
    void update() override;
    void ButtonPlayClicked();
    /// Opens the panel that asks before quitting (desktop only).
    void AskQuit();
    /// One frame of the glow: dt seconds up or down, clamped at the turning points.
    void StepGlow(float dt);
};

}  // namespace game

#pragma once
// The level-clear panel: the music stops for the "Clear" fanfare; the run's score, the level's
// high score (kept when the run beats it, with the badge), and menu, replay and next level (on
// levels 1 and 2).
#include "engine/core/Component.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace game {

class PanelClear : public engine::Component {
public:
    ENGINE_COMPONENT(PanelClear)
    engine::Button* buttonMenu = nullptr;
    engine::Button* buttonReplay = nullptr;
    engine::Button* buttonContinue = nullptr;
    engine::Text* textScore = nullptr;
    engine::Text* textHighScore = nullptr;
    engine::Node* iconHighScore = nullptr;

    void start() override;
    /// Stores the run's score when it beats the level's best and fills the two labels.
    void ShowScore(int score);
};

}  // namespace game

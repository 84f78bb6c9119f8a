#pragma once
// The game-over panel: "Over" each time it shows; menu, replay, and continue, which asks for a
// rewarded ad and revives the hero in place when it is earned, three times per level attempt.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class PanelOver : public engine::Component {
public:
    ENGINE_COMPONENT(PanelOver)
    engine::Button* buttonMenu = nullptr;
    engine::Button* buttonReplay = nullptr;
    engine::Button* buttonContinue = nullptr;
    int continueLifeCount = 3;
    /// The line under the title: how many continues are left, or that none are.
    engine::Text* textContinues = nullptr;

    void onEnable() override;
    void start() override;
    void ButtonRewardAdClicked();
    /// The earned reward: the hero plays on with no spare life, one continue fewer.
    void Reward();
    /// The line for this many continues left.
    static std::string ContinuesText(int left);
};

}  // namespace game

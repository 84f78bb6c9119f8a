#pragma once
// The game-over panel: "Over" each time it shows; menu, replay, and continue, which asks for a
// rewarded ad and revives the hero in place when it is earned, three times per level attempt.
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {

class PanelOver : public engine::Component {
public:
    ENGINE_COMPONENT(PanelOver)
    engine::Button* buttonMenu = nullptr;
    engine::Button* buttonReplay = nullptr;
    engine::Button* buttonContinue = nullptr;
    int continueLifeCount = 3;

    void onEnable() override;
    void start() override;
    void ButtonRewardAdClicked();
    /// The earned reward: the hero plays on with no spare life, one continue fewer.
    void Reward();
};

}  // namespace game

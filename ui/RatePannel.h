#pragma once
// The one-time rating request. Every offer (a game-over panel's first showing in a level, a clear
// panel's opening) counts in the store; the second offer opens the request, and from then on the
// counter reads -1 and nothing is offered again.
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {

class RatePannel : public engine::Component {
public:
    ENGINE_COMPONENT(RatePannel)
    static constexpr int RATE_COUNT = 1;
    engine::Button* buttonYes = nullptr;
    engine::Button* buttonNo = nullptr;

    static int RateCount();
    static void RateCount(int count);
    /// One offer: counts it and opens the request when its time has come.
    static void Show();
    static void OpenRate();
    /// Yes (true) opens the store page; both close the panel.
    void ButtonClicked(bool openRate);

    void start() override;
    void update() override;
};

}  // namespace game

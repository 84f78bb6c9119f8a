#pragma once
// The sponsor break on screen: the title logo and a sponsor card over a dark screen that takes
// every tap, with a countdown. When the countdown ends the reward is earned and the break closes;
// Escape, pad B or the phone's back key close it early without a reward.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class SponsorBreak : public engine::Component {
public:
    ENGINE_COMPONENT(SponsorBreak)
    /// Builds the break over the active scene; nullptr when there is no scene.
    static SponsorBreak* Open(const std::string& caption, int frames, std::function<void()> onEarned);

    void update() override;

private:
    void Close(bool earned);
    int _framesLeft = 0;
    int _shownSeconds = -1;
    std::function<void()> _onEarned;
    engine::Text* _countdown = nullptr;
};

}  // namespace game

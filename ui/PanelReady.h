#pragma once
// The opening banner of a level: it animates, its two halves slide apart, and then play begins.
#include <functional>

#include "core/BaseBehaviour.h"
#include "engine/core/Node.h"

namespace engine {
class Image;
}

namespace game {

class PanelReady : public BaseBehaviour {
public:
    ENGINE_COMPONENT(PanelReady)
    engine::Image* imageBanner = nullptr;
    engine::Image* imageStart = nullptr;
    engine::Node* topBanner = nullptr;
    engine::Node* bottonBanner = nullptr;
    bool isMove = false;

    /// Hands the level to the player: the hero's body goes dynamic, one life is spent, play begins.
    void Play();
    /// What Play does to the hero; the hero fills it in when it starts.
    static inline std::function<void()> BeginHero;

    void start() override;
    void fixedUpdate() override;
};

}  // namespace game

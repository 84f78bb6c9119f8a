#pragma once
// The mission select: the tiles (MisstionItem) and a back button to the main menu; Escape, pad B
// or the phone's back key go back too.
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {

class Mission : public engine::Component {
public:
    ENGINE_COMPONENT(Mission)
    engine::Button* buttonBack = nullptr;

    void start() override;
    void update() override;
};

}  // namespace game

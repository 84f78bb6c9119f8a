#pragma once
// The cog button of the main menu and the pause panel: opens the settings panel on its canvas.
#include "engine/core/Component.h"

namespace game {

class ButtonSettings : public engine::Component {
public:
    ENGINE_COMPONENT(ButtonSettings)
    void start() override;
};

}  // namespace game

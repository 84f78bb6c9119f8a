#pragma once
// The main menu's demo: left alone for idleSeconds, the menu plays a recorded run of a level
// (made with --scene SCENE --seed SEED --record) for `seconds`; any key, button or touch, or its
// end, comes back to the menu.
#include <string>

#include "engine/core/Component.h"

namespace game {

class MenuDemo : public engine::Component {
public:
    ENGINE_COMPONENT(MenuDemo)
    std::string scene = "Level_1";
    std::string recording = "Demo/Level_1";  ///< under content/, a .txt input script
    int seed = 1;
    float seconds = 50;
    float idleSeconds = 30;

    void start() override;
    void update() override;

private:
    long _shownSince = 0;
    bool _tried = false;
};

}  // namespace game

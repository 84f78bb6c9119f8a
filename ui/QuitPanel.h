#pragma once
// Asks before the desktop game quits: "QUIT GRITMARCH?" with stay (first, so Enter after Escape
// keeps playing) and quit. Opened by the main menu's quit button and by Escape or pad Start there;
// Escape, pad B or stay close it.
#include "engine/core/Component.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace game {

class QuitPanel : public engine::Component {
public:
    ENGINE_COMPONENT(QuitPanel)
    engine::Button* buttonStay = nullptr;
    engine::Button* buttonQuit = nullptr;

    /// Opens the panel on the canvas of this node (one at a time); returns it, or nullptr.
    static QuitPanel* Open(engine::Node& canvasNode);
    /// A quit panel is open, or closed during this frame (its Escape must not open another).
    static bool IsOpen();

    void start() override;
    void update() override;
    void onDestroy() override;
    void Close();

private:
    long _openedFrame = 0;
};

}  // namespace game

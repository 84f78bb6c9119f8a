#pragma once
// The settings panel, opened over the main menu or the pause panel: music and effects volumes,
// full screen or windowed, and the key and the pad button of every action. A key button waits for
// the next key or pad button and binds it; Escape there keeps the old key (unless pause is being
// bound). Escape, pad B or the back button close the panel.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace game {

class PanelSettings : public engine::Component {
public:
    ENGINE_COMPONENT(PanelSettings)
    /// Opens the panel on the canvas of this node (one at a time); returns it.
    static PanelSettings* Open(engine::Node& canvasNode);
    /// The panel is open, or closed during this frame (its Escape must not also unpause the game).
    static bool TakesCancel();
    /// Closes the open panel, if any (another panel is taking the screen).
    static void CloseOpen();

    void start() override;
    void update() override;
    void onDestroy() override;
    void Close();
    /// Shows every value as it is now.
    void Refresh();

    /// The action whose key is being waited for, or empty.
    std::string waitingFor;

private:
    engine::Button* button(const std::string& name) const;
    engine::Text* text(const std::string& name) const;
    void Capture(const std::string& action);
    void TakeCaptured();
    long _openedFrame = 0;
    bool _shownFullscreen = false;
};

}  // namespace game

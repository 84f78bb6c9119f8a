/*
 * Keeps a single quit panel, shared through openPanel. Open creates it, its buttons or a later
 * cancel press end it, and closedFrame lets other code see that it closed during this frame.
 */
#include "ui/QuitPanel.h"

#include "core/Prefabs.h"
#include "engine/app/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "ui/SoundControl.h"

namespace game {
namespace {
engine::Ref<QuitPanel> openPanel;
long closedFrame = -1;
}  // namespace

QuitPanel* QuitPanel::Open(engine::Node& canvasNode) {
    // A repeated call returns the panel already open instead of stacking a second.
    if (QuitPanel* open = openPanel.get()) return open;
    auto tpl = Prefabs::Load("UI/QuitPanel");
    engine::Node* node = tpl ? tpl->instantiate(&canvasNode) : nullptr;
    QuitPanel* panel = node ? node->getComponent<QuitPanel>() : nullptr;
    if (!panel) return nullptr;
    // Set only once the component is found; any failure above returns nullptr and leaves no panel
    // recorded.
    openPanel = engine::Ref<QuitPanel>(panel);
    panel->_openedFrame = engine::Time::frameCount();
    return panel;
}

bool QuitPanel::IsOpen() { return openPanel.get() || closedFrame == engine::Time::frameCount(); }

void QuitPanel::start() {
    if (buttonStay) ButtonUtils::AddAction(buttonStay, [this] { Close(); });
    if (buttonQuit) ButtonUtils::AddAction(buttonQuit, [] { engine::Engine::instance().requestQuit(0); });
}

void QuitPanel::update() {
    auto& input = engine::Input::instance();
    // The Escape that opened the panel is still down this frame: only a later one closes it.
    if (engine::Time::frameCount() > _openedFrame && (input.getButtonDown("Cancel") || input.getButtonDown("Back"))) {
        SoundControl::PlayButton();
        Close();
    }
}

void QuitPanel::Close() {
    closedFrame = engine::Time::frameCount();
    // Cleared before the node is destroyed, so Open need not wait for that.
    if (openPanel.get() == this) openPanel = engine::Ref<QuitPanel>();
    if (engine::Scene* scene = node().scene()) scene->destroy(&node());
}

// Also covers destruction without Close; the comparison keeps a newer panel's reference intact.
void QuitPanel::onDestroy() {
    if (openPanel.get() == this) openPanel = engine::Ref<QuitPanel>();
}

}  // namespace game

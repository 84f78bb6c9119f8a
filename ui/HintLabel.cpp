/*
 * Picks one of three texts by the device last used and writes it to the Text on its own node.
 * start finds that Text and calls update at once, so the hint is set before the first regular
 * update.
 */
#include "ui/HintLabel.h"

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

namespace game {

// Returns a reference to one of its arguments, so they must outlive the result.
const std::string& HintLabel::For(const std::string& keys, const std::string& pad, const std::string& touch) {
    const engine::Input& input = engine::Input::instance();
    switch (input.lastDevice()) {
        case engine::InputDevice::Pointer: return touch;
        case engine::InputDevice::KeyboardOrPad: return input.lastKeysWereAPad() ? pad : keys;
        case engine::InputDevice::None: break;
    }
    return engine::Platform::current().isDevice() ? touch : keys;
}

void HintLabel::start() {
    _text = node().getComponent<engine::Text>();
    update();
}

void HintLabel::update() {
    if (!_text) return;
    const std::string& form = For(keys, pad, touch);
    if (_text->text != form) _text->text = form;
}

}  // namespace game

/*
 * Answers questions about on-screen buttons by name, from a map that start fills through
 * InitButton. Queries go through Find, which separates an unknown name (an exception) from a
 * destroyed button (a null pointer, read as false). The press state stays in the button and is
 * read afresh on each query, so a query made before start finds no names and throws.
 */
#include "controls/DigitButtonController.h"

#include <stdexcept>

#include "engine/core/Node.h"

namespace game {

void DigitButtonController::start() {
    _instance = std::static_pointer_cast<DigitButtonController>(selfShared());
    InitButton();
}

void DigitButtonController::InitButton() {
    // Built aside and moved in whole, so a repeated call drops old names instead of merging with
    // them.
    std::map<std::string, engine::Ref<DigitButton>> buttons;
    for (DigitButton* button : node().getComponentsInChildren<DigitButton>(false))
        buttons[button->digitName] = engine::Ref<DigitButton>(button);
    digitButtons = std::move(buttons);
}

bool DigitButtonController::GetButton(const std::string& name) const {
    return IsInState(name, DigitButtonEvent::Touch);
}

bool DigitButtonController::GetButtonDown(const std::string& name) const {
    if (IsInState(name, DigitButtonEvent::TouchDown)) return true;
    // Pressed and released again before the frame's work read it: still this frame's press.
    const DigitButton* button = Find(name);
    // After such a tap Event() is already TouchUp, so GetButtonDown and GetButtonUp both answer
    // true on that frame.
    return button && button->PressedThisFrame();
}

bool DigitButtonController::GetButtonUp(const std::string& name) const {
    return IsInState(name, DigitButtonEvent::TouchUp);
}

const DigitButton* DigitButtonController::Find(const std::string& name) const {
    auto it = digitButtons.find(name);
    if (it == digitButtons.end())
        throw std::out_of_range("no on-screen button named '" + name + "' in the button registry");
    return it->second.get();
}

bool DigitButtonController::IsInState(const std::string& name, DigitButtonEvent state) const {
    const DigitButton* button = Find(name);
    return button && button->Event() == state;
}

}  // namespace game

/*
 * Merges the touch controls with the platform's input by asking the touch side first and falling
 * back to the platform; it keeps no state of its own.
 */
#include "hero/InputManager.h"

#include "controls/DigitButtonController.h"
#include "controls/DigitalInput.h"
#include "engine/input/Input.h"

namespace game {

float InputManager::GetAxis(const std::string& name) {
    // The platform's value serves both the touch controls' test and the answer when they are at rest.
    const float platform = engine::Input::instance().getAxis(name);
    const float value = DigitalInput::GetAxisOver(name, platform);
    // A value of 0 with platform 0.4 gives 0.4; a value of -1 gives -1 whatever the platform says.
    return value != 0 ? value : platform;
}

bool InputManager::GetButton(const std::string& name) {
    // The null test guards the call, so without a registry the platform alone answers.
    if (auto* registry = DigitButtonController::Instance(); registry && registry->GetButton(name)) return true;
    return engine::Input::instance().getButton(name);
}

bool InputManager::GetButtonDown(const std::string& name) {
    if (auto* registry = DigitButtonController::Instance(); registry && registry->GetButtonDown(name)) return true;
    return engine::Input::instance().getButtonDown(name);
}

bool InputManager::GetButtonUp(const std::string& name) {
    if (auto* registry = DigitButtonController::Instance(); registry && registry->GetButtonUp(name)) return true;
    return engine::Input::instance().getButtonUp(name);
}

}  // namespace game

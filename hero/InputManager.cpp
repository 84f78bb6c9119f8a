#include "hero/InputManager.h"

#include "controls/DigitButtonController.h"
#include "controls/DigitalInput.h"
#include "engine/input/Input.h"

namespace game {

float InputManager::GetAxis(const std::string& name) {
    float value = DigitalInput::GetAxis(name, false);
    if (value != 0) return value;
    return engine::Input::instance().getAxis(name);
}

bool InputManager::GetButton(const std::string& name) {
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

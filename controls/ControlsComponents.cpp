/*
 * Binds the names used in scene data to the control classes and their members, one defineComponent
 * chain for each type. Members left out of a chain, such as run-time state, are not offered to the
 * data.
 */
#include "controls/ControlsFade.h"
#include "controls/ControlsRegistry.h"
#include "controls/DigitButton.h"
#include "controls/DigitButtonController.h"
#include "controls/DigitJoystick.h"
#include "controls/NoImageGraphics.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "hero/ObjectController.h"

namespace game {

void registerControlsComponents() {
    // Shared by all calls, so a second call returns before it defines a type twice.
    static bool done = false;
    if (done) return;
    done = true;
    // The strings are the data's side of the binding: renaming a C++ member needs only the pointer
    // changed, while changing a string also changes what the data must say.
    engine::defineComponent<DigitJoystick>("DigitJoystick")
        .field("digitType", &DigitJoystick::digitType)
        .field("MovementRange", &DigitJoystick::MovementRange)
        .field("CenterRange", &DigitJoystick::CenterRange)
        .field("HorizontalAxisName", &DigitJoystick::HorizontalAxisName)
        .field("VerticalAxisName", &DigitJoystick::VerticalAxisName)
        .field("HideOnRelease", &DigitJoystick::HideOnRelease)
        .field("MoveBase", &DigitJoystick::MoveBase)
        .field("SnapsToFinger", &DigitJoystick::SnapsToFinger)
        .field("JoystickBase", &DigitJoystick::JoystickBase)
        .field("Stick", &DigitJoystick::Stick);
    engine::defineComponent<DigitButton>("DigitButton")
        .field("digitName", &DigitButton::digitName)
        .field("spriteNormal", &DigitButton::spriteNormal)
        .field("spriteSelect", &DigitButton::spriteSelect)
        .field("image", &DigitButton::image);
    // No fields are needed, since the controller gathers its buttons from the hierarchy when it
    // starts.
    engine::defineComponent<DigitButtonController>("DigitButtonController");
    // A pointer to the inherited raycastTarget has the base class's member type, so the cast
    // restates it as a member of NoImageGraphics.
    engine::defineComponent<NoImageGraphics>("NoImageGraphics")
        .field("raycastTarget", static_cast<bool NoImageGraphics::*>(&engine::Graphic::raycastTarget));
    engine::defineComponent<ControlsFade>("ControlsFade")
        .field("fadedAlpha", &ControlsFade::fadedAlpha)
        .field("fadeSeconds", &ControlsFade::fadeSeconds);
    engine::defineComponent<ObjectController>("ObjectController").field("speed", &ObjectController::speed);
}

}  // namespace game

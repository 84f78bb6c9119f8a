#pragma once
// Registration of the touch controls' component types with the data loader.

namespace game {

/// Declares DigitJoystick, DigitButton, DigitButtonController, NoImageGraphics, ControlsFade and
/// ObjectController. Safe to call more than once.
void registerControlsComponents();

}  // namespace game

#pragma once
// The one place where gameplay reads the player's controls. Touch controls (the joystick's virtual
// axes and the on-screen button registry) and the platform's named axes and buttons (keys, pads)
// answer under the same names: the axes "Horizontal" and "Vertical" and the button "Jump".
#include <string>

namespace game {

class InputManager {
public:
    /// DigitalInput's value (a live platform axis first, then the virtual axes); when that is
    /// exactly 0, the platform's axis. -1 to 1.
    static float GetAxis(const std::string& name);
    // The button registry first (when a scene has one); the platform only when it answers false.
    // A registry that does not know the name throws std::out_of_range.
    /// Held: the on-screen button from the frame after its press, or the platform button.
    static bool GetButton(const std::string& name);
    /// Pressed during this frame.
    static bool GetButtonDown(const std::string& name);
    /// An on-screen button answers true whenever it is not held; the platform for a release this frame.
    static bool GetButtonUp(const std::string& name);
};

}  // namespace game

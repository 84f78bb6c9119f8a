#pragma once
// A named value that an on-screen control writes and gameplay reads through DigitalInput.
#include <string>

namespace game {

class VirtualAxis {
public:
    explicit VirtualAxis(std::string name) : Name(std::move(name)) {}

    std::string Name;
    /// Normally -1 to 1; 0 until a control writes it.
    float Value = 0;
};

}  // namespace game

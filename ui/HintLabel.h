#pragma once
// A hint that speaks of the controls the player is using: its key form after keys (and before any
// input on the desktop), its pad form after a pad, its touch form after a touch or a click (and
// before any input on a phone). An empty form shows nothing.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class HintLabel : public engine::Component {
public:
    ENGINE_COMPONENT(HintLabel)
    std::string keys;
    std::string pad;
    std::string touch;

    /// The form for the device in use now.
    static const std::string& For(const std::string& keys, const std::string& pad, const std::string& touch);

    void start() override;
    void update() override;

private:
    engine::Text* _text = nullptr;
};

}  // namespace game

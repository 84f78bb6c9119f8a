#pragma once
// Relays an animation clip's "Complete" event with its text argument to an action taking the text.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game {

class AnimationEventParam : public engine::Component {
public:
    ENGINE_COMPONENT(AnimationEventParam)
    std::function<void(const std::string&)> Action;
    AnimationEventParam() {
        bindMessage("Complete", [this](const std::string& text) { Complete(text); });
    }
    void Complete(const std::string& text) {
        if (Action) Action(text);
    }
};

}  // namespace game

#pragma once
// Relays an animation clip's "Complete" event to an action set by the code that owns the object.
#include <functional>

#include "engine/core/Component.h"

namespace game {

class AnimationEvent : public engine::Component {
public:
    ENGINE_COMPONENT(AnimationEvent)
    std::function<void()> Action;
    AnimationEvent() {
        bindMessage("Complete", [this](const std::string&) { Complete(); });
    }
    void Complete() {
        if (Action) Action();
    }
};

}  // namespace game

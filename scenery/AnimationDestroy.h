#pragma once
// Destroys its object when an animation clip's "Complete" event reaches it (effects that end
// with their animation).
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace game {

class AnimationDestroy : public engine::Component {
public:
    ENGINE_COMPONENT(AnimationDestroy)
    AnimationDestroy() {
        bindMessage("Complete", [this](const std::string&) { Complete(); });
    }
    void Complete() { node().scene()->destroy(&node()); }
};

}  // namespace game

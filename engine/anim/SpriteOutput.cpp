#include "engine/anim/SpriteOutput.h"

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

const std::shared_ptr<Sprite>& FrameRef::sprite() const {
    if (!resolved_) {
        resolved_ = true;
        sprite_ = sprite_output::resolve(sheet, index);
    }
    return sprite_;
}

namespace sprite_output {

// The sprite classes log a missing sheet or index once, naming it.
std::shared_ptr<Sprite> resolve(const std::string& sheet, int index) {
    return Sprite::loadResource(sheet + ":" + std::to_string(index));
}

bool show(Node& node, const FrameRef& frame) {
    // Looked up every time: a renderer may be added or removed while the animator runs. Sprites
    // are loaded only for nodes that draw them.
    auto* renderer = node.getComponent<SpriteRenderer>();
    if (!renderer) return false;
    const auto& sprite = frame.sprite();
    if (!sprite) return false;
    renderer->sprite = sprite;
    return true;
}

}  // namespace sprite_output
}  // namespace engine

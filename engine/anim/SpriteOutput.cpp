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

bool show(Node& node, const FrameRef& frame, SpriteTarget& target) {
    // A renderer added or removed changes the node's components version; one destroyed is passed
    // over from then on, as a fresh look-up would. Sprites are loaded only for nodes that draw them.
    if (target.node != &node || target.componentsVersion != node.componentsVersion() ||
        (target.renderer && target.renderer->isDestroyed())) {
        target.node = &node;
        target.componentsVersion = node.componentsVersion();
        target.renderer = node.getComponent<SpriteRenderer>();
    }
    if (!target.renderer) return false;
    // A frame's sprite never changes once loaded: the same frame on a renderer still showing it
    // would write nothing.
    if (&frame == target.frame && target.renderer->sprite.get() == target.sprite) return true;
    const auto& sprite = frame.sprite();
    if (!sprite) return false;
    if (target.renderer->sprite != sprite) target.renderer->sprite = sprite;
    target.frame = &frame;
    target.sprite = sprite.get();
    return true;
}

}  // namespace sprite_output
}  // namespace engine

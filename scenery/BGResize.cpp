/*
 * Takes the sprite's own size and the view's, and sets one scale for all three axes.
 */
#include "scenery/BGResize.h"

#include <algorithm>
#include <stdexcept>

#include "core/Utils.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void BGResize::start() {
    if (scaleOnStart) ScaleBG();
}

void BGResize::ScaleBG() {
    const auto* renderer = node().getComponent<engine::SpriteRenderer>();
    if (!renderer || !renderer->sprite)
        throw std::runtime_error("BGResize on '" + node().name() + "' has no sprite to scale");
    const engine::Vec2 sprite = renderer->sprite->size();
    // Written as negated tests so that a NaN size is refused along with zero, before the divisions
    // below.
    if (!(sprite.x > 0) || !(sprite.y > 0))
        throw std::runtime_error("BGResize on '" + node().name() + "': its sprite has no area");
    const engine::Vec2 view = Utils::ScreenSize();
    // With a view of 8 by 4.5 and a sprite of 4 by 3, the ratios are 2 and 1.5, so m is 2 and the
    // scale 4.
    const float m = std::max(view.x / sprite.x, view.y / sprite.y);
    node().setLocalScale({2 * m, 2 * m, 2 * m});
}

}  // namespace game

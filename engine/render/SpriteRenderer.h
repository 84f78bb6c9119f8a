#pragma once
// Draws a sprite at its node: placed at the pivot, turned by the world rotation, sized by the
// world scale (a negative x scale mirrors it), tinted by color (alpha included). Hidden while
// disabled or on an inactive node.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Drawable {
public:
    ENGINE_COMPONENT(SpriteRenderer)

    std::shared_ptr<Sprite> sprite;
    /// Multiplies the sprite's pixels; alpha 0.5 draws it half transparent.
    Color color{1, 1, 1, 1};
    /// Light added over the sprite (a hit flash): alpha 1 adds the picture once, up to 3 thrice; 0 none.
    Color glow{0, 0, 0, 0};
    /// Mirror the sprite about its pivot, without touching the transform.
    bool flipX = false;
    bool flipY = false;

    /// The world-space box around the drawn sprite (empty at the node's position without a sprite).
    Rect bounds() const;
    /// bounds() width and height.
    Vec2 size() const {
        Rect b = bounds();
        return {b.w, b.h};
    }

    bool draw(SDL_Renderer* renderer, const ViewTransform& view) override;

private:
    bool drawTinted(SDL_Renderer* renderer, const ViewTransform& view, Color with) const;
    /// The four corners in world space: bottom-left, bottom-right, top-right, top-left.
    void corners(Vec2 out[4]) const;
};

}  // namespace engine

/*
 * Draws a sprite or a flat colour as one quad, worked out in the node's own rectangle and then
 * mapped to canvas space.
 */
#include "engine/ui/Image.h"

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::draw(const UIDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (preserveAspect && sprite && sprite->rect.w > 0 && sprite->rect.h > 0 && r.w > 0 && r.h > 0) {
        float aspect = sprite->rect.w / sprite->rect.h;
        // The rectangle is wider than the sprite, so its height is kept: 200x100 with a 50x50
        // sprite gives w = 100, and x moves by 50 to centre it.
        if (r.w / r.h > aspect) {
            float w = r.h * aspect;
            r.x += (r.w - w) / 2;
            r.w = w;
        } else {
            float h = r.w / aspect;
            r.y += (r.h - h) / 2;
            r.h = h;
        }
    }
    Affine2 m = rt->localToCanvas();
    Vec2 corners[4] = {m.apply({r.x, r.y}), m.apply({r.x, r.y + r.h}), m.apply({r.x + r.w, r.y + r.h}),
                       m.apply({r.x + r.w, r.y})};
    // A sprite without a texture draws nothing; the flat fill is for no sprite at all.
    if (sprite && sprite->texture)
        ctx.quad(sprite->texture.get(), corners, sprite->rect, drawColor());
    else if (!sprite)
        ctx.quad(nullptr, corners, {}, drawColor());
}

void Image::setNativeSize() {
    if (RectTransform* rt = rectTransform(); rt && sprite) rt->setSize({sprite->rect.w, sprite->rect.h});
}

}  // namespace engine

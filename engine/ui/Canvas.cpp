/*
 * Converts between screen pixels (origin top-left, y down) and canvas units (origin at the centre,
 * y up), working out scale and size afresh from UISystem on each call.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Node.h"
#include "engine/ui/UISystem.h"

namespace engine {

float Canvas::scale() const { return UISystem::canvasScale(); }

Vec2 Canvas::size() const { return {UISystem::screenSize().x / scale(), kReferenceHeight}; }

Rect Canvas::rect() const {
    Vec2 s = size();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

// At 1280x720 the scale is 2/3, so pixel (0, 0) becomes (-960, 540).
Vec2 Canvas::screenToCanvas(Vec2 screen) const {
    float k = scale();
    Vec2 s = size();
    return {screen.x / k - s.x / 2, s.y / 2 - screen.y / k};
}

Vec2 Canvas::canvasToScreen(Vec2 p) const { return canvasToScreenTransform().apply(p); }

Affine2 Canvas::canvasToScreenTransform() const {
    float k = scale();
    Vec2 s = size();
    Affine2 m;
    m.a = k;
    m.d = -k;
    m.tx = s.x / 2 * k;
    m.ty = s.y / 2 * k;
    return m;
}

}  // namespace engine

#pragma once
// A screen-space canvas: the root of a user-interface tree, drawn over the world. Its units are
// those of a 1920x1080 reference screen scaled with the window's height, so a taller or shorter
// window shows the same layout bigger or smaller and a wider one shows more canvas width.
// Canvas space: the canvas node's own space, origin at the screen centre, y upwards.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/ui/UISystem.h"

namespace engine {

struct Affine2;

class Canvas : public Component {
public:
    ENGINE_COMPONENT(Canvas)
    static constexpr float kReferenceWidth = UISystem::kReferenceWidth, kReferenceHeight = UISystem::kReferenceHeight;

    /// Canvases with a higher order draw later (on top) and take pointers first.
    int sortOrder = 0;

    /// Screen pixels per canvas unit: screen height / 1080.
    float scale() const;
    /// The canvas in its units: (screen width / scale, 1080).
    Vec2 size() const;
    /// The canvas rectangle in canvas space (centred on the origin).
    Rect rect() const;
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvasPoint) const;
    /// Canvas space to screen pixels as an affine map.
    Affine2 canvasToScreenTransform() const;
};

}  // namespace engine

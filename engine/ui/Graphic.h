#pragma once
// The base of everything a canvas draws and of everything that pointers can hit: a tint colour and
// whether it takes pointers. It needs a RectTransform on its node; without one it neither draws
// nor takes pointers.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

struct SDL_Renderer;

namespace engine {

class Canvas;
class RectTransform;
class Texture;

/// Where and how a canvas is being drawn.
struct UIDrawContext {
    SDL_Renderer* renderer = nullptr;
    const Canvas* canvas = nullptr;
    float scale = 1;  ///< screen pixels per canvas unit
    /// A textured quad: corners in canvas space (lower-left, upper-left, upper-right, lower-right),
    /// the texture's pixel rectangle (origin top-left), a tint. No texture draws a flat colour.
    void quad(Texture* texture, const Vec2 corners[4], Rect sourcePixels, Color tint) const;
    /// Same, corners in screen pixels.
    void quadScreen(Texture* texture, const Vec2 corners[4], Rect sourcePixels, Color tint) const;
};

class Graphic : public Component {
public:
    Color color = Color::white();
    /// Takes pointers (an image used as decoration can let them through).
    bool raycastTarget = true;
    /// Multiplies the colour; a Button sets it to show its pressed and disabled states.
    Color stateTint = Color::white();

    RectTransform* rectTransform() const;
    /// Draws into the canvas; called in draw order (later siblings and children on top).
    virtual void draw(const UIDrawContext& /*ctx*/) {}
    /// Whether a canvas-space point hits this graphic.
    virtual bool hit(Vec2 canvasPoint) const;
    /// The colour to draw with: colour times state tint.
    Color drawColor() const;
};

}  // namespace engine

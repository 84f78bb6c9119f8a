/*
 * Holds the hit test and tinting shared by all graphics, and the quad drawing they use. Corners in
 * canvas space go through quad, which maps them to pixels and passes them to quadScreen. That
 * draws either two flat triangles or, with a texture, one rotated and possibly flipped copy.
 */
#include "engine/ui/Graphic.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
// Adding 0.5 rounds to nearest: 0.5 becomes 128, and 1 stays 255.
Uint8 channel(float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); }
}  // namespace

RectTransform* Graphic::rectTransform() const { return node().getComponent<RectTransform>(); }

bool Graphic::hit(Vec2 canvasPoint) const {
    RectTransform* r = rectTransform();
    return r && r->containsCanvasPoint(canvasPoint);
}

Color Graphic::drawColor() const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
}

void UIDrawContext::quad(Texture* texture, const Vec2 corners[4], Rect src, Color tint) const {
    Affine2 m = canvas->canvasToScreenTransform();
    Vec2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = m.apply(corners[i]);
    quadScreen(texture, screen, src, tint);
}

void UIDrawContext::quadScreen(Texture* texture, const Vec2 corners[4], Rect src, Color tint) const {
    if (!renderer || tint.a <= 0) return;
    SDL_Color c{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)};
    if (!texture) {
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, c, {0, 0}};
        // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must go
        // round the outline in order.
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
        return;
    }
    SDL_Texture* sdl = UISystem::sdlTexture(*texture, renderer);
    if (!sdl) return;
    // A rotated (possibly mirrored) rectangle as a copy: the software renderer's textured triangles
    // smear small textures, its copies sample exact texels.
    Vec2 bl = corners[0], tl = corners[1], tr = corners[2];
    Vec2 across = tr - tl, down = bl - tl;  // screen y grows downwards
    // The cross product gives the winding. Upright, across (100, 0) and down (0, 50) give 5000.
    // Flipped left to right, across is (-100, 0) and the result -5000: the edge is turned back,
    // the angle is 0 and the horizontal flip does the rest. Flipped top to bottom, the angle is
    // 180 degrees plus that same flip.
    bool mirrored = across.x * down.y - across.y * down.x < 0;
    Vec2 edge = mirrored ? -across : across;
    float w = across.length(), h = down.length();
    if (w <= 0 || h <= 0) return;
    // The midpoint of a diagonal is the centre at any rotation, and SDL turns the copy about the
    // centre of dst when no pivot is given.
    Vec2 centre = (bl + tr) * 0.5f;
    double angle = std::atan2(edge.y, edge.x) * 57.29577951308232;
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    SDL_Rect source{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                    static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
    SDL_SetTextureColorMod(sdl, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(sdl, c.a);
    SDL_RenderCopyExF(renderer, sdl, &source, &dst, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    // The texture is shared with the world's sprites: leave it untinted.
    SDL_SetTextureColorMod(sdl, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdl, 255);
}

}  // namespace engine

#include "engine/render/SpriteRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
Uint8 channel(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

/// Narrows an upright copy to the whole texels that reach the visible [0, size) of one axis.
void clipAxis(int& srcStart, int& srcLength, float& dstStart, float& dstLength, bool flipped, float size) {
    if (srcLength <= 0 || dstLength <= 0) return;
    const float perTexel = dstLength / float(srcLength);
    const int first = std::max(0, int(std::floor((0 - dstStart) / perTexel)));
    const int last = std::min(srcLength, int(std::ceil((size - dstStart) / perTexel)));
    if (last <= first) return;  // nothing shows; the caller's cull has already caught that
    srcStart += flipped ? srcLength - last : first;
    srcLength = last - first;
    dstStart += float(first) * perTexel;
    dstLength = float(last - first) * perTexel;
}

void clipToOutput(SDL_Rect& src, SDL_FRect& dst, int flip, float width, float height) {
    clipAxis(src.x, src.w, dst.x, dst.w, (flip & SDL_FLIP_HORIZONTAL) != 0, width);
    clipAxis(src.y, src.h, dst.y, dst.h, (flip & SDL_FLIP_VERTICAL) != 0, height);
}

struct Span {
    int src, srcLength;
    float dst, dstLength;  // whole pixels
};

/// One axis of an upright, unmirrored copy cut into at most three pieces inside [0, size): the
/// whole texels that show, and apart from them each texel an edge of the output cuts through,
/// as a strip of its one colour. Pixel edges are rounded once per texel boundary, so the pieces
/// meet without a seam. Returns how many pieces there are.
int cutAxis(int srcStart, int srcLength, float dstStart, float dstLength, float size, Span out[3]) {
    if (srcLength <= 0 || dstLength <= 0) return 0;
    const float perTexel = dstLength / float(srcLength);
    auto edge = [&](int texel) { return std::clamp(std::round(dstStart + float(texel) * perTexel), 0.0f, size); };
    const int first = std::max(0, int(std::floor((0 - dstStart) / perTexel)));
    const int last = std::min(srcLength, int(std::ceil((size - dstStart) / perTexel)));
    int count = 0;
    auto add = [&](int texel, int texels) {
        const float from = edge(texel), to = edge(texel + texels);
        if (to > from) out[count++] = {srcStart + texel, texels, from, to - from};
    };
    if (last <= first) return 0;
    const bool cutBefore = std::round(dstStart + float(first) * perTexel) < 0;
    const bool cutAfter = std::round(dstStart + float(last) * perTexel) > size && last - 1 > first;
    const int wholeFrom = cutBefore ? first + 1 : first, wholeTo = cutAfter ? last - 1 : last;
    if (cutBefore) add(first, 1);
    if (wholeTo > wholeFrom) add(wholeFrom, wholeTo - wholeFrom);
    if (cutAfter) add(last - 1, 1);
    return count;
}

/// An upright, unmirrored copy reaching past the output, drawn as the pieces that lie inside it:
/// SDL's software renderer would scale the whole of it into a temporary picture first (the sky
/// is a handful of texels stretched past the view's top and bottom).
int copyInside(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, float width,
               float height) {
    Span columns[3], rows[3];
    const int across = cutAxis(src.x, src.w, dst.x, dst.w, width, columns);
    const int down = cutAxis(src.y, src.h, dst.y, dst.h, height, rows);
    int rc = 0;
    for (int i = 0; i < down; ++i)
        for (int j = 0; j < across; ++j) {
            const SDL_Rect from{columns[j].src, rows[i].src, columns[j].srcLength, rows[i].srcLength};
            const SDL_FRect to{columns[j].dst, rows[i].dst, columns[j].dstLength, rows[i].dstLength};
            rc |= SDL_RenderCopyF(renderer, texture, &from, &to);
        }
    return rc;
}
}  // namespace

void SpriteRenderer::corners(Vec2 out[4]) const {
    Rect r = sprite->localBounds();
    float x0 = r.x, x1 = r.x + r.w, y0 = r.y, y1 = r.y + r.h;
    // Flipping mirrors about the pivot, which is the node's origin.
    if (flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    Affine2 m = node().localToWorld();
    out[0] = m.apply({x0, y0});
    out[1] = m.apply({x1, y0});
    out[2] = m.apply({x1, y1});
    out[3] = m.apply({x0, y1});
}

Rect SpriteRenderer::bounds() const {
    if (!sprite) {
        Vec2 p = node().position().xy();
        return {p.x, p.y, 0, 0};
    }
    Vec2 c[4];
    corners(c);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x);
        maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool SpriteRenderer::draw(SDL_Renderer* renderer, const ViewTransform& view) {
    if (!sprite || !sprite->texture || color.a <= 0) return false;
    SDL_Texture* texture = sprite->texture->sdlTexture();
    if (!texture) return false;
    if (!drawTinted(renderer, view, color)) return false;
    if (glow.a <= 0) return true;
    // The glow is the same picture added on top, once per whole unit of its alpha (at most three):
    // its lit pixels brighten towards white, its transparent ones stay clear.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    bool ok = true;
    for (int pass = 0; pass < 3 && glow.a > static_cast<float>(pass); ++pass) {
        const float k = std::min(1.0f, glow.a - static_cast<float>(pass));
        ok = drawTinted(renderer, view, {glow.r * k, glow.g * k, glow.b * k, color.a}) && ok;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return ok;
}

bool SpriteRenderer::drawTinted(SDL_Renderer* renderer, const ViewTransform& view, Color with) const {
    SDL_Texture* texture = sprite->texture->sdlTexture();
    const Rect& r = sprite->rect;
    const Affine2 m = node().localToWorld();
    const float lenX = std::sqrt(m.a * m.a + m.b * m.b), lenY = std::sqrt(m.c * m.c + m.d * m.d);
    if (lenX <= 0 || lenY <= 0) return false;
    SDL_Color tint{channel(with.r), channel(with.g), channel(with.b), channel(with.a)};

    // Without shear the pose is a turn, a scale and a mirror: SDL's own rectangle copy draws that
    // exactly on every backend. Sheared poses (a turned child of an unevenly scaled parent) go
    // through triangles instead.
    if (std::abs(m.a * m.c + m.b * m.d) <= 1e-4f * lenX * lenY) {
        const float mirror = (m.a * m.d - m.b * m.c) < 0 ? -1.0f : 1.0f;
        const float gx = flipX ? -1.0f : 1.0f, gy = (flipY ? -1.0f : 1.0f) * mirror;
        // The sprite rectangle in the turned frame, pivot at the origin, y up.
        Rect b = sprite->localBounds();
        float ax = b.x * lenX * gx, bx = (b.x + b.w) * lenX * gx;
        float ay = b.y * lenY * gy, by = (b.y + b.h) * lenY * gy;
        float x0 = std::min(ax, bx), x1 = std::max(ax, bx), y0 = std::min(ay, by), y1 = std::max(ay, by);
        Vec2 origin = view.toPixel({m.tx, m.ty});
        const float k = view.pixelsPerUnit;
        SDL_FRect dst{origin.x + x0 * k, origin.y - y1 * k, (x1 - x0) * k, (y1 - y0) * k};
        SDL_FPoint center{-x0 * k, y1 * k};
        SDL_Rect src{int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.w)), int(std::lround(r.h))};
        int flip = (gx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (gy < 0 ? SDL_FLIP_VERTICAL : 0);
        // The world turns anticlockwise; SDL's angle turns clockwise on screen.
        double degrees = -std::atan2(m.b, m.a) * double(kRadToDeg);
        // Off the output: nothing to draw. A turned sprite stays within its diagonal of its origin.
        const float reach = degrees != 0 ? std::hypot(std::max(-x0, x1), std::max(-y0, y1)) * k : 0;
        const float left = degrees != 0 ? origin.x - reach : dst.x,
                    right = degrees != 0 ? origin.x + reach : dst.x + dst.w;
        const float top = degrees != 0 ? origin.y - reach : dst.y,
                    bottom = degrees != 0 ? origin.y + reach : dst.y + dst.h;
        if (right <= 0 || bottom <= 0 || left >= view.width || top >= view.height) return false;
        // SDL's software renderer first scales a copy that reaches past the output into a picture
        // of its whole size: an upright one is cut down to the texels that show (the sky is
        // twenty times the view).
        const bool pastOutput = dst.x < 0 || dst.y < 0 || dst.x + dst.w > view.width || dst.y + dst.h > view.height;
        const bool inPieces = pastOutput && degrees == 0 && flip == 0;
        if (pastOutput && degrees == 0 && !inPieces) clipToOutput(src, dst, flip, view.width, view.height);
        // An opaque picture (a sky) is copied, not blended: the same pixels for much less work.
        // A glow pass adds instead, and stays so.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture, &mode);
        const bool copy = tint.a == 255 && mode == SDL_BLENDMODE_BLEND && sprite->opaque();
        SDL_Texture* from = copy ? sprite->texture->sdlOpaqueTexture() : texture;
        if (!from) return false;
        SDL_SetTextureColorMod(from, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(from, tint.a);
        if (copy && from == texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        int rc = inPieces ? copyInside(renderer, from, src, dst, view.width, view.height)
                          : SDL_RenderCopyExF(renderer, from, &src, &dst, degrees, &center, SDL_RendererFlip(flip));
        if (copy && from == texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(from, 255, 255, 255);
        SDL_SetTextureAlphaMod(from, 255);
        return rc == 0;
    }

    Vec2 c[4];
    corners(c);
    const float tw = float(sprite->texture->width()), th = float(sprite->texture->height());
    // SDL texture coordinates run top-down like the sheet's rectangles.
    float u0 = r.x / tw, u1 = (r.x + r.w) / tw, vTop = r.y / th, vBottom = (r.y + r.h) / th;
    const SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    SDL_Vertex v[4];
    bool left = true, right = true, above = true, below = true;
    for (int i = 0; i < 4; ++i) {
        Vec2 p = view.toPixel(c[i]);
        v[i] = SDL_Vertex{{p.x, p.y}, tint, uv[i]};
        left = left && p.x <= 0;
        right = right && p.x >= view.width;
        above = above && p.y <= 0;
        below = below && p.y >= view.height;
    }
    if (left || right || above || below) return false;
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    return SDL_RenderGeometry(renderer, texture, v, 4, indices, 6) == 0;
}

}  // namespace engine

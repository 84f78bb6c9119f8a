#include "engine/render/MeshRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

// Design: most meshes are tile maps, whose quads stand upright on screen with texture
// coordinates that run along the axes. Such a quad is drawn as rectangle copies (cut where the
// repeating texture starts over), which SDL does exactly and, in its software renderer, many
// times faster than filling two triangles. Everything else goes through triangles as before.
// Quads and triangles outside the output are skipped.

namespace engine {
namespace {
Uint8 channel(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

constexpr float kPixelTolerance = 0.01f;
constexpr float kUvTolerance = 1e-5f;
constexpr int kMaxRepeatsPerQuad = 16;  // more cuts than this go the triangle way

bool near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }
int texelFloor(float x) { return int(std::floor(x + 1e-3f)); }
int texelCeil(float x) { return int(std::ceil(x - 1e-3f)); }

/// Cuts [from, to] of a repeating coordinate where it crosses whole numbers; each piece is given
/// as fractions of the span (t0, t1) and the texture range it covers (within one repeat).
struct Span {
    float t0, t1, lo, hi;
};
bool cutSpan(float from, float to, Span* out, int& count) {
    count = 0;
    const float lo = std::min(from, to), hi = std::max(from, to);
    if (hi - lo <= 0) return false;
    float at = lo;
    while (at < hi - kUvTolerance) {
        if (count == kMaxRepeatsPerQuad) return false;
        const float repeat = std::floor(at + kUvTolerance);
        const float end = std::min(hi, repeat + 1);
        float t0 = (at - from) / (to - from), t1 = (end - from) / (to - from);
        out[count++] = {std::min(t0, t1), std::max(t0, t1), at - repeat, end - repeat};
        at = end;
    }
    return count > 0;
}
}  // namespace

MeshRenderer::MeshRenderer() : material(Material::create()) {}

bool MeshRenderer::drawQuadAsRects(SDL_Renderer* renderer, SDL_Texture* texture, const WrapVertex* corner[4],
                                   const ViewTransform& view, int textureWidth, int textureHeight, bool& drawn) {
    float minX = corner[0]->pos.x, maxX = minX, minY = corner[0]->pos.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corner[i]->pos.x);
        maxX = std::max(maxX, corner[i]->pos.x);
        minY = std::min(minY, corner[i]->pos.y);
        maxY = std::max(maxY, corner[i]->pos.y);
    }
    if (maxX - minX < kPixelTolerance || maxY - minY < kPixelTolerance) return false;
    // Each corner on its own corner of the box, u following x only and v following y only.
    int seen = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = corner[i]->pos;
        const bool left = near(p.x, minX, kPixelTolerance), right = near(p.x, maxX, kPixelTolerance);
        const bool top = near(p.y, minY, kPixelTolerance), bottom = near(p.y, maxY, kPixelTolerance);
        if (left == right || top == bottom) return false;
        const int bit = (left ? 1 : 2) * (top ? 1 : 4);
        if (seen & bit) return false;
        seen |= bit;
    }
    // Corners sharing a side share that side's texture coordinate.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            const Vec2 a = corner[i]->pos, b = corner[j]->pos;
            if (near(a.x, b.x, kPixelTolerance) && !near(corner[i]->uv.x, corner[j]->uv.x, kUvTolerance)) return false;
            if (near(a.y, b.y, kPixelTolerance) && !near(corner[i]->uv.y, corner[j]->uv.y, kUvTolerance)) return false;
        }
    float uLeft = 0, uRight = 0, vTop = 0, vBottom = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = corner[i]->pos;
        if (near(p.x, minX, kPixelTolerance))
            uLeft = corner[i]->uv.x;
        else
            uRight = corner[i]->uv.x;
        if (near(p.y, minY, kPixelTolerance))
            vTop = corner[i]->uv.y;
        else
            vBottom = corner[i]->uv.y;
    }
    drawn = false;
    if (maxX <= 0 || maxY <= 0 || minX >= view.width || minY >= view.height) return true;  // off screen

    Span columns[kMaxRepeatsPerQuad], rows[kMaxRepeatsPerQuad];
    int columnCount = 0, rowCount = 0;
    // Texture rows run down from the top, the mesh's v up from the bottom: row = 1 - v.
    if (!cutSpan(uLeft, uRight, columns, columnCount) || !cutSpan(1 - vTop, 1 - vBottom, rows, rowCount)) return false;
    const int flip = (uRight < uLeft ? SDL_FLIP_HORIZONTAL : 0) | (vBottom > vTop ? SDL_FLIP_VERTICAL : 0);
    const float w = maxX - minX, h = maxY - minY;
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c) {
            const Span& cs = columns[c];
            const Span& rs = rows[r];
            // Whole texels: every texel the piece touches, at least one.
            SDL_Rect src{texelFloor(cs.lo * float(textureWidth)), texelFloor(rs.lo * float(textureHeight)), 0, 0};
            src.w = std::max(1, texelCeil(cs.hi * float(textureWidth)) - src.x);
            src.h = std::max(1, texelCeil(rs.hi * float(textureHeight)) - src.y);
            // Edges are rounded on their own, so neighbouring quads meet without a gap or overlap.
            const int x0 = int(std::lround(minX + cs.t0 * w)), x1 = int(std::lround(minX + cs.t1 * w));
            const int y0 = int(std::lround(minY + rs.t0 * h)), y1 = int(std::lround(minY + rs.t1 * h));
            if (x1 <= x0 || y1 <= y0) continue;
            SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
            const int rc = flip ? SDL_RenderCopyEx(renderer, texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip))
                                : SDL_RenderCopy(renderer, texture, &src, &dst);
            drawn = drawn || rc == 0;
        }
    return true;
}

void MeshRenderer::visibleQuadRanges(const ViewTransform& view,
                                     std::vector<std::pair<std::size_t, std::size_t>>& out) const {
    out.clear();
    const Mesh& m = *mesh;
    const MeshChunks& ch = m.chunks;
    if (!ch.fits(m.quads.size()) || m.gridX.size() < 2 || m.gridY.size() < 2) {
        out.emplace_back(0, m.quads.size());
        return;
    }
    // The output's corners in the mesh's own units, and the box round them.
    const Affine2 toLocal = node().worldToLocal();
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    const Vec2 pixels[4] = {{0, 0}, {view.width, 0}, {0, view.height}, {view.width, view.height}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = toLocal.apply(view.toWorld(pixels[i]));
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            out.emplace_back(0, m.quads.size());
            return;
        }
        minX = i ? std::min(minX, p.x) : p.x;
        maxX = i ? std::max(maxX, p.x) : p.x;
        minY = i ? std::min(minY, p.y) : p.y;
        maxY = i ? std::max(maxY, p.y) : p.y;
    }
    // Cells the box touches, one more on every side: a quad's edges are rounded to whole pixels,
    // and the quads themselves are still checked one by one.
    const auto& gx = m.gridX;
    const auto& gy = m.gridY;  // top to bottom: falling
    const long cells = long(gx.size()) - 1, cellRows = long(gy.size()) - 1;
    long c0 = long(std::upper_bound(gx.begin(), gx.end(), minX) - gx.begin()) - 2;
    long c1 = long(std::lower_bound(gx.begin(), gx.end(), maxX) - gx.begin()) + 1;
    long r0 = long(std::upper_bound(gy.begin(), gy.end(), maxY, std::greater<float>()) - gy.begin()) - 2;
    long r1 = long(std::lower_bound(gy.begin(), gy.end(), minY, std::greater<float>()) - gy.begin()) + 1;
    c0 = std::max(c0, 0L);
    r0 = std::max(r0, 0L);
    c1 = std::min(c1, cells);
    r1 = std::min(r1, cellRows);
    if (c1 <= c0 || r1 <= r0) return;
    const std::size_t i0 = std::size_t(c0) / ch.columns,
                      i1 = std::min<std::size_t>((std::size_t(c1) - 1) / ch.columns, ch.across - 1);
    const std::size_t j0 = std::size_t(r0) / ch.rows,
                      j1 = std::min<std::size_t>((std::size_t(r1) - 1) / ch.rows, ch.down - 1);
    for (std::size_t i = i0; i <= i1; ++i) {
        // The chunks of one chunk column lie one after the other: one range for all of them.
        const std::size_t first = ch.start[i * ch.down + j0], end = ch.start[i * ch.down + j1 + 1];
        if (end <= first) continue;
        if (!out.empty() && out.back().second == first)
            out.back().second = end;
        else
            out.emplace_back(first, end);
    }
}

bool MeshRenderer::draw(SDL_Renderer* renderer, const ViewTransform& view) {
    if (!mesh || !material || !material->mainTexture || material->color.a <= 0) return false;
    const Mesh& m = *mesh;
    const bool hasTriangles = m.triangles.size() >= 3 && m.uv.size() >= m.vertices.size();
    if (!hasTriangles && m.quads.empty()) return false;
    SDL_Texture* texture = material->mainTexture->sdlTexture();
    if (!texture) return false;

    const Affine2 world = node().localToWorld();
    const Vec2 scale = material->textureScale, offset = material->textureOffset;
    const int count = int(m.vertices.size());
    const int textureWidth = material->mainTexture->width(), textureHeight = material->mainTexture->height();
    const Color& c = material->color;
    SDL_Color tint{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);

    pieces_.clear();
    pieceIndices_.clear();
    bool drewRects = false;
    auto at = [&](Vec2 p, Vec2 uv) {
        return WrapVertex{view.toPixel(world.apply(p)), {uv.x * scale.x + offset.x, uv.y * scale.y + offset.y}};
    };
    auto corner = [&](int i) { return at(m.vertices[size_t(i)].xy(), m.uv[size_t(i)]); };
    auto offScreen = [&](const WrapVertex& a, const WrapVertex& b, const WrapVertex& d) {
        return (a.pos.x < 0 && b.pos.x < 0 && d.pos.x < 0) || (a.pos.y < 0 && b.pos.y < 0 && d.pos.y < 0) ||
               (a.pos.x > view.width && b.pos.x > view.width && d.pos.x > view.width) ||
               (a.pos.y > view.height && b.pos.y > view.height && d.pos.y > view.height);
    };
    auto addTriangle = [&](const WrapVertex& a, const WrapVertex& b, const WrapVertex& d) {
        if (!offScreen(a, b, d)) appendWrappedTriangle(a, b, d, pieces_, pieceIndices_);
    };
    // Quads as rectangles; one that does not come out upright on screen (a turned map) as its two
    // triangles, the same pair a triangle mesh of it would hold.
    const std::size_t columns = m.gridX.empty() ? 0 : m.gridX.size() - 1,
                      rows = m.gridY.empty() ? 0 : m.gridY.size() - 1;
    visibleQuadRanges(view, ranges_);
    for (const auto& [first, end] : ranges_) {
        for (std::size_t qi = first; qi < end; ++qi) {
            const MeshQuad& q = m.quads[qi];
            if (q.corners >= m.quadCorners.size() || q.column >= columns || q.row >= rows) continue;
            const std::array<Vec2, 4>& uv = m.quadCorners[q.corners];
            const float left = m.gridX[q.column], right = m.gridX[q.column + 1];
            const float top = m.gridY[q.row], bottom = m.gridY[q.row + 1];
            const WrapVertex bl = at({left, bottom}, uv[0]), tl = at({left, top}, uv[1]);
            const WrapVertex br = at({right, bottom}, uv[2]), tr = at({right, top}, uv[3]);
            const bool diagonal =
                !near(bl.pos.x, tr.pos.x, kPixelTolerance) && !near(bl.pos.y, tr.pos.y, kPixelTolerance);
            const WrapVertex* quad[4] = {&bl, &br, &tl, &tr};
            bool drawn = false;
            if (diagonal && drawQuadAsRects(renderer, texture, quad, view, textureWidth, textureHeight, drawn)) {
                drewRects = drewRects || drawn;
                continue;
            }
            addTriangle(bl, br, tl);
            addTriangle(br, tr, tl);
        }
    }
    auto valid = [&](int i) { return i >= 0 && i < count; };
    const size_t n = hasTriangles ? m.triangles.size() - m.triangles.size() % 3 : 0;
    for (size_t t = 0; t < n; t += 3) {
        const int ia = m.triangles[t], ib = m.triangles[t + 1], ic = m.triangles[t + 2];
        if (!valid(ia) || !valid(ib) || !valid(ic)) continue;
        const WrapVertex a = corner(ia), b = corner(ib), d = corner(ic);
        // Two triangles sharing a diagonal make a quad: try it as rectangles first.
        if (t + 5 < n) {
            const int next[3] = {m.triangles[t + 3], m.triangles[t + 4], m.triangles[t + 5]};
            int extra = -1, shared = 0;
            for (int k : next) {
                if (k == ia || k == ib || k == ic)
                    ++shared;
                else
                    extra = k;
            }
            if (shared == 2 && valid(extra)) {
                const WrapVertex e = corner(extra);
                // The corner of the first triangle the second one lacks is opposite the extra one.
                int lone = ia;
                for (int k : {ia, ib, ic})
                    if (k != next[0] && k != next[1] && k != next[2]) lone = k;
                const WrapVertex& opposite = lone == ia ? a : lone == ib ? b : d;
                const bool diagonal =
                    !near(opposite.pos.x, e.pos.x, kPixelTolerance) && !near(opposite.pos.y, e.pos.y, kPixelTolerance);
                const WrapVertex* quad[4] = {&a, &b, &d, &e};
                bool drawn = false;
                if (diagonal && drawQuadAsRects(renderer, texture, quad, view, textureWidth, textureHeight, drawn)) {
                    drewRects = drewRects || drawn;
                    t += 3;
                    continue;
                }
            }
        }
        addTriangle(a, b, d);
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    if (pieceIndices_.empty()) return drewRects;

    static std::vector<SDL_Vertex> vertices;  // shared scratch: drawing runs on one thread
    vertices.clear();
    // SDL's v runs down from the texture's top; the mesh's runs up from its bottom.
    for (const WrapVertex& w : pieces_) vertices.push_back({{w.pos.x, w.pos.y}, tint, {w.uv.x, 1.0f - w.uv.y}});
    const bool drewTriangles = SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()),
                                                  pieceIndices_.data(), int(pieceIndices_.size())) == 0;
    return drewRects || drewTriangles;
}

}  // namespace engine

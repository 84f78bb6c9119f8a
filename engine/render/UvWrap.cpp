/*
 * Cuts a textured triangle along the whole-number grid of its uv and appends each piece with its
 * uv shifted into [0, 1]. The smallest and largest uv give the range of cells; each cell clips the
 * original triangle against its four sides in turn, and what remains is added as a fan of
 * triangles.
 */
#include "engine/render/UvWrap.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kEdge = 1e-5f;  // coordinates this close to a whole number count as on it

WrapVertex mix(const WrapVertex& p, const WrapVertex& q, float t) {
    return {p.pos + (q.pos - p.pos) * t, p.uv + (q.uv - p.uv) * t};
}

// Keeps the part of the polygon where sign * (uv[axis] - limit) >= 0.
int clip(const WrapVertex* in, int n, WrapVertex* out, int axis, float limit, float sign) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const WrapVertex& p = in[i];
        const WrapVertex& q = in[(i + 1) % n];
        float dp = sign * ((axis ? p.uv.y : p.uv.x) - limit);
        float dq = sign * ((axis ? q.uv.y : q.uv.x) - limit);
        if (dp >= 0) out[m++] = p;
        // The edge crosses the limit, so a corner is put there: dp 0.5 and dq -1.5 give t = 0.25.
        // As one side is negative and the other not, the divisor cannot be zero.
        if ((dp >= 0) != (dq >= 0)) out[m++] = mix(p, q, dp / (dp - dq));
    }
    return m;
}

Vec2 clamp01(Vec2 uv) { return {std::clamp(uv.x, 0.0f, 1.0f), std::clamp(uv.y, 0.0f, 1.0f)}; }

void appendPolygon(const WrapVertex* poly, int n, Vec2 shift, std::vector<WrapVertex>& vertices,
                   std::vector<int>& indices) {
    int base = int(vertices.size());
    for (int i = 0; i < n; ++i) vertices.push_back({poly[i].pos, clamp01(poly[i].uv - shift)});
    // A fan from the first corner works because a clipped triangle stays convex; five corners give
    // three triangles.
    for (int i = 1; i + 1 < n; ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
}
}  // namespace

void appendWrappedTriangle(const WrapVertex& a, const WrapVertex& b, const WrapVertex& c,
                           std::vector<WrapVertex>& vertices, std::vector<int>& indices, int maxRepeats) {
    float minU = std::min({a.uv.x, b.uv.x, c.uv.x}), maxU = std::max({a.uv.x, b.uv.x, c.uv.x});
    float minV = std::min({a.uv.y, b.uv.y, c.uv.y}), maxV = std::max({a.uv.y, b.uv.y, c.uv.y});
    // A range ending on a whole number leaves out the next cell: u from 0.5 to 1.5 gives cells 0
    // and 1, u from 0 to 1 just cell 0. The max keeps a flat range, such as 2 to 2, at one cell.
    int i0 = int(std::floor(minU + kEdge)), i1 = std::max(i0, int(std::ceil(maxU - kEdge)) - 1);
    int j0 = int(std::floor(minV + kEdge)), j1 = std::max(j0, int(std::ceil(maxV - kEdge)) - 1);
    const WrapVertex tri[3] = {a, b, c};
    if ((i0 == i1 && j0 == j1) || i1 - i0 >= maxRepeats || j1 - j0 >= maxRepeats) {
        appendPolygon(tri, 3, {float(i0), float(j0)}, vertices, indices);
        return;
    }
    // A triangle clipped by four lines has at most 7 corners.
    WrapVertex bufA[8], bufB[8];
    for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
            // The buffers alternate because clip cannot write over its input; the fourth cut ends
            // in bufB.
            int n = clip(tri, 3, bufA, 0, float(i), 1);
            n = clip(bufA, n, bufB, 0, float(i + 1), -1);
            n = clip(bufB, n, bufA, 1, float(j), 1);
            n = clip(bufA, n, bufB, 1, float(j + 1), -1);
            if (n >= 3) appendPolygon(bufB, n, {float(i), float(j)}, vertices, indices);
        }
    }
}

}  // namespace engine

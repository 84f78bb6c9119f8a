/*
 * Turns a list of corner points into convex pieces for the physics world. buildShapes shifts the
 * corners by the offset, puts them in counter-clockwise order and passes a small convex outline on
 * whole. Anything else goes to triangulate, which relies on that order. The results are plain
 * points; fixtures are made from them elsewhere.
 */
#include "engine/physics/PolygonCollider.h"

#include <algorithm>

namespace engine {
namespace {

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so a corner touching a
// candidate ear blocks it.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

/// Ear clipping of a counter-clockwise simple polygon into triangles.
void triangulate(const std::vector<Vec2>& p, std::vector<ColliderShape>& out) {
    // Holds indices into p, so corners are told apart by index even where two coincide. At least
    // three points are required; n of them give at most n - 2 triangles.
    std::vector<size_t> ring(p.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    auto emit = [&](Vec2 a, Vec2 b, Vec2 c) {
        ColliderShape s;
        s.points = {a, b, c};
        out.push_back(std::move(s));
    };
    while (ring.size() > 3) {
        const size_t m = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            const Vec2 a = p[ring[(i + m - 1) % m]], b = p[ring[i]], c = p[ring[(i + 1) % m]];
            if (cross(b - a, c - b) <= 1e-9f) continue;  // reflex or flat corner
            bool empty = true;
            for (size_t j = 0; j < m && empty; ++j) {
                const size_t k = ring[j];
                if (k == ring[(i + m - 1) % m] || k == ring[i] || k == ring[(i + 1) % m]) continue;
                empty = !insideTriangle(p[k], a, b, c);
            }
            if (!empty) continue;
            emit(a, b, c);
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) return;  // self-intersecting outline: keep what was cut so far
    }
    emit(p[ring[0]], p[ring[1]], p[ring[2]]);
}

}  // namespace

PolygonCollider::PolygonCollider() : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider::setPoints(std::vector<Vec2> points) {
    if (points == points_) return;
    points_ = std::move(points);
    outlineChanged();
}

void PolygonCollider::buildShapes(std::vector<ColliderShape>& out) const {
    if (points_.size() < 3) return;
    std::vector<Vec2> p;
    for (Vec2 q : points_) p.push_back(q + offset());
    // Twice the signed area: the default unit square sums to 2 and keeps its order, while a
    // negative sum means clockwise.
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) area += cross(p[i], p[(i + 1) % p.size()]);
    if (area < 0) std::reverse(p.begin(), p.end());
    bool convex = true;
    for (size_t i = 0; i < p.size() && convex; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        // The small negative tolerance lets corners on a straight edge pass as convex.
        convex = cross(b - a, c - b) >= -1e-9f;
    }
    if (convex && p.size() <= 8) {
        ColliderShape s;
        s.points = std::move(p);
        out.push_back(std::move(s));
        return;
    }
    triangulate(p, out);
}

}  // namespace engine

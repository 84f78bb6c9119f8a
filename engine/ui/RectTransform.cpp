/*
 * Turns anchors, sizeDelta, pivot and anchored position into a rectangle and a node position, and
 * maps screen and canvas points into that rectangle. Sizes are computed on demand by asking the
 * parent, up to a canvas or a node with no rectangle. The node's local position and anchored_
 * describe the same place: sync() takes over a move made on the node, place() writes the node from
 * anchored_, and lastLocal_ tells the two cases apart.
 */
#include "engine/ui/RectTransform.h"

#include <cstring>

#include "engine/ui/Canvas.h"

namespace engine {
namespace {
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) { return {lerp(a.x, b.x, t.x), lerp(a.y, b.y, t.y)}; }
// A pair of floats as one word, bit for bit (-0 and NaN kept apart).
uint64_t packed(Vec2 v) {
    static_assert(sizeof(Vec2) == sizeof(uint64_t));
    uint64_t word;
    std::memcpy(&word, &v, sizeof word);
    return word;
}
}  // namespace

Rect RectTransform::parentRect() const {
    Node* parent = node().parent();
    if (!parent) return {};
    if (auto* c = parent->getComponent<Canvas>()) return c->rect();
    if (auto* r = parent->getComponent<RectTransform>()) return r->rect();
    return {};
}

// For a parent 400 wide, anchors at 0.25 and 0.75 and a sizeDelta of 20 give 400 * 0.5 + 20 = 220.
Vec2 RectTransform::size() const {
    Rect p = parentRect();
    return {p.w * (anchorMax.x - anchorMin.x) + sizeDelta.x, p.h * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void RectTransform::setSize(Vec2 s) {
    Rect p = parentRect();
    sizeDelta = {s.x - p.w * (anchorMax.x - anchorMin.x), s.y - p.h * (anchorMax.y - anchorMin.y)};
}

Rect RectTransform::rect() const {
    if (auto* c = node().getComponent<Canvas>()) return c->rect();
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// The anchors' span is sampled at the pivot. With both anchors at (1, 1) in a parent rectangle
// (-960, -540, 1920, 1080) the result is (960, 540), its upper-right corner.
Vec2 RectTransform::anchorReference() const {
    Rect p = parentRect();
    Vec2 t = lerp2(anchorMin, anchorMax, pivot);
    return {p.x + p.w * t.x, p.y + p.h * t.y};
}

// Must run before anchored_ is read. The first call places the node; later ones treat any
// difference from lastLocal_ as a move made from outside.
void RectTransform::sync() const {
    if (!placed_) {
        place();
        return;
    }
    Vec2 local = node().localPosition().xy();
    if (!(local == lastLocal_)) {
        // Someone moved the node: its new place defines the anchored position.
        anchored_ = local - anchorReference();
        lastLocal_ = local;
    }
}

void RectTransform::place() const {
    Vec2 local = anchorReference() + anchored_;
    Vec3 current = node().localPosition();
    // The node's z is kept, and a node already in place is not written again.
    if (!(current.xy() == local)) node().setLocalPosition({local, current.z});
    lastLocal_ = local;
    placed_ = true;
}

Vec2 RectTransform::anchoredPosition() const {
    sync();
    return anchored_;
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    anchored_ = position;
    place();
}

void RectTransform::layout() {
    // Without this step place() would throw a node that was moved by code back to its old anchored
    // position.
    sync();
    place();
}

void RectTransform::appendLayoutState(std::vector<uint64_t>& out) const {
    out.insert(out.end(), {packed(anchorMin), packed(anchorMax), packed(sizeDelta), packed(pivot), packed(anchored_),
                           packed(lastLocal_), uint64_t{placed_}});
}

Canvas* RectTransform::canvas() const { return node().getComponentInParent<Canvas>(); }

Affine2 RectTransform::localToCanvas() const {
    Canvas* c = canvas();
    Affine2 world = node().localToWorld();
    if (!c || &c->node() == &node()) return c ? Affine2{} : world;
    // Goes from node space to world space first, then into the canvas node's space.
    return c->node().worldToLocal() * world;
}

void RectTransform::canvasCorners(Vec2 out[4]) const {
    Rect r = rect();
    Affine2 m = localToCanvas();
    out[0] = m.apply({r.x, r.y});
    out[1] = m.apply({r.x, r.y + r.h});
    out[2] = m.apply({r.x + r.w, r.y + r.h});
    out[3] = m.apply({r.x + r.w, r.y});
}

Rect RectTransform::canvasRect() const {
    Vec2 c[4];
    canvasCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::fmin(x0, p.x), x1 = std::fmax(x1, p.x);
        y0 = std::fmin(y0, p.y), y1 = std::fmax(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::containsCanvasPoint(Vec2 p) const {
    Affine2 m = localToCanvas();
    if (m.a * m.d - m.b * m.c == 0) return false;  // squashed flat: nothing to hit
    Vec2 local = m.inverse().apply(p);
    Rect r = rect();
    // Edges count as inside; a rectangle with a negative width or height contains no point.
    return local.x >= r.x && local.x <= r.x + r.w && local.y >= r.y && local.y <= r.y + r.h;
}

// Also false for a rectangle squashed flat, whose matrix has no inverse; localPoint is then left
// unchanged.
bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec2& localPoint) {
    Canvas* c = rect.canvas();
    if (!c) return false;
    Affine2 m = rect.localToCanvas();
    if (m.a * m.d - m.b * m.c == 0) return false;
    localPoint = m.inverse().apply(c->screenToCanvas(screenPoint));
    return true;
}

bool screenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec3& worldPoint) {
    Canvas* c = rect.canvas();
    if (!c) return false;
    Vec2 world = c->node().transformPoint(c->screenToCanvas(screenPoint));
    worldPoint = {world, rect.node().position().z};
    return true;
}

}  // namespace engine

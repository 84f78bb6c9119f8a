#pragma once
// The rectangle of a user-interface object inside its parent's rectangle, in canvas units.
//
// The anchors (fractions of the parent's rectangle, (0, 0) its lower-left, (1, 1) its upper-right)
// pin the rectangle's edges to the parent; sizeDelta is what the rectangle adds to the anchors'
// span; anchoredPosition places the pivot relative to the anchors' reference point. The node's own
// local position is kept in step: code may move the node (or set its world position) and read the
// resulting anchoredPosition, or set anchoredPosition and see the node move. A parent with a Canvas
// has the canvas's rectangle; a parent with neither is a rectangle of size 0 at its origin.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    ENGINE_COMPONENT(RectTransform)

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    /// The rectangle's origin as a fraction of it: (0.5, 0.5) its centre.
    Vec2 pivot{0.5f, 0.5f};

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);
    /// The rectangle in the node's own space (pivot at the origin), canvas units.
    Rect rect() const;
    Vec2 size() const;
    /// Sets sizeDelta so that the rectangle gets this size with the current anchors.
    void setSize(Vec2 size);
    /// The parent's rectangle in the parent's own space.
    Rect parentRect() const;

    /// The canvas this rectangle belongs to (the nearest one up the tree), or nullptr.
    Canvas* canvas() const;
    /// The node's space to canvas space (rotation and scale of the chain included).
    Affine2 localToCanvas() const;
    /// The rectangle's corners in canvas space: lower-left, upper-left, upper-right, lower-right.
    void canvasCorners(Vec2 out[4]) const;
    /// The axis-aligned bounds of the rectangle in canvas space.
    Rect canvasRect() const;
    /// Whether a canvas-space point falls inside the (possibly rotated) rectangle.
    bool containsCanvasPoint(Vec2 canvasPoint) const;

    /// Re-places the node from anchoredPosition (the parent's rectangle may have changed).
    void layout();
    /// Appends what a layout and a hit test read of this rectangle itself (anchors, size, pivot,
    /// anchored position, whether it was placed), packed: equal packs lay out alike.
    void appendLayoutState(std::vector<uint64_t>& out) const;

private:
    void sync() const;
    void place() const;
    Vec2 anchorReference() const;

    mutable Vec2 anchored_{};
    mutable Vec2 lastLocal_{};
    mutable bool placed_ = false;
};

/// Projects a screen point (pixels, origin top-left) onto the rectangle's plane: the point in the
/// rectangle's own space (pivot at the origin, canvas units). False when the rectangle has no canvas.
bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec2& localPoint);
/// The same point as a world position (the rectangle's z), to set an object's position to.
bool screenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec3& worldPoint);

}  // namespace engine

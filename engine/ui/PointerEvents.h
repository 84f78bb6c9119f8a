#pragma once
// What the user-interface event system hands to the components that take pointers: the game's
// joystick and on-screen buttons derive from PointerHandler next to Component.
#include "engine/math/Vec.h"

namespace engine {

class Canvas;
class Node;

struct PointerEvent {
    int pointerId = 0;         ///< 0 the mouse (and scripted pointers), 1 and up fingers
    Vec2 position;             ///< screen pixels, origin top-left, y downwards
    Vec2 canvasPosition;       ///< the same point in the canvas's units (origin its centre, y upwards)
    Vec2 pressPosition;        ///< screen pixels where this pointer went down
    Vec2 delta;                ///< screen pixels moved since the previous event of this pointer
    Canvas* canvas = nullptr;  ///< the canvas of the object that took the press
    /// The object that takes pointers under the pointer now (for the up: where it was released);
    /// nullptr over nothing.
    Node* hovered = nullptr;
};

/// The press goes to the topmost graphic under the pointer, or the nearest of its ancestors that has
/// a handler; the drags and the release of that pointer go to the same object.
struct PointerHandler {
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
};

}  // namespace engine

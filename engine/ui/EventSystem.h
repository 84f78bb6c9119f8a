#pragma once
// Routes pointers to the user interface of the active scene. A press goes to the topmost graphic
// under the pointer that takes pointers (raycastTarget, active and enabled; later siblings and
// children lie on top; canvases of higher sortOrder above lower ones), or rather to the nearest
// object from that graphic upwards that has a PointerHandler. The drags and the release of that
// pointer go to the same object, wherever the pointer is by then.
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class Canvas;
class Graphic;
class Node;
class Scene;

class EventSystem {
public:
    // Screen pixels, origin top-left. Called by Input for the mouse, fingers and scripted pointers.
    static void pointerDown(int pointerId, Vec2 screen);
    static void pointerMove(int pointerId, Vec2 screen);
    static void pointerUp(int pointerId, Vec2 screen);
    /// Presses and releases the handlers of the first active object of that name (a scripted click).
    /// False when there is no such object or it has no pointer handler.
    static bool click(const std::string& objectName);

    /// The topmost graphic's node under a screen point in the scene, or nullptr.
    static Node* raycast(Scene& scene, Vec2 screen, Canvas** canvas = nullptr);
    /// The canvases laid out and their graphics listed once, for many raycasts in one frame.
    struct HitLayers {
        std::vector<std::pair<Canvas*, std::vector<Graphic*>>> canvases;  // topmost last
    };
    static HitLayers prepareRaycast(Scene& scene);
    /// raycast against prepared layers (the scene unchanged since they were prepared).
    static Node* raycast(const HitLayers& layers, Vec2 screen, Canvas** canvas = nullptr);
    /// The object that takes the events of a hit: the node or its nearest ancestor with a handler.
    static Node* handlerTarget(Node* hit);
    /// The object holding a pointer's press, or nullptr.
    static Node* pressTarget(int pointerId);
    /// Forgets every press (a new run or scene).
    static void reset();
};

}  // namespace engine

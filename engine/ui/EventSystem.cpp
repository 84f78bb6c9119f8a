/*
 * Turns pointer positions into calls on the PointerHandler components of nodes. A press finds its
 * target by a raycast through the laid-out canvases and a climb to the nearest node with a live
 * handler, then is kept in a map by pointer id. Moves and releases take their target from that
 * map, so a pointer with no recorded press does nothing. The target is held as a Ref and checked
 * again at each event, since the node may be gone by then.
 */
#include "engine/ui/EventSystem.h"

#include <map>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// pressPosition stays fixed for the whole press, while last follows each move and serves only to
// work out the next delta.
struct Press {
    Ref<Node> target;
    Vec2 pressPosition;
    Vec2 last;
};

std::map<int, Press>& presses() {
    static std::map<int, Press> p;
    return p;
}

// Disabled, inactive and destroyed handlers are left out, so a node whose handlers are all
// switched off counts as having none and handlerTarget climbs past it.
std::vector<std::pair<Component*, PointerHandler*>> handlersOf(Node& node) {
    std::vector<std::pair<Component*, PointerHandler*>> out;
    for (auto& c : node.components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled() && !c->isDestroyed())
            out.emplace_back(c.get(), h);
    return out;
}

template <class F>
void deliver(Node& node, const char* hook, F&& call) {
    for (auto& [component, handler] : handlersOf(node)) Scene::guarded(component, hook, [&, h = handler] { call(*h); });
}

PointerEvent makeEvent(int id, Vec2 screen, const Press& press, Canvas* canvas, Node* hovered) {
    PointerEvent e;
    e.pointerId = id;
    e.position = screen;
    e.pressPosition = press.pressPosition;
    e.delta = screen - press.last;
    e.canvas = canvas;
    // Without a canvas the canvas position falls back to plain screen pixels.
    e.canvasPosition = canvas ? canvas->screenToCanvas(screen) : screen;
    e.hovered = hovered;
    return e;
}

Node* hoveredTarget(Vec2 screen) {
    Scene* scene = Scene::active();
    return scene ? EventSystem::handlerTarget(EventSystem::raycast(*scene, screen)) : nullptr;
}

}  // namespace

Node* EventSystem::raycast(Scene& scene, Vec2 screen, Canvas** canvasOut) {
    return raycast(prepareRaycast(scene), screen, canvasOut);
}

EventSystem::HitLayers EventSystem::prepareRaycast(Scene& scene) {
    HitLayers layers;
    for (Canvas* canvas : UISystem::canvases(scene)) {
        UISystem::layout(*canvas);
        layers.canvases.emplace_back(canvas, UISystem::graphicsInDrawOrder(*canvas));
    }
    return layers;
}

Node* EventSystem::raycast(const HitLayers& layers, Vec2 screen, Canvas** canvasOut) {
    // Both loops run backwards because what is drawn last lies on top, so the first hit is the
    // topmost. canvasOut is written only on a hit; a caller that reads it must set it beforehand.
    for (auto it = layers.canvases.rbegin(); it != layers.canvases.rend(); ++it) {
        Canvas* canvas = it->first;
        const Vec2 p = canvas->screenToCanvas(screen);
        const auto& graphics = it->second;
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->raycastTarget && (*g)->hit(p)) {
                if (canvasOut) *canvasOut = canvas;
                return &(*g)->node();
            }
    }
    return nullptr;
}

Node* EventSystem::handlerTarget(Node* hit) {
    for (Node* n = hit; n; n = n->parent())
        if (!handlersOf(*n).empty()) return n;
    return nullptr;
}

Node* EventSystem::pressTarget(int pointerId) {
    auto it = presses().find(pointerId);
    return it == presses().end() ? nullptr : it->second.target.get();
}

void EventSystem::pointerDown(int pointerId, Vec2 screen) {
    Scene* scene = Scene::active();
    // Dropped even when the new press finds nothing, so later moves of this id cannot reach the
    // old target. That target gets no onPointerUp.
    presses().erase(pointerId);
    if (!scene) return;
    Canvas* canvas = nullptr;
    Node* target = handlerTarget(raycast(*scene, screen, &canvas));
    if (!target) return;
    Press press{Ref<Node>(target), screen, screen};
    // Stored before the handlers run, so pressTarget already answers inside onPointerDown.
    presses()[pointerId] = press;
    PointerEvent e = makeEvent(pointerId, screen, press, canvas, target);
    deliver(*target, "onPointerDown", [&](PointerHandler& h) { h.onPointerDown(e); });
}

void EventSystem::pointerMove(int pointerId, Vec2 screen) {
    auto it = presses().find(pointerId);
    if (it == presses().end()) return;
    Node* target = it->second.target.get();
    if (!target) {
        presses().erase(it);
        return;
    }
    Canvas* canvas = target->getComponentInParent<Canvas>();
    PointerEvent e = makeEvent(pointerId, screen, it->second, canvas, nullptr);
    // Updated after makeEvent has taken its delta: a move from x 100 to 130 gives 30, where
    // updating first would give 0. It also precedes the handlers, since one that calls reset would
    // leave the iterator dangling.
    it->second.last = screen;
    deliver(*target, "onDrag", [&](PointerHandler& h) { h.onDrag(e); });
}

void EventSystem::pointerUp(int pointerId, Vec2 screen) {
    auto it = presses().find(pointerId);
    if (it == presses().end()) return;
    // Copied and erased before the handlers run, so the press ends even if its target is gone, and
    // a handler may change the map freely.
    Press press = it->second;
    presses().erase(it);
    Node* target = press.target.get();
    if (!target) return;
    Canvas* canvas = target->getComponentInParent<Canvas>();
    PointerEvent e = makeEvent(pointerId, screen, press, canvas, hoveredTarget(screen));
    deliver(*target, "onPointerUp", [&](PointerHandler& h) { h.onPointerUp(e); });
}

bool EventSystem::click(const std::string& objectName) {
    Scene* scene = Scene::active();
    if (!scene) return false;
    // Several objects may share the name (a panel's menu button and another's): the one a finger
    // would reach, active and on top, is pressed; otherwise the first active one.
    Node* node = nullptr;
    for (Canvas* canvas : UISystem::canvases(*scene)) {
        canvas->node().forEachInTree(
            [&](const Node& n) {
                if (n.name() != objectName || handlersOf(const_cast<Node&>(n)).empty()) return;
                auto* rt = n.getComponent<RectTransform>();
                if (!rt) return;
                Rect r = rt->canvasRect();
                Vec2 centre = canvas->canvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
                // A child graphic without a handler may be the one hit, as handlerTarget climbs
                // from it to this node. The walk goes on after a match, so the last one found
                // wins.
                if (handlerTarget(raycast(*scene, centre)) == &n) node = const_cast<Node*>(&n);
            },
            false);
    }
    if (!node) node = scene->findByName(objectName);
    if (!node || handlersOf(*node).empty()) return false;
    Canvas* canvas = node->getComponentInParent<Canvas>();
    Vec2 screen;
    if (auto* rt = node->getComponent<RectTransform>(); rt && canvas) {
        Rect r = rt->canvasRect();
        screen = canvas->canvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
    }
    // A pointer id of its own, so that a finger holding another control is not disturbed.
    constexpr int kClickPointer = -1;
    // Kept out of the map, so pressTarget never reports a scripted click.
    Press press{Ref<Node>(node), screen, screen};
    PointerEvent e = makeEvent(kClickPointer, screen, press, canvas, node);
    deliver(*node, "onPointerDown", [&](PointerHandler& h) { h.onPointerDown(e); });
    // A press handler may destroy its own node; the release is then skipped and the click still
    // counts as done.
    if (node->isDestroyed()) return true;
    deliver(*node, "onPointerUp", [&](PointerHandler& h) { h.onPointerUp(e); });
    return true;
}

void EventSystem::reset() { presses().clear(); }

}  // namespace engine

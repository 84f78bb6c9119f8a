/*
 * Keeps a list of the live cameras, picks a scene's main one and converts between world and screen
 * coordinates. Constructor and destructor maintain the list, which mainIn() scans. The conversions
 * build a fresh view() on each call, so they follow the current node position and renderer size.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
// Every live camera in creation order; a short list, cheaper to scan than the whole scene.
// Never freed: scenes torn down at exit still unregister their cameras.
std::vector<Camera*>& cameras() {
    static auto* list = new std::vector<Camera*>();
    return *list;
}
}  // namespace

Camera::Camera() { cameras().push_back(this); }

Camera::~Camera() {
    auto& list = cameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main() { return mainIn(Scene::active()); }

Camera* Camera::mainIn(const Scene* scene) {
    if (!scene) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : cameras()) {
        if (!c->isActiveAndEnabled() || c->node().scene() != scene) continue;
        // A tagged camera wins at once, wherever it stands in the list; otherwise the earliest
        // created usable one is returned, or null if the scene has none.
        if (c->node().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const { return Renderer::instance().width(); }
int Camera::pixelHeight() const { return Renderer::instance().height(); }

Rect Camera::viewRect() const {
    Vec2 c = nodePtr() ? node().position().xy() : Vec2{};
    Vec2 h = halfSize();
    // Centre (3, 1) with half size (8, 4.5) gives corner (-5, -3.5), width 16 and height 9.
    return {c.x - h.x, c.y - h.y, 2 * h.x, 2 * h.y};
}

ViewTransform Camera::view() const {
    ViewTransform v;
    v.center = nodePtr() ? node().position().xy() : Vec2{};
    v.width = float(pixelWidth());
    v.height = float(pixelHeight());
    v.pixelsPerUnit = pixelsPerUnit();
    return v;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    ViewTransform v = view();
    Vec2 p = v.toPixel(world.xy());
    float camZ = nodePtr() ? node().position().z : 0;
    // The vertical axis is flipped: at height 720, pixel y 100 becomes 620. The z is the distance
    // from the camera, so world z 0 seen from z -10 gives 10.
    return {p.x, v.height - p.y, world.z - camZ};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    ViewTransform v = view();
    // Undoes the same flip before converting; screen z must again be a distance from the camera,
    // so 10 from z -10 returns to 0.
    Vec2 w = v.toWorld({screen.x, v.height - screen.y});
    float camZ = nodePtr() ? node().position().z : 0;
    return {w.x, w.y, camZ + screen.z};
}

}  // namespace engine

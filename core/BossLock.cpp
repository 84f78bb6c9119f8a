#include "core/BossLock.h"

#include <cmath>
#include <cstdio>

#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameTypes.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"

namespace game {
namespace {
std::string units(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
// Where a collider lies, also before the physics has taken it up (a level checks when it wakes).
engine::Rect extent(const engine::Collider& c) {
    const engine::Rect b = c.bounds();
    if (b.w > 0) return b;
    const auto* box = dynamic_cast<const engine::BoxCollider*>(&c);
    if (!box) return b;
    const engine::Vec2 scale = c.node().lossyScale(), at = c.node().position().xy();
    const float w = box->size().x * std::fabs(scale.x), h = box->size().y * std::fabs(scale.y);
    const float x = at.x + c.offset().x * scale.x, y = at.y + c.offset().y * scale.y;
    return {x - w / 2, y - h / 2, w, h};
}
}  // namespace

void BossLock::CheckScene(const engine::Scene& scene, const std::string& level) const {
    const std::string file = "Scenes/" + scene.name() + ".json";
    auto* camera = scene.findComponent<CameraManager>(true);
    if (!camera) throw engine::DataError(file, level + " needs a CameraManager on the main camera");
    auto* view = camera->node().getComponent<engine::Camera>();
    const float size = view ? view->orthographicSize : 3.6f;
    Check(*camera, size, file);
    if (_axis == Axis::Y) CheckSurfaces(scene, *camera, size, file);
}

void BossLock::CheckSurfaces(const engine::Scene& scene, const CameraManager& camera, float orthographicSize,
                             const std::string& file) const {
    // The view when the lock fires (the camera at the line) and when the glide ends (at Max), as
    // wide as the widest screen the levels are laid out for.
    const float halfH = orthographicSize, halfW = orthographicSize * kWidestAspect;
    const float afterBottom = camera.Max.y - halfH;
    const int ground = engine::Layers::nameToLayer(LayerName::Ground);
    std::string problem;
    scene.forEachComponent<engine::Collider>([&](engine::Collider* c) {
        if (!problem.empty() || c->isTrigger() || c->node().layer() != ground) return;
        const engine::Rect b = extent(*c);
        const float top = b.y + b.h;
        if (b.w <= 0) return;
        if (b.x > camera.Max.x + halfW || b.x + b.w < camera.Max.x - halfW) return;
        if (top < _line - halfH || top > _line + halfH || top >= afterBottom) return;
        problem = "'" + c->node().name() + "' (its top at " + units(top) + ") is in view when the boss lock fires at " +
                  units(_line) + " and below the view after the glide to " + units(camera.Max.y) + " (its bottom at " +
                  units(afterBottom) + "): a hero who lands there dies";
    });
    if (!problem.empty()) throw engine::DataError(file, problem);
}

void BossLock::Check(const CameraManager& camera, float orthographicSize, const std::string& file) const {
    const char* name = _axis == Axis::X ? "x" : "y";
    const float max = along(camera.Max.x, camera.Max.y);
    const float needed = _line + kFrameAdvance;
    if (!(max > needed))
        throw engine::DataError(file, std::string("the camera's Max.") + name + " " + units(max) +
                                          " must be more than " + units(needed) + " (the boss lock at " + units(_line) +
                                          " plus one frame), or the lock never fires and the boss is never started");
    // The longest glide: from the lock line, wherever the camera may be across the other axis.
    // Along x it must stay within the narrowest view's half-width; along y within the
    // half-height, which is the same on every screen.
    const float across = _axis == Axis::X ? camera.Max.y - camera.Min.y : camera.Max.x - camera.Min.x;
    const float glide = std::hypot(max - _line, across);
    const float half = _axis == Axis::X ? orthographicSize * kNarrowestAspect : orthographicSize;
    const char* which = _axis == Axis::X ? "half-width" : "half-height";
    if (!(glide < half))
        throw engine::DataError(file, "the glide from the boss lock to the camera's Max is " + units(glide) +
                                          " units, not shorter than the narrowest view's " + which + " " + units(half) +
                                          ", so the hero would be left outside the view");
}

bool BossLock::Update(CameraManager& camera) {
    if (GameManager::State != GameState::Playing) return false;  // never while the hero is dead
    const engine::Vec3 at = camera.node().position();
    if (along(at.x, at.y) < _line) return false;
    if (along(camera.CurrMin.x, camera.CurrMin.y) == along(camera.Max.x, camera.Max.y)) return false;
    GameManager::State = GameState::Wait;
    engine::Time::setTimeScale(0);
    camera.MoveToMax = true;
    _fired = true;
    return true;
}

}  // namespace game

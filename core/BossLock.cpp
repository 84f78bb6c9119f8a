/*
 * Decides when a level stops scrolling and hands the camera over to the boss arena, and checks
 * beforehand that this can work. CheckScene gathers the camera's figures and passes them to Check,
 * which throws on bad geometry. Update, meant to be called each frame, only starts the freeze;
 * CameraManager's glide ends it by restoring play and the time scale.
 */
#include "core/BossLock.h"

#include <cmath>
#include <cstdio>

#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/render/Camera.h"

namespace game {
namespace {
std::string units(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
}  // namespace

void BossLock::CheckScene(const engine::Scene& scene, const std::string& level) const {
    const std::string file = "Scenes/" + scene.name() + ".json";
    auto* camera = scene.findComponent<CameraManager>(true);
    if (!camera) throw engine::DataError(file, level + " needs a CameraManager on the main camera");
    auto* view = camera->node().getComponent<engine::Camera>();
    Check(*camera, view ? view->orthographicSize : 3.6f, file);
}

void BossLock::Check(const CameraManager& camera, float orthographicSize, const std::string& file) const {
    const char* name = axis_ == Axis::X ? "x" : "y";
    const float max = along(camera.Max.x, camera.Max.y);
    const float needed = line_ + kFrameAdvance;
    // With the line at 20, Max must exceed 20.25. Otherwise one frame could carry the camera from
    // short of the line right to Max, where Update no longer fires. The negated comparison also
    // rejects NaN.
    if (!(max > needed))
        throw engine::DataError(file, std::string("the camera's Max.") + name + " " + units(max) + " must be more than " +
                                          units(needed) + " (the boss lock at " + units(line_) +
                                          " plus one frame), or the lock never fires and the boss is never started");
    // The longest glide: from the lock line, wherever the camera may be across the other axis.
    const float across = axis_ == Axis::X ? camera.Max.y - camera.Min.y : camera.Max.x - camera.Min.x;
    // For a line at 20, Max at 23 and 2 units of travel across, the glide is about 3.6; an
    // orthographic size of 3.6 gives a half-width of 4.8, so it passes.
    const float glide = std::hypot(max - line_, across);
    const float halfWidth = orthographicSize * kNarrowestAspect;
    if (!(glide < halfWidth))
        throw engine::DataError(file, "the glide from the boss lock to the camera's Max is " + units(glide) +
                                          " units, not shorter than the narrowest view's half-width " + units(halfWidth) +
                                          ", so the hero would be left outside the view");
}

bool BossLock::Update(CameraManager& camera) {
    if (GameManager::State != GameState::Playing) return false;  // never while the hero is dead
    const engine::Vec3 at = camera.node().position();
    if (along(at.x, at.y) < line_) return false;
    // The glide ends by setting CurrMin to Max, so this keeps the lock from firing again once play
    // resumes beyond the line.
    if (along(camera.CurrMin.x, camera.CurrMin.y) == along(camera.Max.x, camera.Max.y)) return false;
    // Wait stops the camera following the hero, and the glide moves a fixed step per frame, so it
    // still runs at time scale 0.
    GameManager::State = GameState::Wait;
    engine::Time::setTimeScale(0);
    camera.MoveToMax = true;
    fired_ = true;
    return true;
}

}  // namespace game

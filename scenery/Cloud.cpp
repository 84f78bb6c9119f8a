#include "scenery/Cloud.h"

#include <cmath>
#include <stdexcept>

#include "core/Utils.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void Cloud::start() {
    _renderer = node().getComponent<engine::SpriteRenderer>();
    if (!_renderer) {
        setEnabled(false);
        throw std::runtime_error("Cloud on '" + node().name() + "' has no SpriteRenderer");
    }
}

engine::Vec2 Cloud::Size() const { return _renderer ? _renderer->size() : engine::Vec2{}; }

void Cloud::update() {
    // One look-up of the camera serves its position and its view.
    const engine::Camera* camera = engine::Camera::main();
    const float c = camera ? camera->node().position().x : 0.0f;
    const float a = Utils::ScreenSize(camera).x;
    const float edge = c - a;
    // Past the edge less 2 after this frame's drift (with a unit to spare for its rounding).
    const bool nearEdge = !(node().position().x - std::fabs(speed) - 1 >= edge - 2);
    if (nearEdge) size = Size();
    node().translate({speed, 0, 0});
    if (!nearEdge) return;
    const engine::Vec3 at = node().position();
    if (at.x < edge - 0.5f * size.x - 2) node().setPosition({c + a + 0.5f * size.x + 2, at.y, at.z});
}

}  // namespace game

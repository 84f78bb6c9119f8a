#include "scenery/Cloud.h"

#include <stdexcept>

#include "core/Utils.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void Cloud::start() {
    renderer_ = node().getComponent<engine::SpriteRenderer>();
    if (!renderer_) {
        setEnabled(false);
        throw std::runtime_error("Cloud on '" + node().name() + "' has no SpriteRenderer");
    }
}

engine::Vec2 Cloud::Size() const { return renderer_ ? renderer_->size() : engine::Vec2{}; }

void Cloud::update() {
    size = Size();
    node().translate({speed, 0, 0});
    const engine::Vec3 at = node().position();
    // One look-up of the camera serves its position and its view.
    const engine::Camera* camera = engine::Camera::main();
    const float c = camera ? camera->node().position().x : 0.0f;
    const float a = Utils::ScreenSize(camera).x;
    if (at.x < c - a - 0.5f * size.x - 2) node().setPosition({c + a + 0.5f * size.x + 2, at.y, at.z});
}

}  // namespace game

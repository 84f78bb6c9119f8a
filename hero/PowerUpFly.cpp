/*
 * Keeps the capsule inactive at its start point until the camera has passed it, then moves it each
 * frame. Fly advances pos along the drift axis and sets the node at pos plus a sine offset across
 * it.
 */
#include "hero/PowerUpFly.h"

#include <cmath>

#include "core/Utils.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace game {

void PowerUpFly::IsActive(bool on) {
    _isActive = on;
    if (active) active->setActive(on);
}

void PowerUpFly::start() {
    pos = node().position();
    IsActive(false);
}

void PowerUpFly::update() {
    if (_isActive) {
        Fly();
        return;
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec2 c = camera->node().position().xy();
    const engine::Vec2 half = Utils::ScreenSize();
    const engine::Vec3 p = node().position();
    // It waits until the view has gone past it.
    if (!yAxis ? p.x < c.x - half.x : p.y < c.y - half.y) IsActive(true);
}

void PowerUpFly::Fly() {
    // The axes are normalized so that the node's scale does not change its speed.
    const engine::Affine2 m = node().localToWorld();
    const engine::Vec2 right = engine::Vec2{m.a, m.b}.normalized();
    const engine::Vec2 up = engine::Vec2{m.c, m.d}.normalized();
    const engine::Vec2 drift = yAxis ? up : right;
    const engine::Vec2 bob = yAxis ? right : up;
    const float step = engine::Time::deltaTime() * MoveSpeed;
    pos = pos + engine::Vec3{drift.x * step, drift.y * step, 0};
    // The wave goes into the node's position but not into pos, so the bobbing does not add up from
    // frame to frame.
    const float wave = std::sin(engine::Time::time() * frequency) * magnitude;
    node().setPosition(pos + engine::Vec3{bob.x * wave, bob.y * wave, 0});
}

}  // namespace game

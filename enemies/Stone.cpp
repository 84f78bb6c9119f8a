/*
 * Drives a boulder through two phases. First a tween moves the kinematic body forward in depth,
 * while ShowApproach turns the distance covered into size and brightness; then the tween's end
 * makes the body dynamic and gravity takes over. Ground contacts go through onTriggerEnter to
 * Jump. Death can interrupt either phase, and from then on update leaves the stone's look alone
 * and hides its shadow.
 */
#include "enemies/Stone.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GameTypes.h"
#include "core/Utils.h"
#include "enemies/Explosive.h"
#include "enemies/SceneValueError.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void Stone::CheckSceneValues() const {
    Enemy::CheckSceneValues();
    if (!sourceTF) ThrowSceneValue(*this, "field 'sourceTF' is missing: the drawn stone");
    if (!node().getComponent<engine::Body>()) ThrowSceneValue(*this, "the stone needs a Body");
}

void Stone::start() {
    _rigidbody2D = node().getComponent<engine::Body>();
    // Kinematic during the approach, so gravity does not pull it down while the tween moves it.
    _rigidbody2D->setType(engine::BodyType::Kinematic);
    // Must be read before ShowApproach, which measures progress from it.
    _startZ = node().position().z;
    ShowApproach();
    engine::Tween::moveBy(node(), {0, 0, -kApproach}, kApproachTime, engine::Ease::Linear, [this] {
        _rigidbody2D->setGravityScale(0.2f);
        _rigidbody2D->setType(engine::BodyType::Dynamic);
    });
}

// The tween covers 1 unit of depth a second, so a stone starting at z 0 becomes hittable after
// about 1.5 s, shortly before it drops.
bool Stone::IsAllowChangeHeath() const { return node().position().z < kForwardDepth; }

void Stone::ShowApproach() {
    // Halfway, t is 0.5, which gives size 0.8 and light 0.725. The clamp keeps both at full once
    // the approach is over.
    const float t = std::clamp((_startZ - node().position().z) / kApproach, 0.0f, 1.0f);
    const float size = 0.6f + 0.4f * t, light = 0.45f + 0.55f * t;
    sourceTF->setLocalScale({size, size, 1});
    if (auto* sprite = sourceTF->getComponent<engine::SpriteRenderer>()) sprite->color = {light, light, light, 1};
}

void Stone::ShowShadow() {
    if (!shadow) return;
    const uint32_t ground = GameManager::Instance ? GameManager::Instance->GroundMask : 0u;
    const engine::Vec3 p = node().position();
    // The ray starts inside the ground the stone is passing through, which it therefore skips.
    const engine::RaycastHit hit =
        _state == StateEnum::Death ? engine::RaycastHit{}
                                   : engine::PhysicsWorld::instance().raycast(p.xy(), {0, -1}, kShadowReach, ground);
    shadow->setActive(static_cast<bool>(hit));
    if (!hit) return;
    // Runs from 0 at the ray's full reach to 1 at the ground: with ground 4 units below, near is
    // 0.5, the patch is 0.75 wide and its alpha is 0.425.
    const float near = 1 - hit.distance / kShadowReach;
    shadow->setPosition({p.x, hit.point.y, p.z + 0.1f});
    shadow->setLocalScale({0.5f + 0.5f * near, 0.25f, 1});
    if (auto* patch = shadow->getComponent<engine::SpriteRenderer>()) patch->color = {0, 0, 0, 0.25f + 0.35f * near};
}

void Stone::update() {
    if (_state != StateEnum::Death) ShowApproach();
    ShowShadow();
    const engine::Vec3 camera = engine::Camera::main() ? engine::Camera::main()->node().position() : engine::Vec3{};
    // Fallen out of the bottom of the view: gone without a blast.
    if (node().position().y < camera.y - Utils::ScreenSize().y - 2) node().scene()->destroy(&node());
}

void Stone::Jump() {
    if (_rigidbody2D) _rigidbody2D->setVelocity({0, 2});
}

void Stone::onTriggerEnter(const engine::Contact& contact) {
    if (!contact.otherNode || !contact.otherNode->compareTag(TagName::Ground) || !contact.other) return;
    // Comes before the list is touched, so ground met while rising too fast is not used up and can
    // still bounce the stone on a later contact.
    if (!_rigidbody2D || _rigidbody2D->velocity().y >= startY) return;
    // Remembered per collider, so ground built from several colliders gives one bounce for each.
    for (const auto& seen : _listCollected)
        if (seen.get() == contact.other) return;
    _listCollected.emplace_back(contact.other);
    Jump();
}

void Stone::Death() {
    _state = StateEnum::Death;
    // Killed while still coming forward (the end-of-level sweep), it must not start falling later.
    engine::Tween::killTweensOf(node());
    if (_rigidbody2D) {
        _rigidbody2D->setType(engine::BodyType::Kinematic);
        _rigidbody2D->setVelocity({0, 0});
    }
    // The roll stops with the stone.
    if (auto* roll = sourceTF->getComponent<engine::Animator>()) roll->setEnabled(false);
    Explosive::Create(node(), {-0.5f, -0.5f}, {0.5f, 0.5f}, 5, 0.05f, nullptr);
    CallFunc(0.2f, [this] { node().scene()->destroy(&node()); });
}

}  // namespace game

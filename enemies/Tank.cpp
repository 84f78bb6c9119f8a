/*
 * Gives the tanks their opening sequences, gun aiming, firing cycle and final explosions.
 * PrepareGun must run first: it hides the gun and hooks its clip event to Attack. AnimationGun
 * then shows the gun and calls BeginAttack, which sets the "fire" trigger after a delay; the
 * clip's event runs Attack, and ShootAlong fires and calls BeginAttack again. The cycle therefore
 * lasts while the state is Live and the event keeps arriving.
 */
#include "enemies/Tank.h"

#include <cmath>
#include <stdexcept>

#include "core/Utils.h"
#include "enemies/Explosive.h"
#include "enemies/SceneValueError.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "scenery/AnimationEvent.h"
#include "scenery/TextureChange.h"

namespace game {

float Tank::TurnTowards(float current, float target, float maxStep) {
    // The signed difference folded into [-180, 180), so 350 to 10 is +20, not -340.
    float diff = std::fmod(target - current, 360.0f);
    if (diff < -180) diff += 360;
    if (diff >= 180) diff -= 360;
    // Within reach the result equals target modulo 360: 350 to 10 with a step of 30 gives 370,
    // which TurnGun wraps to 10.
    if (std::fabs(diff) <= maxStep) return current + diff;
    return current + (diff > 0 ? maxStep : -maxStep);
}

float Tank::BarrelAngle(const engine::Node& gun) {
    // Transforming the drawn direction takes in mirroring too: an unturned gun points left, or
    // right under a parent with x scale -1.
    const engine::Vec2 barrel = gun.localToWorld().applyVector({-1, 0});
    return std::atan2(barrel.y, barrel.x) * engine::kRadToDeg;
}

float Tank::LocalRotationFor(const engine::Node& gun, float worldDegrees) {
    const float r = worldDegrees / engine::kRadToDeg;
    engine::Vec2 dir{std::cos(r), std::sin(r)};
    if (const engine::Node* parent = gun.parent()) dir = parent->worldToLocal().applyVector(dir);
    // The barrel lies along the gun's -x axis.
    return std::atan2(dir.y, dir.x) * engine::kRadToDeg - 180;
}

std::vector<std::shared_ptr<engine::Sprite>> Tank::Frames(const std::string& sheet, int first, int last) {
    std::vector<std::shared_ptr<engine::Sprite>> all = engine::Sprite::loadAll(sheet);
    // last is an index, so the sheet needs last + 1 sprites, or the range below would run past the
    // end.
    if (static_cast<int>(all.size()) <= last)
        throw std::runtime_error("sprite sheet '" + sheet + "' has " + std::to_string(all.size()) +
                                 " sprites; the tank needs " + std::to_string(last + 1));
    return {all.begin() + first, all.begin() + last + 1};
}

void Tank::PlayFrames(engine::Node& target, const std::string& sheet, int first, int last, float frameTime,
                      std::function<void()> done) {
    target.addComponent<TextureChange>()->Init(Frames(sheet, first, last), frameTime, std::move(done));
}

void Tank::TurnGun(engine::Node& gun, float targetLocal) {
    const float current = gun.localEulerAngles().z;
    float next = std::fmod(TurnTowards(current, targetLocal, kTurnRate * engine::Time::deltaTime()), 360.0f);
    // fmod keeps the sign of its input, so -1.5 becomes 358.5 here.
    if (next < 0) next += 360;
    gun.setLocalEulerAngles({0, 0, next});
}

void Tank::ShootAlong(float directionDegrees, float rotate) {
    const engine::Vec3 muzzle = bulletPosition->position();
    Fire(muzzle.xy(), Utils::GetSpeed({kBulletSpeed, 0}, directionDegrees), 0, 1.2f, rotate);
    // The burst cycle: short gaps inside a burst, the long pause after it.
    BeginAttack(NextBurstDelay());
}

void Tank::Explode(std::function<void()> done) {
    // The chain lives on its own object; the completion checks that this tank is still there.
    engine::Ref<Tank> self(this);
    Explosive::Create(node(), {-0.5f, -0.5f}, {0.5f, 0.5f}, 3, 0.2f, [self, done = std::move(done)] {
        if (self && done) done();
    });
}

void Tank::AnimationGun() {
    gun->setActive(true);
    // PrepareGun switched the animator off, and disabled animators are not advanced: the trigger
    // would stay set and the clip would never play.
    gunAnimator->setEnabled(true);
    _state = StateEnum::Live;
    BeginAttack(1);
}

void Tank::BeginAttack(float delay) {
    CallFunc(delay, [this] {
        // The state is read when the delay ends, so a tank that has left Live meanwhile starts no
        // shot.
        if (_state == StateEnum::Live) gunAnimator->setTrigger("fire");
    });
}

float Tank::GetAngle() const { return BarrelAngle(*gun); }

void Tank::Attack(float rotate) {
    // Returning here also ends the cycle, since the next shot is requested only in ShootAlong.
    if (_state != StateEnum::Live) return;
    ShootAlong(GetAngle(), rotate);
}

void Tank::Death() {
    // The lambda holds a raw this; Explode calls it only while its Ref still finds the tank.
    Explode([this] { node().scene()->destroy(&node()); });
}

void Tank::Require(const void* part, const char* field) const {
    if (!part) ThrowSceneValue(*this, std::string("field '") + field + "' is missing");
}

void Tank::RequireGun(const engine::Node* gun) const {
    // This has to come first, because the next line dereferences gun.
    Require(gun, "gun");
    Require(gun->getComponent<engine::Animator>(), "gun (an object with an Animator)");
}

engine::Animator* Tank::PrepareGun(engine::Node& gun) {
    gun.setActive(false);
    auto* animator = gun.getComponent<engine::Animator>();
    animator->setEnabled(false);
    if (auto* event = gun.getComponent<AnimationEvent>()) event->Action = [this] { Attack(0); };
    return animator;
}

}  // namespace game

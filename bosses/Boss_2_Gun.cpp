/*
 * Moves a gun round a closed loop and fires one aimed shot at each point it reaches. MoveNext only
 * changes index; update then covers the distance, and arrival starts BeginFire, whose timer aims
 * and triggers the animation. The animation's "Fire" message shoots and its "Idle" message clears
 * isFiring, which lets CompleteOneStep turn true again.
 */
#include "bosses/Boss_2_Gun.h"

#include <cmath>

#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "enemies/Explosive.h"
#include "hero/Hero.h"

namespace game {

Boss_2_Gun::Boss_2_Gun() {
    bindMessage("Fire", [this](const std::string&) { Fire(); });
    bindMessage("Idle", [this](const std::string&) { Idle(); });
}

void Boss_2_Gun::InitPath() {
    paths = {{-1.6f, 0}, {-3.45f, 0}, {-1.6f, 0}, {0, 1.4f},  {0, 1.68f}, {0, 1.4f},
             {1.6f, 0},  {3.45f, 0},  {1.6f, 0},  {0, -1.4f}, {0, -2.1f}, {0, -1.4f}};
}

engine::Vec2 Boss_2_Gun::Target() const {
    if (paths.empty()) return node().localPosition().xy();
    // The double modulo brings negative indices into 0..11 too: -1 gives (-1 + 12) % 12 = 11.
    return paths[static_cast<size_t>(((index % 12) + 12) % 12)];
}

bool Boss_2_Gun::IsMoving() const { return !(node().localPosition().xy() == Target()); }

void Boss_2_Gun::MoveNext() { index = (index + 1) % 12; }

bool Boss_2_Gun::CompleteOneStep() const { return _state == StateEnum::Death || (!isFiring && !IsMoving()); }

void Boss_2_Gun::start() {
    _animator = node().getComponent<engine::Animator>();
    InitPath();
    const engine::Vec2 at = Target();
    // Starting exactly on its point leaves the gun at rest, so no shot is armed until MoveNext has
    // sent it on.
    node().setLocalPosition({at.x, at.y, node().localPosition().z});
}

void Boss_2_Gun::update() {
    // A fixed step a frame: under the pause panel (time scale 0) the ring stands still.
    if (_state == StateEnum::Death || engine::Time::timeScale() == 0) return;
    const engine::Vec3 p = node().localPosition();
    const engine::Vec2 target = Target();
    if (p.xy() == target) return;
    const engine::Vec2 d = target - p.xy();
    const float distance = d.length();
    // The last step lands on the target itself, which the exact comparison in IsMoving relies on.
    const engine::Vec2 next = distance <= speed ? target : p.xy() + d * (speed / distance);
    node().setLocalPosition({next.x, next.y, p.z});
    if (next == target) BeginFire(kAimDelay);
}

void Boss_2_Gun::BeginFire(float delay) {
    // Set before the delay, not in the callback: the gun already stands still, so otherwise
    // CompleteOneStep would let the ring leave during the wait.
    isFiring = true;
    CallFunc(delay, [this] {
        if (Hero* hero = Hero::Instance()) _heroPosition = hero->node().position();
        // The barrel (drawn pointing left) turns to where it will fire: the player sees it coming.
        node().setRotation(GetAngle());
        if (_animator) _animator->setTrigger("fire");
    });
}

float Boss_2_Gun::GetAngle() const {
    const engine::Vec3 p = node().position();
    return std::atan2(_heroPosition.y - p.y, _heroPosition.x - p.x) * 57.29578f + 180;
}

void Boss_2_Gun::Fire() {
    const float angle = GetAngle();
    // Adding 180 again cancels the offset for the barrel's drawing. With the hero straight above,
    // GetAngle gives 90 + 180 = 270, and 450 is the same direction as 90.
    const engine::Vec2 velocity = Utils::GetSpeed({kShotSpeed, 0}, angle + 180);
    Enemy::Fire(node().position().xy(), velocity, 0, 1, 0);
}

void Boss_2_Gun::Idle() { isFiring = false; }

void Boss_2_Gun::Death() {
    _state = StateEnum::Death;
    engine::Ref<engine::Node> self(&node());
    Explosive::Create(node(), {-0.5f, -0.5f}, {0.5f, 0.5f}, 4, 0.02f, [self] {
        if (engine::Node* n = self.get()) n->setActive(false);
    });
}

}  // namespace game

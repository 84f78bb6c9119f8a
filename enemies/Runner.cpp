/*
 * Drives a ground enemy by a per-frame loop together with collision callbacks. It waits in Sleep
 * with its sprite off until onCollisionEnter meets Ground; from then on update counts time, probes
 * the ground through CheckState, settles edges, fires when due and last writes the running speed.
 * Fire suspends that loop through _isFire until its delayed call releases it. Facing is the sign
 * of the node's x scale, which Dir reads for running, jumping and shooting alike.
 */
#include "enemies/Runner.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/GameTypes.h"
#include "core/Prefabs.h"
#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "enemies/SceneValueError.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/Hero.h"
#include "scenery/DestroyWhenOutScreen.h"

namespace game {

namespace {
bool isThirdLevel() { return Utils::CurrLevel == 3; }

// A tank's hull may carry its collider on a child; the tank is named on the object or above.
bool isTank(const engine::Node* node) {
    // Only a prefix counts: "Tank2" matches, "BigTank" does not.
    for (; node; node = node->parent())
        if (node->name().rfind("Tank", 0) == 0) return true;
    return false;
}
}  // namespace

void Runner::CheckSceneValues() const {
    Enemy::CheckSceneValues();
    const char* missing = !feetTransform ? "feetTransform" : (!nextTransform ? "nextTransform" : nullptr);
    if (missing)
        ThrowSceneValue(*this, std::string("field '") + missing + "' is missing: the runner probes the ground there");
}

float Runner::Dir() const { return node().localScale().x > 0 ? 1.0f : -1.0f; }

void Runner::IsGround(bool grounded) {
    _isGround = grounded;
    if (engine::Animator* animator = _animator.get()) animator->setBool(_groundedParam, grounded);
}

void Runner::IsFire(bool firing) {
    _isFire = firing;
    if (engine::Animator* animator = _animator.get()) animator->setBool(_fireParam, firing);
}

void Runner::start() {
    _state = StateEnum::Sleep;
    _rigid2D = engine::Ref<engine::Body>(node().getComponent<engine::Body>());
    _animator = engine::Ref<engine::Animator>(node().getComponent<engine::Animator>());
    // Must follow the fetch of the animator, whose parameter it sets. The value is provisional, as
    // update probes the ground even during Sleep.
    IsGround(true);
    if (Hero* hero = Hero::Instance(); hero && node().position().x > hero->node().position().x) Reverse();
    RandomDurationFire();
    node().addComponent<DestroyWhenOutScreen>()->Rate(2);
    _spriteRenderer = engine::Ref<engine::SpriteRenderer>(node().getComponent<engine::SpriteRenderer>());
    if (engine::SpriteRenderer* sprite = _spriteRenderer.get()) sprite->setEnabled(false);
}

void Runner::RandomDurationFire() { durationFile = engine::Random::range(randomFireStart, randomFireDelta); }

void Runner::update() {
    engine::Body* body = _rigid2D.get();
    if (_state == StateEnum::Death || _isFire || !body) return;
    // Counted before the Live test, so time spent falling brings the first shot nearer; during the
    // firing pose the count stands still.
    _timeFireCount += engine::Time::deltaTime();
    CheckState();
    if (_state != StateEnum::Live) return;
    if (_isGround) {
        if (!IsNextGround()) JumpOrReverse();
        // With a delay of 4.6 s the shot comes on the first grounded frame past 4.6; one that
        // falls due in the air waits for the landing.
        if (durationFile < _timeFireCount) {
            Fire();
            _timeFireCount = 0;
            return;  // it stands through its firing pose
        }
    }
    // Keeps the vertical speed, so a leap just begun or a fall goes on, and asks Dir again because
    // JumpOrReverse may have turned the runner.
    body->setVelocity({Dir() * speed.x, body->velocity().y});
}

void Runner::CheckState() {
    engine::Body* body = _rigid2D.get();
    // Rising means more than the solver's rounding of a body at rest.
    if (!isThirdLevel() && body && body->velocity().y > Hero::kRisingSpeed) {
        IsGround(false);
        return;
    }
    const uint32_t mask = GameManager::Instance ? GameManager::Instance->EnemyGroundMask : 0u;
    const engine::Vec2 feet = feetTransform ? feetTransform->position().xy() : node().position().xy();
    engine::Collider* under = engine::PhysicsWorld::instance().overlapBox(feet, kProbe, 0, mask);
    if (!under)
        IsGround(false);
    else if (under->node().compareTag(TagName::Ground))
        IsGround(true);
    // Other enemy-only ground leaves the state as it was.
}

bool Runner::IsNextGround() const {
    if (isThirdLevel()) return true;
    // Unlike CheckState this uses GroundMask and ignores tags: whatever the box hits counts as
    // ground.
    const uint32_t mask = GameManager::Instance ? GameManager::Instance->GroundMask : 0u;
    const engine::Vec2 ahead = nextTransform ? nextTransform->position().xy() : node().position().xy();
    return engine::PhysicsWorld::instance().overlapsBox(ahead, kProbe, 0, mask);
}

void Runner::JumpOrReverse() {
    // A draw of 0.5 turns back, 0.25 leaps, and exactly 0.3 leaps too.
    if (engine::Random::range(0.0f, 1.0f) > 0.3f) {
        Reverse();
        if (engine::Body* body = _rigid2D.get()) body->setVelocity({Dir() * speed.x, 0});
    } else {
        Jump();
    }
}

void Runner::Jump() {
    // Sets the speed outright, so repeated jumps do not add up. It does not test for ground; that
    // is left to the callers.
    if (engine::Body* body = _rigid2D.get()) body->setVelocity({Dir() * speed.x, isThirdLevel() ? 10.0f : 8.0f});
}

void Runner::Fire() {
    IsFire(true);
    const engine::Vec2 muzzle = bulletPosition ? bulletPosition->position().xy() : node().position().xy();
    Fire(muzzle, {8 * Dir(), 0}, 0, 1, 0);
    if (engine::Body* body = _rigid2D.get()) body->setVelocity({0, 0});
    // Only the firing flag and the delay change here, so a runner killed during the pose stays in
    // Death and update keeps returning early.
    CallFunc(0.5f, [this] {
        IsFire(false);
        RandomDurationFire();
    });
}

void Runner::DeathSea() {
    if (Prefabs* prefabs = Prefabs::Instance(); prefabs && prefabs->SeaEnter) {
        const engine::Vec3 p = node().position();
        prefabs->SeaEnter->instantiate({p.x, p.y, p.z - 0.5f});
    }
    // onCollisionEnter still writes _state after this, so it relies on the component outliving the
    // call.
    node().scene()->destroy(&node());
}

void Runner::onCollisionEnter(const engine::Contact& contact) {
    engine::Node* other = contact.otherNode;
    if (!other) return;
    if (other->compareTag(TagName::Ground)) {
        // The hidden sprite doubles as the "not landed yet" mark, so this runs once. A Ground wall
        // counts as well, and the same contact may then also cause a jump.
        if (_spriteRenderer && !_spriteRenderer->enabled()) {
            _state = StateEnum::Live;  // the first landing
            _spriteRenderer->setEnabled(true);
        }
        if (std::fabs(contact.normal.x) >= 0.98f) Jump();  // a wall, not a floor
    }
    // One shot dead in the same step falls into the water exploding, not splashing.
    if (other->compareTag(TagName::Sea) && _state != StateEnum::Death) {
        DeathSea();
        // Death makes IsAllowChangeHeath refuse later hits and keeps a second water contact from
        // splashing again.
        _state = StateEnum::Death;
    }
    if (isTank(other)) Reverse();
}

void Runner::onCollisionExit(const engine::Contact& contact) {
    // IsNextGround is always true in this level, so leaps start here, on leaving the ground,
    // instead of at a probed edge.
    if (isThirdLevel() && contact.otherNode && contact.otherNode->name() == "EnemyGround") Jump();
}

}  // namespace game

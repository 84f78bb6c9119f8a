/*
 * Runs a turret as a loop of delayed calls. After waking, update re-aims it while it stands at
 * originPosition, and BeginAttack triggers the firing clip; the "Fire" message leads to Fire,
 * which shoots and calls BeginAttack again. Fire also queues Hide and Show around the pause
 * between bursts. Whether it is covered is not stored but read from its local position, so aiming
 * and hittability both depend on where the node stands.
 */
#include "enemies/Spinner.h"

#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "enemies/SceneValueError.h"
#include "hero/Hero.h"

namespace game {

const char* ToString(Spinner::LookEnum look) {
    switch (look) {
        case Spinner::LookEnum::Normal: return "Normal";
        case Spinner::LookEnum::UpCross: return "UpCross";
        case Spinner::LookEnum::Up: return "Up";
        case Spinner::LookEnum::DownCross: return "DownCross";
        case Spinner::LookEnum::Down: return "Down";
    }
    return "?";
}

Spinner::Spinner() {
    bindMessage("Fire", [this](const std::string&) { Fire(); });
}

void Spinner::CheckSceneValues() const {
    Enemy::CheckSceneValues();
    std::string problem;
    if (bulletPositions.size() != 5)
        problem = "field 'bulletPositions' has " + std::to_string(bulletPositions.size()) +
                  " muzzles, it needs 5 (one per look)";
    else if (!prefabBullet)
        problem = "field 'prefabBullet' is missing: the kind fires a bullet template";
    // Skipped when a problem is already known, and stops at the first missing muzzle, so the error
    // names one fault.
    for (size_t i = 0; problem.empty() && i < bulletPositions.size(); ++i)
        if (!bulletPositions[i]) problem = "field 'bulletPositions' entry " + std::to_string(i) + " is missing";
    if (!problem.empty()) ThrowSceneValue(*this, problem);
}

void Spinner::start() {
    animator = node().getComponent<engine::Animator>();
    originPosition = node().localPosition();
    // The default cover is worked out from the start position: from (3, 2, 0) it is (3, 1, 0.5).
    if (positionOff == engine::Vec3{}) positionOff = {originPosition.x, originPosition.y - 1, 0.5f};
    _state = StateEnum::Sleep;
}

void Spinner::update() {
    if (_state == StateEnum::Sleep) CheckActive(1, [this] { BeginAttack(0.2f); });
    // The exact comparison holds because Show puts back the stored originPosition itself. In
    // cover, angle and look stay as they were set.
    if (node().localPosition() == originPosition && _state == StateEnum::Live) {
        angle = AngleFollowHero(false);
        FolloweHero(static_cast<int>(angle));
    }
}

void Spinner::Look(LookEnum look) {
    _look = look;
    // The enum's order matters twice: DownCross, 3, gives the animator 0.75 and also picks muzzle
    // 3 in Fire.
    if (animator) animator->setFloat("state", static_cast<float>(look) * 0.25f);
}

Spinner::LookEnum Spinner::LookFor(int angleDegrees) {
    // The aim points away from the hero, since Fire adds 180: an aim of 90 shoots at 270 and takes
    // the Down look. Left and right share a look because FolloweHero mirrors the node. Values that
    // are not listed fall to Normal.
    switch (angleDegrees) {
        case 45:
        case 135: return LookEnum::DownCross;
        case 90: return LookEnum::Down;
        case 225:
        case 315: return LookEnum::UpCross;
        case 270: return LookEnum::Up;
        default: return LookEnum::Normal;  // 0, 180, 360
    }
}

void Spinner::FolloweHero(int angleDegrees) {
    Look(LookFor(angleDegrees));
    Hero* hero = Hero::Instance();
    const bool heroRight = hero && node().position().x < hero->node().position().x;
    node().setLocalScale({heroRight ? 1.0f : -1.0f, 1, 1});
}

void Spinner::BeginAttack(float delay) {
    if (_state != StateEnum::Live) return;
    CallFunc(delay, [this] {
        // Checked again here, as the turret may have died during the delay.
        if (_state == StateEnum::Live && animator) animator->setTrigger("fire");
    });
}

void Spinner::Fire() {
    if (_state != StateEnum::Live) return;
    // Must come before the test of attackCount, which reads the count this call has just moved on.
    const float next = NextBurstDelay();
    // The count starts again after the burst's last shot, when an on-off turret ducks for the pause.
    if (attackCount == 0 && OnOff) {
        Hide(1);
        Show(durationFile - 0.25f);
    }
    const size_t look = static_cast<size_t>(_look);
    if (Utils::IsOnScreen(node(), {1.1f, 1.1f}) && look < bulletPositions.size() && bulletPositions[look])
        Fire(bulletPositions[look]->position().xy(), Utils::GetSpeed({8, 0}, angle + 180), 0, 1, 0);
    // Outside the screen test, so a shot skipped off screen still keeps the cycle going.
    BeginAttack(next);
}

void Spinner::Hide(float delay) {
    CallFunc(delay, [this] {
        if (_state == StateEnum::Death) return;  // a dying turret hops from where it was hit
        node().setLocalPosition(positionOff);
        Look(LookEnum::DownCross);
        if (animator) animator->setBool("hidden", true);  // drawn closed while in cover
    });
}

void Spinner::Show(float delay) {
    CallFunc(delay, [this] {
        if (_state == StateEnum::Death) return;
        // Aims afresh before stepping out, because update did not follow the hero while it was in
        // cover.
        angle = AngleFollowHero(false);
        FolloweHero(static_cast<int>(angle));
        node().setLocalPosition(originPosition);
        if (animator) animator->setBool("hidden", false);
    });
}

bool Spinner::IsInvisible() const { return OnOff && node().localPosition() != originPosition; }

}  // namespace game

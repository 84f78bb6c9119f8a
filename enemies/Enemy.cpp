/*
 * Carries an enemy from its scene values to its explosion. Waking checks those values and sets the
 * score; CheckActive then turns the enemy Live by camera distance. Hits enter through the Heath
 * setter and forced kills through ForceDeath, and both end in the virtual Death. The aiming and
 * burst helpers only compute angles and delays, leaving the timing of shots to the caller.
 */
#include "enemies/Enemy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/GameManager.h"
#include "core/Prefabs.h"
#include "core/Utils.h"
#include "enemies/EnemyBulletN.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "enemies/SceneValueError.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "hero/Hero.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

const char* ToString(Enemy::StateEnum state) {
    switch (state) {
        case Enemy::StateEnum::Sleep: return "Sleep";
        case Enemy::StateEnum::Open: return "Open";
        case Enemy::StateEnum::Live: return "Live";
        case Enemy::StateEnum::Death: return "Death";
    }
    return "?";
}

// The check runs first so that a bad health throws before it is turned into points. A Score of 0
// counts as unset: health 3 then pays 300.
void Enemy::awake() {
    CheckSceneValues();
    // Worth 100 points per unit of the health it was placed with.
    if (Score == 0)
        Score = static_cast<int>(std::min<std::int64_t>(std::int64_t(heath) * 100, std::numeric_limits<int>::max()));
}

void Enemy::CheckSceneValues() const {
    std::string problem;
    if (heath < 0 || heath > kMaxHeath)
        problem = "field 'heath' is " + std::to_string(heath) + ", it must be from 0 to " + std::to_string(kMaxHeath);
    else if (numberBullet < 0)
        problem = "field 'numberBullet' is " + std::to_string(numberBullet) + ", it must be 0 or more";
    else if (NeedsMuzzle() && !bulletPosition)
        problem = "field 'bulletPosition' is missing: the kind fires from a muzzle point";
    else if (NeedsMuzzle() && !prefabBullet)
        problem = "field 'prefabBullet' is missing: the kind fires a bullet template";
    if (!problem.empty()) ThrowSceneValue(*this, problem);
}

// The state is not tested, so a call on an enemy already Live runs active again. ScreenSize is
// half the view: with the camera at 20, a half width of 6 and cameraExtra 1, any x below 27
// passes, however far left.
void Enemy::CheckActive(float cameraExtra, std::function<void()> active) {
    const float x = node().position().x;
    if (x < CameraPosition().x + Utils::ScreenSize().x + cameraExtra) {
        _state = StateEnum::Live;
        if (active) active();
    }
}

EnemyBulletN* Enemy::Fire(Vec2 pos, Vec2 speed, float angle, float scale, float rotate) {
    if (!Utils::IsOnScreen(node(), {1.1f, 1.1f}) || !prefabBullet) return nullptr;
    engine::Node* shot = prefabBullet->instantiate(Vec3{pos.x, pos.y, -3});
    shot->setLocalEulerAngles({0, 0, angle});
    shot->setLocalScale({scale, scale, scale});
    auto* bullet = shot->getComponent<EnemyBulletN>();
    if (!bullet) return nullptr;
    bullet->Velocity(speed);
    if (rotate != 0) bullet->AngularVelocity(rotate);
    return bullet;
}

// The value is the new health, not the damage. IsAllowChangeHeath must refuse hits once the enemy
// is dying, or another value of 0 or less would run Death and pay the score twice.
void Enemy::Heath(int value) {
    if (!IsAllowChangeHeath()) return;
    if (!Utils::IsOnScreen(node(), {1.1f, 1.1f})) return;
    heath = value;
    if (value <= 0) Death();
}

// Skips both gates of the setter; the health test keeps a second call from paying again.
void Enemy::ForceDeath() {
    if (heath <= 0) return;
    heath = 0;
    Death();
}

void Enemy::DeathAnim() {
    if (auto* animator = node().getComponent<engine::Animator>()) animator->setTrigger("death");
}

void Enemy::Death() {
    if (GameManager* manager = GameManager::Instance) manager->AddScore(Score);
    _state = StateEnum::Death;
    // Kinds without a body or an animator still hop and explode.
    if (auto* body = node().getComponent<engine::Body>()) node().scene()->destroy(body);
    DeathAnim();
    const float sx = node().localScale().x;
    engine::Node* self = &node();
    // The explosion comes before the destroy because ExplodeHere reads the node's position.
    engine::Tween::moveBy(node(), {-0.5f * sx, 0.5f, 0}, 0.15f, engine::Ease::OutExpo, [this, self] {
        ExplodeHere(1.5f);
        self->scene()->destroy(self);
    });
}

void Enemy::ExplodeHere(float scale) const {
    Prefabs* prefabs = Prefabs::Instance();
    if (!prefabs || !prefabs->EnemyEX) return;
    const Vec3 p = node().position();
    engine::Node* ex = prefabs->EnemyEX->instantiate({p.x, p.y, p.z - 0.5f});
    ex->setLocalScale({scale, scale, scale});
}

void Enemy::Reverse() {
    Vec3 s = node().localScale();
    s.x = -s.x;
    node().setLocalScale(s);
}

Vec3 Enemy::CameraPosition() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->node().position() : Vec3{};
}

// Adding 180 makes the angle non-negative, so the cast after adding 0.5 rounds to the nearest
// step. Offset (3, 0) gives 180 and (-3, -2) gives 33.7, snapped to 45. Both 0 and 360 can come
// out: (-3, -1) gives 0, (-3, 0) gives 360.
float Enemy::SnappedAngle(Vec2 d) {
    const float a = std::atan2(d.y, d.x) * engine::kRadToDeg + 180.0f;
    return 45.0f * static_cast<float>(static_cast<int>(a / 45.0f + 0.5f));
}

float Enemy::AngleFollowHero(bool half) const {
    Hero* hero = Hero::Instance();
    if (!hero) return 0;
    const Vec2 d = hero->node().position().xy() - node().position().xy();
    if (half && d.x * node().localScale().x > 0) return 0;
    return SnappedAngle(d);
}

// With numberBullet 2 and durationFile 3 the answers run 0.25, 3, 0.25, 3. The count is raised
// before the comparison, so it never equals a numberBullet of 0 and the pause never comes.
float Enemy::BurstDelay(int& attackCount, int numberBullet, float durationFile) {
    attackCount += 1;
    if (attackCount == numberBullet) {
        attackCount = 0;
        return durationFile;
    }
    return 0.25f;
}

float Enemy::NextBurstDelay() { return BurstDelay(attackCount, numberBullet, durationFile); }

Enemy* Enemy::Of(engine::Node* colliderNode) {
    return colliderNode ? colliderNode->getComponentInParent<Enemy>() : nullptr;
}

}  // namespace game

#include "devtools/PlayerModel.h"

#include <algorithm>
#include <cmath>

#include "bosses/Boss_1.h"
#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBulletN.h"
#include "hero/Hero.h"

namespace game {

namespace {
// The hero's body around his position, as the shots meet it (world units).
constexpr float kBodyBelow = 1.0f, kBodyAbove = 0.6f;
// A shot above this (below his position) passes over him lying down (the lying box ends 0.6
// below his position; a little to spare).
constexpr float kLyingTop = 0.5f;
// A lobbed shell further off than this (seconds until it would reach him) is not yet his worry;
// he follows its arc in steps of kArcStep seconds.
constexpr float kShellHorizon = 1.5f, kArcStep = 1.0f / 60;
constexpr float kBodyHalfWidth = 0.4f;
// A shell that appears this near a glowing muzzle, this soon after the glow began, is the one
// the glow warned of (world units; frames: the glow lasts 21, a frame or two to spare).
constexpr float kMuzzleReach = 1.0f;
constexpr long kWarningFrames = 24;
// A glowing muzzle nearer than this beside him and less than this above his position fires
// its shell into him before any answer to the shell itself (world units).
constexpr float kCloseMuzzle = 1.5f, kCloseMuzzleAbove = 1.5f;
// He keeps this far inside the view's edges when he runs from a shell (world units).
constexpr float kEdgeMargin = 1.0f;
// In an arena, further left than this inside the view (world units), he walks back up.
constexpr float kArenaBackUp = 3.0f;
}  // namespace

const PlayerModel::Sighting* PlayerModel::find(const engine::Node& node) const {
    for (const Sighting& s : _sightings)
        if (s.node.get() == &node) return &s;
    return nullptr;
}

void PlayerModel::sight(engine::Node& node) {
    if (find(node)) return;
    Sighting s;
    s.node = engine::Ref<engine::Node>(&node);
    s.seen = _frame;
    s.reaction = engine::Random::range(kReactionMinFrames, kReactionEndFrames);
    for (const Warning& w : _warnings) {
        if (!w.muzzle || _frame - w.start > kWarningFrames) continue;
        const engine::Vec3 m = w.muzzle->position(), p = node.position();
        if (std::fabs(m.x - p.x) > kMuzzleReach || std::fabs(m.y - p.y) > kMuzzleReach) continue;
        // The glow told him it was coming: he has been watching that muzzle since.
        s.seen = w.start;
        s.reaction = w.reaction;
        break;
    }
    s.jumpLead = engine::Random::range(kJumpLeadMin, kJumpLeadMax);
    _sightings.push_back(s);
}

void PlayerModel::watchCannons(const engine::Scene& scene) {
    std::vector<const engine::Animator*> glowing;
    scene.forEachComponent<Boss_1>([&](Boss_1* boss) {
        if (boss->State() != Enemy::StateEnum::Live || !Utils::IsOnScreen(boss->node(), {1, 1})) return;
        for (auto [cannon, muzzle] :
             {std::pair{boss->gun1, boss->gun1Bullet}, std::pair{boss->gun2, boss->gun2Bullet}}) {
            if (!cannon || !muzzle || !cannon->isInState("Fire", cannon->showingLayer())) continue;
            glowing.push_back(cannon);
            if (std::find(_glowing.begin(), _glowing.end(), cannon) != _glowing.end()) continue;
            Warning w;
            w.muzzle = engine::Ref<engine::Node>(muzzle);
            w.start = _frame;
            w.reaction = engine::Random::range(kReactionMinFrames, kReactionEndFrames);
            _warnings.push_back(w);
        }
    });
    _glowing = std::move(glowing);
    _warnings.erase(std::remove_if(_warnings.begin(), _warnings.end(),
                                   [&](const Warning& w) { return !w.muzzle || _frame - w.start > kWarningFrames; }),
                    _warnings.end());
}

void PlayerModel::Observe(const engine::Scene& scene, const Hero& hero) {
    ++_frame;
    watchCannons(scene);
    if (hero.IsDeath() && !_wasDead)
        _hurtPlaces.push_back(_climbing ? hero.node().position().y : hero.node().position().x);
    _wasDead = hero.IsDeath();
    _sightings.erase(std::remove_if(_sightings.begin(), _sightings.end(), [](const Sighting& s) { return !s.node; }),
                     _sightings.end());
    scene.forEachComponent<Enemy>([&](Enemy* enemy) {
        if ((enemy->State() == Enemy::StateEnum::Live || enemy->State() == Enemy::StateEnum::Open) &&
            Utils::IsOnScreen(enemy->node(), {1, 1}))
            sight(enemy->node());
    });
    scene.forEachComponent<EnemyBulletN>([&](EnemyBulletN* shot) {
        if (Utils::IsOnScreen(shot->node(), {1, 1})) sight(shot->node());
    });
}

bool PlayerModel::Noticed(const engine::Node& node) const {
    const Sighting* s = find(node);
    return s && _frame - s->seen >= s->reaction;
}

float PlayerModel::JumpLead(const engine::Node& shot) const {
    const Sighting* s = find(shot);
    return s ? s->jumpLead : kJumpLeadMin;
}

PlayerModel::Dodge PlayerModel::AnswerShots(const engine::Scene& scene, const Hero& hero) const {
    Dodge answer;
    const engine::Vec3 at = hero.node().position();
    const bool wading = hero.State() == Hero::StateEnum::Sea;
    const float gravity = engine::PhysicsWorld::instance().gravity().y;
    for (const Warning& w : _warnings) {
        // A muzzle glowing right above his head: its shell would be on him before he could answer
        // it, so he lies down at the glow, under where it will fly.
        if (!w.muzzle || _frame - w.start < w.reaction) continue;
        const engine::Vec3 m = w.muzzle->position();
        if (std::fabs(m.x - at.x) < kCloseMuzzle && m.y - at.y < kCloseMuzzleAbove && m.y > at.y) answer.lie = true;
    }
    for (EnemyBulletN* shot : scene.findComponents<EnemyBulletN>()) {
        const engine::Vec3 p = shot->node().position();
        const engine::Body* body = shot->node().getComponent<engine::Body>();
        const engine::Vec2 v = body ? body->velocity() : shot->Velocity();
        const float g = body ? body->gravityScale() * gravity : 0.0f;
        if (!Noticed(shot->node())) continue;
        if (g == 0 && std::fabs(v.y) > std::fabs(v.x)) {
            // A straight shot coming down steeply (a turret above him): where it passes him, and
            // when. In water he ducks under it; on land he steps out from under it.
            const engine::Vec2 rel{p.x - at.x, p.y - at.y};
            const float speed2 = v.x * v.x + v.y * v.y;
            const float t = -(rel.x * v.x + rel.y * v.y) / speed2;
            if (t < 0 || t > JumpLead(shot->node())) continue;
            const float qx = rel.x + v.x * t, qy = rel.y + v.y * t;
            if (std::fabs(qx) > kBodyHalfWidth + 0.3f || qy < -kBodyBelow || qy > kBodyAbove) continue;
            if (wading)
                answer.duck = true;
            else
                answer.run = v.x < 0 ? 1.0f : -1.0f;
            continue;
        }
        if (g == 0) {
            // A straight shot: how long until it is at his x, and is it at body height then.
            const float dx = p.x - at.x;
            if (std::fabs(v.x) < 0.01f || dx * v.x >= 0) continue;
            const float t = std::max(0.0f, std::fabs(dx) - 0.3f) / std::fabs(v.x);
            const float y = p.y + v.y * t;
            if (y < at.y - kBodyBelow || y > at.y + kBodyAbove) continue;
            if (t > JumpLead(shot->node())) continue;
            if (wading)
                answer.duck = true;
            else if (y > at.y - kLyingTop)
                answer.lie = true;
            else
                answer.jump = true;
            continue;
        }
        // A lobbed shell: follow its arc ahead and see whether it meets him where he stands. A
        // big shell meets him sooner by its size, which he sees.
        float size = 0;
        if (const auto* round = shot->node().getComponent<engine::CircleCollider>())
            size = round->radius() * std::fabs(shot->node().lossyScale().x);
        float t = 0;
        engine::Vec2 q{p.x, p.y}, w = v;
        bool hits = false;
        for (; t < kShellHorizon; t += kArcStep) {
            if (std::fabs(q.x - at.x) < kBodyHalfWidth + size && q.y > at.y - kBodyBelow - size &&
                q.y < at.y + kBodyAbove + size) {
                hits = true;
                break;
            }
            q = q + w * kArcStep;
            w.y += g * kArcStep;
        }
        if (!hits) continue;
        if (wading) {
            answer.duck = true;
            continue;
        }
        if (std::fabs(w.y) < std::fabs(w.x)) {
            // Coming in from the side: as a straight shot.
            const bool low = q.y > at.y - kLyingTop;
            if (t <= JumpLead(shot->node())) (low ? answer.lie : answer.jump) = true;
            continue;
        }
        // Coming down on him: out from under it, the way it came from (it flies on away from
        // there), unless the edge of the view is too near on that side.
        const float centre = Enemy::CameraPosition().x, half = Utils::ScreenSize().x;
        float run = w.x < 0 ? 1.0f : -1.0f;
        if (run < 0 && at.x < centre - half + kEdgeMargin) run = 1;
        if (run > 0 && at.x > centre + half - kEdgeMargin) run = -1;
        answer.run = run;
    }
    return answer;
}

float PlayerModel::Pace(float heroX, bool fighting, bool standing) {
    // The last enemy down: he takes in that it is over before he goes on.
    if (_wasFighting && !fighting) _waitFrames = engine::Random::range(kReactionMinFrames, kReactionEndFrames);
    _wasFighting = fighting;
    if (fighting || !standing) return 1;  // a jump once begun is carried through
    if (_waitFrames > 0) {
        --_waitFrames;
        return 0;
    }
    const float every = _climbing ? kLookEveryUp : kLookEvery;
    if (_nextLookX < -1e8f) _nextLookX = heroX + every;
    if (_lookFrames > 0) {
        --_lookFrames;
        return 0;
    }
    if (heroX >= _nextLookX) {
        // New ground has come into view: a look at it before running on.
        _nextLookX = heroX + every;
        _lookFrames = kLookFrames - 1;
        return 0;
    }
    for (float hurt : _hurtPlaces) {
        if (heroX < hurt - kWaryBefore || heroX > hurt + kWaryAfter) continue;
        // Where he died before: a few steps, a look, a few steps.
        return _stepClock++ % (kStepRunFrames + kStepWaitFrames) < kStepRunFrames ? 1.0f : 0.0f;
    }
    return 1;
}

void PlayerModel::Steer(const engine::Scene& scene, const Hero& hero, bool fighting, bool inArena, float lastHorizontal,
                        float& horizontal, float& vertical, bool& jump) {
    const bool standing = hero.State() == Hero::StateEnum::Ground;
    const float pace = Pace(hero.node().position().x, fighting, standing || hero.State() == Hero::StateEnum::Sea);
    if (!fighting && !inArena) horizontal = pace;
    // Run from the boss's shells to the far side of the arena, out of reach of it: back up.
    if (!fighting && inArena &&
        hero.node().position().x < Enemy::CameraPosition().x - Utils::ScreenSize().x + kArenaBackUp)
        horizontal = 1;
    // A jump once begun is carried through: stopping in the air drops him into the gap.
    if (hero.State() == Hero::StateEnum::Jump && lastHorizontal > 0 && horizontal == 0) horizontal = 1;
    const Dodge dodge = AnswerShots(scene, hero);
    // Down under a burst he stays down a moment: standing up between its shots meets the next.
    if (dodge.lie && standing)
        _lieFrames = kLieHoldFrames;
    else if (_lieFrames > 0)
        --_lieFrames;
    if (dodge.duck || (_lieFrames > 0 && !dodge.jump && standing)) {
        horizontal = 0;
        vertical = -1;
    } else if (dodge.run != 0) {
        horizontal = dodge.run;
        vertical = 0;
    }
    jump = dodge.jump && standing;
    if (jump) vertical = 0;  // down and jump would drop through the ground, not jump
}

}  // namespace game

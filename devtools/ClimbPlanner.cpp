#include "devtools/ClimbPlanner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameTypes.h"
#include "core/Level.h"
#include "core/Utils.h"
#include "enemies/FlyingRock.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "hero/Hero.h"

namespace game {

namespace {
// The hero's feet lie this far below his position (world units).
constexpr float kFeet = 1.07f;
// The surfaces a jump reaches: their tops from this much above his feet to this much (his jump
// lifts his feet 2.10 units; a little kept in hand).
constexpr float kReachLow = 0.3f, kReachHigh = 2.05f;
// A solid ledge's edge is climbed from beside it only this high: higher, the jump's top is too
// short a moment over the edge.
constexpr float kSideReach = 1.5f;
// Where he stands: this far inside a platform he jumps up through, this far out from the edge
// of a ledge he jumps onto, and this far inside the ends of what he stands on.
constexpr float kUnderInset = 0.35f, kBesideOut = 0.45f, kFootInset = 0.25f;
// Close enough to where he means to jump from (world units; a frame's run is 0.067).
constexpr float kAtStand = 0.12f;
// His feet count as wading until they are this far out of the water (half their probe's width).
constexpr float kWetOut = 0.42f;
// At the top of the climb he jumps this far beside the view's middle (world units).
constexpr float kTopAside = 3.4f;
// Jumps for one surface that land him back where he jumped from before he gives it up.
constexpr int kTries = 3;
// His height from his feet to the top of his head (world units).
constexpr float kHeadroom = 1.35f;
// His body from his feet up (world units): the feet collider's height and a little more.
constexpr float kBodyTall = 1.6f;

uint32_t groundMask() {
    GameManager* manager = GameManager::Instance;
    return manager && manager->GroundMask ? manager->GroundMask : engine::kAllLayers;
}

float viewX() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->node().position().x : 0.0f;
}
}  // namespace

bool ClimbPlanner::CeilingOver(float x, float feet, float top) {
    // Solid ground over the first part of the rise, while he is still below the ledge's top: the
    // jump meets its underside and he falls back where he started, and tries again for ever.
    const float lo = feet + kBodyTall - 0.3f, hi = top + kBodyTall;
    if (hi <= lo) return false;
    for (engine::Collider* c :
         engine::PhysicsWorld::instance().overlapBoxAll({x, (lo + hi) * 0.5f}, {0.56f, hi - lo}, 0, groundMask()))
        if (!c->oneWay()) return true;
    return false;
}

bool ClimbPlanner::IsClimb(const CameraManager& camera) {
    return std::fabs(camera.Min.x - camera.Max.x) < 0.01f && camera.Max.y - camera.Min.y > 1;
}

bool ClimbPlanner::under(const Hero& hero, Span& out) const {
    const engine::Vec3 at = hero.node().position();
    const float feet = at.y - kFeet;
    engine::Collider* best = nullptr;
    float bestTop = -1e9f;
    for (engine::Collider* c :
         engine::PhysicsWorld::instance().overlapBoxAll({at.x, feet - 0.05f}, {0.5f, 0.14f}, 0, groundMask())) {
        const engine::Rect b = c->bounds();
        const float top = b.y + b.h;
        if (top <= feet + 0.1f && top > bestTop) {
            best = c;
            bestTop = top;
        }
    }
    if (!best) return false;
    const engine::Rect b = best->bounds();
    out = {b.x, b.x + b.w, bestTop, best->oneWay(), best->node().getComponent<FlyingRock>() != nullptr, best};
    return true;
}

ClimbPlanner::Span ClimbPlanner::walkable(Span s) const {
    if (s.mover) return s;
    // A pool and its banks, or two ledges laid end to end, are one walk.
    for (int side = -1; side <= 1; side += 2) {
        for (int guard = 0; guard < 8; ++guard) {
            const float x = side < 0 ? s.x0 - 0.05f : s.x1 + 0.05f;
            bool grown = false;
            for (engine::Collider* c :
                 engine::PhysicsWorld::instance().overlapBoxAll({x, s.top - 0.05f}, {0.04f, 0.04f}, 0, groundMask())) {
                const engine::Rect b = c->bounds();
                if (std::fabs(b.y + b.h - s.top) > 0.03f || c->node().getComponent<FlyingRock>()) continue;
                if (side < 0 && b.x < s.x0 - 0.01f) s.x0 = b.x, grown = true;
                if (side > 0 && b.x + b.w > s.x1 + 0.01f) s.x1 = b.x + b.w, grown = true;
            }
            if (!grown) break;
        }
    }
    return s;
}

bool ClimbPlanner::deadEnd(const engine::Collider* c) const {
    for (const auto& d : _deadEnds)
        if (d.get() == c) return true;
    return false;
}

bool ClimbPlanner::SafeToMove(const Hero& hero, float dx) const {
    Span s;
    if (!under(hero, s)) return false;
    s = walkable(s);
    const float x = hero.node().position().x + dx;
    return x > s.x0 + kFootInset && x < s.x1 - kFootInset;
}

ClimbPlanner::Step ClimbPlanner::Plan(const Hero& hero) {
    Step step;
    const engine::Vec3 at = hero.node().position();
    const float feet = at.y - kFeet;
    if (hero.State() == Hero::StateEnum::Jump) {
        // In the air: over the surface he jumped for.
        if (_hasTarget && std::fabs(_targetX - at.x) > 0.2f) step.horizontal = _targetX > at.x ? 1.0f : -1.0f;
        _airborne = true;
        return step;
    }
    const bool landed = _airborne;
    _airborne = false;
    _hasTarget = false;
    Span here;
    if (!under(hero, here)) return step;
    _highest = std::max(_highest, here.top);
    const Span run = walkable(here);
    // The water along his walk: he cannot jump while he wades (his feet wade until they are
    // clear of it by their own half-width).
    std::vector<std::pair<float, float>> wet;
    for (engine::Collider* c : engine::PhysicsWorld::instance().overlapBoxAll(
             {(run.x0 + run.x1) * 0.5f, run.top - 0.05f}, {run.x1 - run.x0, 0.04f}, 0, groundMask())) {
        const engine::Rect b = c->bounds();
        if (c->node().compareTag(TagName::Sea) && std::fabs(b.y + b.h - run.top) < 0.03f)
            wet.push_back({b.x - kWetOut, b.x + b.w + kWetOut});
    }
    // A place to jump from, moved out of the water within [lo, hi]; false when there is none.
    auto dry = [&](float& x, float lo, float hi) {
        for (auto [w0, w1] : wet) {
            if (x <= w0 || x >= w1) continue;
            const float left = w0 - 0.01f, right = w1 + 0.01f;
            const bool leftOk = left >= lo, rightOk = right <= hi;
            if (!leftOk && !rightOk) return false;
            x = leftOk && (!rightOk || x - left < right - x) ? left : right;
        }
        return true;
    };
    const float cx = viewX(), halfW = Utils::ScreenSize().x;
    const float viewLo = cx - halfW + 0.4f, viewHi = cx + halfW - 0.4f;
    const float walkLo = std::max(run.x0 + kFootInset, viewLo), walkHi = std::min(run.x1 - kFootInset, viewHi);

    // The surfaces above within a jump, and how each is climbed from here.
    struct Way {
        float standX, jumpH, landX, top;
        engine::Collider* to;
    };
    std::vector<Way> ways;
    bool moverAbove = false;
    const float midY = feet + (kReachLow + kReachHigh) * 0.5f;
    for (engine::Collider* c : engine::PhysicsWorld::instance().overlapBoxAll(
             {cx, midY}, {2 * halfW, kReachHigh - kReachLow}, 0, groundMask())) {
        const engine::Rect b = c->bounds();
        const float top = b.y + b.h, dy = top - feet;
        if (dy <= kReachLow || dy > kReachHigh || c == here.collider) continue;
        if (deadEnd(c)) continue;
        const float a0 = b.x, a1 = b.x + b.w;
        const bool mover = c->node().getComponent<FlyingRock>() != nullptr;
        moverAbove = moverAbove || mover;
        if (c->oneWay()) {
            const float lo = std::max(a0 + kUnderInset, walkLo), hi = std::min(a1 - kUnderInset, walkHi);
            float x = std::clamp(at.x, lo, hi);
            if (lo <= hi && dry(x, lo, hi)) {
                ways.push_back({x, 0, x, top, c});
                continue;
            }
            if (mover) continue;  // not here yet: he waits for it
        }
        if (dy > (c->oneWay() ? kReachHigh : kSideReach)) continue;
        if (run.x0 <= a0 - 0.6f && run.x1 >= a0 - 1.6f) {
            float x = std::clamp(a0 - kBesideOut, walkLo, walkHi);
            if (x < a0 && dry(x, walkLo, a0 - 0.1f) && !CeilingOver(x, feet, top))
                ways.push_back({x, 1, std::min(a0 + 0.8f, a1 - 0.3f), top, c});
        }
        if (run.x1 >= a1 + 0.6f && run.x0 <= a1 + 1.6f) {
            float x = std::clamp(a1 + kBesideOut, walkLo, walkHi);
            if (x > a1 && dry(x, a1 + 0.1f, walkHi) && !CeilingOver(x, feet, top))
                ways.push_back({x, -1, std::max(a1 - 0.8f, a0 + 0.3f), top, c});
        }
    }
    // A solid ledge over the place he would jump from cuts the jump short: no way from there.
    std::erase_if(ways, [&](const Way& w) {
        for (engine::Collider* c : engine::PhysicsWorld::instance().overlapBoxAll({w.standX, feet + kHeadroom + 1.1f},
                                                                                  {0.5f, 2.0f}, 0, groundMask()))
            if (!c->oneWay() && c != w.to && c != here.collider) return true;
        return false;
    });
    if (!ways.empty()) {
        // The highest surface in reach, and of those the nearest way to it.
        const auto best = std::min_element(ways.begin(), ways.end(), [&](const Way& a, const Way& b) {
            if (std::fabs(a.top - b.top) > 0.05f) return a.top > b.top;
            return std::fabs(a.standX - at.x) < std::fabs(b.standX - at.x);
        });
        if (std::fabs(best->standX - at.x) > kAtStand) {
            step.horizontal = best->standX > at.x ? 1.0f : -1.0f;
            return step;
        }
        if (hero.State() != Hero::StateEnum::Ground) {
            // Still wading at the bank: a step on out of the water.
            step.horizontal = at.x < best->standX ? 1.0f : -1.0f;
            return step;
        }
        // A jump for the same surface that keeps landing him back where he was: he gives it up,
        // as a player would after a few tries.
        if (best->to != _jumpedFor.get() || here.collider != _jumpedFrom.get()) {
            _tries = 0;
        } else if (landed && ++_tries >= kTries) {
            _deadEnds.emplace_back(best->to);
            _tries = 0;
            return step;
        }
        _jumpedFor = engine::Ref<engine::Collider>(best->to);
        _jumpedFrom = engine::Ref<engine::Collider>(here.collider);
        step.horizontal = best->jumpH;
        step.jump = true;
        _targetX = best->landX;
        _hasTarget = true;
        return step;
    }
    if (here.mover || moverAbove) return step;  // riding, or waiting for the rock to come by
    // Nothing in reach: if anything lies higher in view, this is a dead end to drop back from;
    // if nothing does, this is the top of the climb, where he jumps.
    const float viewTop =
        (engine::Camera::main() ? engine::Camera::main()->node().position().y : at.y) + Utils::ScreenSize().y;
    const bool higher = viewTop > feet + kReachHigh && engine::PhysicsWorld::instance().overlapsBox(
                                                           {cx, (feet + kReachHigh + viewTop) * 0.5f},
                                                           {2 * halfW, viewTop - feet - kReachHigh}, 0, groundMask());
    if (!higher) {
        // Out from under whatever waits above the top (a boss hanging there) before the jump.
        if (std::fabs(at.x - cx) < kTopAside) {
            step.horizontal = at.x >= cx ? 1.0f : -1.0f;
            return step;
        }
        step.jump = hero.State() == Hero::StateEnum::Ground;
        return step;
    }
    // He remembers it, as a player would, and does not climb onto it again.
    if (!deadEnd(here.collider)) _deadEnds.emplace_back(here.collider);
    GameManager* manager = GameManager::Instance;
    if (here.oneWay && hero.feetTransform && manager && manager->Level &&
        manager->Level->IsAllowJumpDown(*hero.feetTransform, 1.5f)) {
        step.drop = true;
        return step;
    }
    // A solid dead end, or one whose drop the level does not allow (nothing below in view): off
    // its end nearer the middle of the view.
    step.horizontal = std::fabs(run.x0 - cx) < std::fabs(run.x1 - cx) ? -1.0f : 1.0f;
    return step;
}

}  // namespace game

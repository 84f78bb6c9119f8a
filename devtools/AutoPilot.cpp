#include "devtools/AutoPilot.h"

#include <cmath>
#include <limits>

#include "core/CameraManager.h"
#include "devtools/DevOptions.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/Utils.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBulletN.h"
#include "hero/Hero.h"
#include "hero/HeroTop.h"

namespace game {

namespace {
// How far the bot looks for something to shoot, in world units from the gun.
constexpr float kEngageRange = 7.5f;
// Frames without progress before it jumps to get unstuck.
constexpr int kStuckFrames = 45;
// Frames a player backs off from a bank he is stuck against in the water.
constexpr int kBackOffFrames = 20;
// Enemies behind the hero farther than this are left behind.
constexpr float kBehindRange = 3.0f;
// A player ranks a boss's parts as though they were this much farther off (world units).
constexpr float kPartsAfter = 4.0f;
// Fighting in one place this long (frames) without getting on: run on regardless for a while.
constexpr int kFightLimitFrames = 600;
constexpr int kRunOnFrames = 150;
// Frames the clear panel shows before the bot goes back to the mission select.
constexpr int kClearLookFrames = 180;
// Frames between the bot's presses of continue on the game-over panel (the sponsor break may
// not have loaded at the first).
constexpr int kOverLookFrames = 60;
}  // namespace

engine::Vec2 AutoPilot::aimAt(engine::Vec2 from, engine::Vec2 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float angle = std::atan2(dy, dx) * 180.0f / 3.14159265f;
    // Eight sectors of 45 degrees centred on the eight aims.
    const int sector = static_cast<int>(std::lround(angle / 45.0f));
    static const float kH[] = {-1, -1, 0, 1, 1, 1, 0, -1, -1};
    static const float kV[] = {0, -1, -1, -1, 0, 1, 1, 1, 0};
    const int i = sector + 4;  // -4..4
    return {kH[i], kV[i]};
}

namespace {
// The layers the hero stands on (all of them in a scene without a game manager).
uint32_t groundMask() {
    GameManager* manager = GameManager::Instance;
    return manager && manager->GroundMask ? manager->GroundMask : engine::kAllLayers;
}
}  // namespace

bool AutoPilot::groundAt(engine::Vec2 center, engine::Vec2 size) const {
    return engine::PhysicsWorld::instance().overlapsBox(center, size, 0, groundMask());
}

bool AutoPilot::wallAt(engine::Vec2 center, engine::Vec2 size) const {
    for (engine::Collider* c : engine::PhysicsWorld::instance().overlapBoxAll(center, size, 0, groundMask()))
        if (c->node().name() != "MoveUp") return true;
    return false;
}

bool AutoPilot::gapAhead(engine::Vec3 at) const { return !groundAt({at.x + 1.1f, at.y - 2.2f}, {0.3f, 2.6f}); }

bool AutoPilot::wallOrGapAhead(engine::Vec3 at) const {
    const float dir = 1;
    // A player sees a platform overhead for what it is: his wall is one at his knees, and not a
    // climbing block, which lifts him as he runs into it.
    const bool wall = player_ ? wallAt({at.x + dir * 0.55f, at.y - 0.8f}, {0.2f, 0.4f})
                              : groundAt({at.x + dir * 0.55f, at.y - 0.3f}, {0.2f, 0.6f});
    return wall || gapAhead(at);
}

bool AutoPilot::shotAtBody(engine::Vec3 at) const {
    // As a player would; the cheat's hero has nothing to fear.
    if (Hero::Invincible) return false;
    for (EnemyBulletN* shot : node().scene()->findComponents<EnemyBulletN>()) {
        const engine::Vec3 p = shot->node().position();
        const engine::Vec2 v = shot->Velocity();
        const float dx = p.x - at.x;
        const bool closing = (dx > 0 && v.x < 0) || (dx < 0 && v.x > 0);
        if (closing && std::fabs(dx) < 2.2f && p.y > at.y - 1.0f && p.y < at.y + 0.6f) return true;
    }
    return false;
}

void AutoPilot::press(float horizontal, float vertical, bool jump) {
    engine::Input& input = engine::Input::instance();
    if (horizontal != sentX_) input.queueAxis("Horizontal", horizontal);
    if (vertical != sentY_) input.queueAxis("Vertical", vertical);
    if (jump != sentJump_) input.queueButton("Jump", jump);
    sentX_ = horizontal;
    sentY_ = vertical;
    sentJump_ = jump;
}

void AutoPilot::start() {
    if (DevOptions::AutoplayPlayer) player_ = std::make_unique<PlayerModel>();
}

void AutoPilot::update() {
    // A cleared level: after a look at the score, back to the mission select as a player would.
    // Out of lives: take a continue as a player who wants to see the end would (the panel's own
    // button, so the sponsor break and its reward run as for a player).
    GamePlay* hud = GamePlay::Instance;
    clearFrames_ = hud && hud->IsClear() ? clearFrames_ + 1 : 0;
    if (clearFrames_ == kClearLookFrames) engine::Input::instance().queueClick("ButtonMenu");
    overFrames_ = hud && hud->IsOver() ? overFrames_ + 1 : 0;
    if (overFrames_ > 0 && overFrames_ % kOverLookFrames == 0) engine::Input::instance().queueClick("ButtonContinue");
    Hero* hero = Hero::Instance();
    if (player_ && hero) player_->Observe(*node().scene(), *hero);
    if (!hero || hero->IsDeath() || GameManager::State != GameState::Playing) {
        press(0, 0, false);
        return;
    }
    const engine::Vec3 at = hero->node().position();
    const engine::Vec3 gun3 = hero->GunPosition();
    const engine::Vec2 gun{gun3.x, gun3.y};

    // The nearest enemy on screen within reach that a shot can hurt now. Those behind count only
    // when close: a gate behind that keeps sending soldiers must not hold the bot for ever.
    CameraManager* camera = node().scene()->findComponent<CameraManager>();
    const bool inArena = camera && camera->MoveToMax && camera->CurrMin.x >= camera->Max.x - 0.01f;
    engine::Node* target = nullptr;
    float best = std::numeric_limits<float>::max();
    if (ignoreTargetsFrames_ > 0) --ignoreTargetsFrames_;
    if (ignoreTargetsFrames_ == 0) node().scene()->forEachComponent<Enemy>([&](Enemy* enemy) {
        // A player also stops for a tank still opening: he sees it, though it cannot be hurt yet.
        const bool opening = player_ && enemy->State() == Enemy::StateEnum::Open;
        if (!opening && (enemy->State() != Enemy::StateEnum::Live || !enemy->IsAllowChangeHeath())) return;
        // A player shoots at a boss's cannons and core, not at its hull, which takes no hits.
        if (player_ && enemy->IsBoss()) return;
        const engine::Vec3 p = enemy->node().position();
        const float d = std::hypot(p.x - gun.x, p.y - gun.y);
        if (p.x < gun.x - 1 && d > kBehindRange) return;
        // A player deals first with a soldier coming at him, then goes back to the boss's
        // parts, which cannot reach him.
        const float rank = player_ && enemy->IsAttacked() ? d + kPartsAfter : d;
        // The view test last: it looks the camera up, and most enemies fail the cheap tests.
        if (rank < best && d < kEngageRange && Utils::IsOnScreen(enemy->node(), {1, 1}) &&
            (!player_ || player_->Noticed(enemy->node()))) {
            best = rank;
            target = &enemy->node();
        }
    });

    float h = 1, v = 0;
    if (target) {
        engine::Vec3 p = target->position();
        // A player aims at the body he sees, not at its feet (where a soldier's position is).
        if (const engine::Collider* body = player_ ? target->getComponent<engine::Collider>() : nullptr)
            p.y += body->offset().y;
        const engine::Vec2 aim = aimAt(gun, {p.x, p.y});
        // Something ahead on our level: keep running and firing. Something ahead a little below
        // the gun: lie down and fire low. Anything else: stop and aim.
        // In his line of fire: its body about level with the gun, lying on his ground included.
        // A player stops for it in the arena as well.
        const bool inLine = p.y - gun.y < 0.6f && p.y - gun.y > -0.9f;
        const bool aheadLevel = aim.y == 0 && aim.x > 0 && (!inArena || (player_ && inLine));
        // A player already lying down stays down while the target is no higher than his gun;
        // the bot stands up and lies down again as the gun drops.
        const bool lying = player_ && hero->Top() && hero->Top()->State() == HeroTop::StateEnum::Low;
        const bool aheadLow = aheadLevel && p.y < gun.y + (lying ? 0.35f : -0.35f) && p.x - gun.x > 1.5f &&
                              hero->State() == Hero::StateEnum::Ground;
        if (aheadLow) {
            h = player_ && hero->Facing() < 0 ? 1 : 0;  // a player turns round before he lies down
            v = -1;
        } else if (player_ && inArena && inLine && aim.y == 0 && aim.x < 0) {
            // A soldier come up behind him in the arena: he turns round and fires from where he
            // stands, rather than walking into it.
            h = hero->Facing() < 0 ? 0 : -1;
        } else if (!aheadLevel) {
            h = aim.x;
            v = aim.y;
        } else if (player_ && inLine) {
            // A player stops to fight what is ahead within his line of fire; facing it, the gun
            // points at it. What his level shots pass under he runs on at, as the bot does.
            h = hero->Facing() > 0 ? 0 : 1;
        }
    } else if (inArena) {
        h = 0;
    }
    const bool standing = hero->State() == Hero::StateEnum::Ground;
    bool shotJump = false;
    if (player_) {
        player_->Steer(*node().scene(), *hero, target != nullptr, inArena, sentX_, h, v, shotJump);
        shotJump = shotJump && !Hero::Invincible;
    }

    // A bridge blows up plank by plank behind him: a player on one runs on over it, firing as
    // he goes, rather than stopping to fight and dropping into the river as it goes.
    if (player_ && standing && h < 1 && !player_->Lying()) {
        const engine::Collider* under = engine::PhysicsWorld::instance().overlapBox({at.x, at.y - 1.1f}, {0.3f, 0.2f}, 0, groundMask());
        if (under && under->node().name() == "Bridge") h = 1;
    }
    // A player who lets go on the brink of a gap slides into it: at the brink he carries on
    // over it instead.
    if (player_ && standing && h <= 0 && hero->Rigid2D() && hero->Rigid2D()->velocity().x > 0.1f && gapAhead(at))
        h = 1;
    // Jump walls and gaps in the way, shots coming in, and whenever no progress is made. A jump
    // under way takes no new one, so the probes of the ground and the look at the shots are made
    // only when their answer is used, the cheapest first.
    const float runH = h;  // what the wall and gap tests go by, before any step back
    stuckFrames_ = (h != 0 && std::fabs(at.x - lastX_) < 0.01f) ? stuckFrames_ + 1 : 0;
    if (!inArena) {
        // Progress is measured from the farthest point reached.
        if (at.x > farthestX_ + 0.5f) {
            farthestX_ = at.x;
            fightFrames_ = 0;
        } else if (++fightFrames_ > kFightLimitFrames) {
            fightFrames_ = 0;
            ignoreTargetsFrames_ = kRunOnFrames;
        }
    }
    lastX_ = at.x;
    bool stuck = false;
    if (stuckFrames_ > kStuckFrames && player_ && hero->State() == Hero::StateEnum::Sea) {
        // Wading against a bank he cannot jump from: a step back and in again climbs it.
        backOffFrames_ = kBackOffFrames;
        stuckFrames_ = 0;
    } else if (stuckFrames_ > kStuckFrames && !(player_ && inArena)) {
        // A player pressed against the boss's prow while he fires is not stuck: jumping there
        // only lifts him into the shells passing over his head.
        stuck = true;
        if (stuckFrames_ > kStuckFrames + 20) stuckFrames_ = 0;
    }
    if (backOffFrames_ > 0) {
        --backOffFrames_;
        h = -1;
    }
    // A jump is a press held for a few frames, then a release, so the next one is a fresh press.
    bool jumpNow = false;
    if (jumpFrames_ > 0) {
        ++jumpFrames_;
        jumpNow = jumpFrames_ <= 6;
        if (jumpFrames_ > 8) jumpFrames_ = 0;
    } else if (stuck || (runH > 0 && standing && wallOrGapAhead(at)) ||
               (player_ ? shotJump : (standing && shotAtBody(at)))) {
        jumpFrames_ = 1;
        jumpNow = true;
    }
    press(h, v, jumpNow);
}

}  // namespace game

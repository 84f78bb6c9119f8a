#include "devtools/AutoPilot.h"

#include <cmath>
#include <limits>

#include "bosses/Boss.h"
#include "bosses/Boss_2.h"
#include "bosses/Boss_3_Gun.h"
#include "core/CameraManager.h"
#include "devtools/DevOptions.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/GameTypes.h"
#include "core/Level.h"
#include "core/Utils.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "enemies/BombHole.h"
#include "enemies/Enemy.h"
#include "enemies/FireHorizontal.h"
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
// Under a boss that hangs over its arena he stands this far beside the line below its core
// (world units): inside the core's width for straight-up shots, or clear of a gun pushed down;
// he paces between the two, pausing this long at each (frames).
constexpr float kUnderBossAside = 0.9f, kBesideBossGun = 2.7f;
constexpr int kArenaPauseFrames = 24;
// The person's pacing under a hanging boss: how far to each side of the core he runs, and his
// stretch beside it while a gun pushes down below the core (world units).
constexpr float kPaceHalf = 2.4f, kBesideGunInner = 2.7f, kBesideGunOuter = 4.0f;
// A gun further below the core than this is pushed down at him (world units).
constexpr float kGunPushedDown = 1.6f;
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
bool PartsDown(const Boss& boss) {
    const std::vector<Enemy*> parts = boss.Parts();
    for (const Enemy* part : parts)
        if (!part || part->State() != Enemy::StateEnum::Death) return false;
    return !parts.empty();
}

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
    const bool wall = _player ? wallAt({at.x + dir * 0.55f, at.y - 0.8f}, {0.2f, 0.4f})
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

namespace {
// The hero's body for a flame's touch: half his width, and the flame's reach above his ground.
constexpr float kHeroHalfWidth = 0.3f, kFlameHalfWidth = 0.22f, kFlameTop = 1.6f;
// His feet lie this far under his position.
constexpr float kFeet = 1.07f;
// Frames looked ahead: a jump's whole flight and a little of the run after it.
constexpr int kFlameLookFrames = 60;
// Frames a run or a stand must stay clear of the flames: the bot chooses again after them.
constexpr int kFlameDecideFrames = 20;
}  // namespace

AutoPilot::Flame AutoPilot::flameAhead(const Hero& hero, engine::Vec3 at, float h) const {
    const float feet = at.y - kFeet;
    const engine::Body* body = hero.Rigid2D();
    const float g = -engine::PhysicsWorld::instance().gravity().y * (body ? body->gravityScale() : 1.0f);
    const float rise = hero.speed.y, flight = 2 * rise / g;
    std::vector<const FireHorizontal*> near;
    for (FireHorizontal* flame : node().scene()->findComponents<FireHorizontal>()) {
        const engine::Vec3 f = flame->node().position();
        if (f.x > at.x - 3 && f.x < at.x + 5 && std::fabs(f.y - feet) < 0.6f) near.push_back(flame);
    }
    if (near.empty()) return Flame::kRunOn;
    // The sweep as the flame's own step makes it: towards points[index], turning at each end.
    auto sweep = [](const FireHorizontal& flame, int frames) {
        float x = flame.node().position().x;
        if (flame.State() != Enemy::StateEnum::Live || flame.points.size() != 2) return x;
        int index = flame.index;
        float ends[2] = {flame.points[0].x, flame.points[1].x};
        for (int i = 0; i < frames; ++i) {
            const float to = ends[index];
            x = std::fabs(to - x) <= flame.moveSpeed ? to : x + (to > x ? flame.moveSpeed : -flame.moveSpeed);
            if (x == to && ++index == 2) {
                index = 0;
                std::swap(ends[0], ends[1]);
            }
        }
        return x;
    };
    // Whether a hero going at `run` (axis value), jumping now or not, meets a flame. He runs at
    // the run's speed from the frame the axis says so (the input has no easing).
    auto touches = [&](float run, bool jump, int frames) {
        float x = at.x;
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / 60.0f;
            const float height = jump && t < flight ? rise * t - 0.5f * g * t * t : 0.0f;
            x += run * hero.speed.x / 60.0f;
            for (const FireHorizontal* flame : near)
                if (std::fabs(x - sweep(*flame, i)) < kHeroHalfWidth + kFlameHalfWidth + 0.1f &&
                    height < kFlameTop + 0.15f)
                    return true;
        }
        return false;
    };
    // A run (or a stand) need only be safe until he can choose again; a jump is the whole flight.
    if (!touches(h, false, kFlameDecideFrames)) return Flame::kRunOn;
    if (!touches(h, true, kFlameLookFrames)) return Flame::kJumpIt;
    // Neither where he meant to go: running on, or a jump from the run, a wait or a step back.
    if (!touches(1, false, kFlameDecideFrames)) return Flame::kRunOnNow;
    if (!touches(1, true, kFlameLookFrames)) return Flame::kJumpOn;
    if (!touches(0, false, kFlameDecideFrames)) return Flame::kWait;
    return Flame::kHoldBack;
}

bool AutoPilot::shotPassesUnder(engine::Vec2 gun, engine::Vec2 target, engine::Vec2 aim) {
    // A level or a slanted aim up: his eight ways leave a mark a little above either line.
    if (aim.x == 0 || aim.y < 0) return false;
    const float dx = std::fabs(target.x - gun.x);
    const float under = target.y - (gun.y + (aim.y > 0 ? dx : 0.0f));
    return under > 0.5f && under < 2.0f;
}

bool AutoPilot::hazardBelow(engine::Vec3 at) const {
    for (BombHole* hole : node().scene()->findComponents<BombHole>())
        if (hole->State() != Enemy::StateEnum::Death && std::fabs(hole->node().position().x - at.x) < 2.0f) return true;
    for (FireHorizontal* flame : node().scene()->findComponents<FireHorizontal>())
        if (std::fabs(flame->node().position().x - at.x) < 2.0f && flame->node().position().y < at.y) return true;
    return false;
}

bool AutoPilot::holeBehind(engine::Vec3 at) const {
    const float feet = at.y - kFeet;
    for (BombHole* hole : node().scene()->findComponents<BombHole>()) {
        const engine::Vec3 p = hole->node().position();
        if (hole->State() != Enemy::StateEnum::Death && std::fabs(p.y - 0.35f - feet) < 0.4f && at.x - p.x > 0 &&
            at.x - p.x < 1.6f)
            return true;
    }
    return false;
}

bool AutoPilot::holeAhead(engine::Vec3 at) const {
    const float feet = at.y - kFeet;
    for (BombHole* hole : node().scene()->findComponents<BombHole>()) {
        if (hole->State() == Enemy::StateEnum::Death) continue;
        const engine::Vec3 p = hole->node().position();
        // The hole's mouth is drawn on the ground under its launch point.
        if (std::fabs(p.y - 0.35f - feet) < 0.4f && p.x - at.x > 1.1f && p.x - at.x < 1.6f) return true;
    }
    return false;
}

void AutoPilot::press(float horizontal, float vertical, bool jump) {
    engine::Input& input = engine::Input::instance();
    if (horizontal != _sentX) input.queueAxis("Horizontal", horizontal);
    if (vertical != _sentY) input.queueAxis("Vertical", vertical);
    if (jump != _sentJump) input.queueButton("Jump", jump);
    _sentX = horizontal;
    _sentY = vertical;
    _sentJump = jump;
}

void AutoPilot::start() {
    if (DevOptions::AutoplayPlayer) _player = std::make_unique<PlayerModel>();
}

void AutoPilot::update() {
    // A cleared level: after a look at the score, back to the mission select as a player would.
    // Out of lives: take a continue as a player who wants to see the end would (the panel's own
    // button, so the sponsor break and its reward run as for a player).
    GamePlay* hud = GamePlay::Instance;
    _clearFrames = hud && hud->IsClear() ? _clearFrames + 1 : 0;
    if (_clearFrames == kClearLookFrames) engine::Input::instance().queueClick("ButtonMenu");
    _overFrames = hud && hud->IsOver() ? _overFrames + 1 : 0;
    if (_overFrames > 0 && _overFrames % kOverLookFrames == 0) engine::Input::instance().queueClick("ButtonContinue");
    Hero* hero = Hero::Instance();
    if (_player && hero) _player->Observe(*node().scene(), *hero);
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
    // The fight is on where the camera has glided in, or where the level has begun its boss at
    // the camera's last place (the staircase's top).
    const Level* level = GameManager::Instance ? GameManager::Instance->Level : nullptr;
    const bool inArena =
        camera && camera->CurrMin.x >= camera->Max.x - 0.01f && (camera->MoveToMax || (level && level->BossLocked()));
    const bool climbing = camera && ClimbPlanner::IsClimb(*camera);
    engine::Node* target = nullptr;
    float best = std::numeric_limits<float>::max();
    if (_ignoreTargetsFrames > 0) --_ignoreTargetsFrames;
    if (_ignoreTargetsFrames == 0)
        node().scene()->forEachComponent<Enemy>([&](Enemy* enemy) {
            // A player also stops for a tank still opening: he sees it, though it cannot be hurt yet.
            const bool opening = _player && enemy->State() == Enemy::StateEnum::Open;
            if (!opening && (enemy->State() != Enemy::StateEnum::Live || !enemy->IsAllowChangeHeath())) return;
            // A player shoots at a boss's cannons, turrets and core, not at its hull, which takes no
            // hits (the second boss's core is the boss itself); a boss whose parts are all down (the
            // fortress, once its turrets are) is itself the mark.
            const auto* boss = dynamic_cast<const Boss*>(enemy);
            const bool mark = enemy->node().getComponent<Boss_2>() || dynamic_cast<const Boss_3_Gun*>(enemy) ||
                              (boss && PartsDown(*boss));
            if (_player && enemy->IsBoss() && !mark) return;
            const engine::Vec3 p = enemy->node().position();
            const float d = std::hypot(p.x - gun.x, p.y - gun.y);
            // In a climb nothing is left behind: what is in view is above, below or beside him.
            if (!climbing && p.x < gun.x - 1 && d > kBehindRange) return;
            // A player deals first with a soldier coming at him, then goes back to the boss's
            // parts, which cannot reach him.
            const float rank = _player && enemy->IsAttacked() ? d + kPartsAfter : d;
            // The view test last: it looks the camera up, and most enemies fail the cheap tests.
            if (rank < best && d < kEngageRange && Utils::IsOnScreen(enemy->node(), {1, 1}) &&
                (!_player || _player->Noticed(enemy->node()))) {
                best = rank;
                target = &enemy->node();
            }
        });

    if (climbing && !inArena) {
        climbFrame(*hero, target, gun);
        return;
    }
    if (climbing && climbArenaFrame(*hero, target)) return;

    float h = 1, v = 0;
    bool reachJump = false;
    if (target) {
        engine::Vec3 p = target->position();
        // A player aims at the body he sees, not at its feet (where a soldier's position is).
        if (const engine::Collider* body = _player ? target->getComponent<engine::Collider>() : nullptr)
            p.y += body->offset().y;
        const engine::Vec2 aim = aimAt(gun, {p.x, p.y});
        // The fortress's turrets stand clear of its shots' way; against the first boss's prow a
        // jump only lifts him into its shells.
        reachJump = _player && inArena && target->getComponent<Boss_3_Gun>() && shotPassesUnder(gun, {p.x, p.y}, aim);
        // Something ahead on our level: keep running and firing. Something ahead a little below
        // the gun: lie down and fire low. Anything else: stop and aim.
        // In his line of fire: its body about level with the gun, lying on his ground included.
        // A player stops for it in the arena as well.
        const bool inLine = p.y - gun.y < 0.6f && p.y - gun.y > -0.9f;
        const bool aheadLevel = aim.y == 0 && aim.x > 0 && (!inArena || (_player && inLine));
        // A player already lying down stays down while the target is no higher than his gun;
        // the bot stands up and lies down again as the gun drops.
        const bool lying = _player && hero->Top() && hero->Top()->State() == HeroTop::StateEnum::Low;
        const bool aheadLow = aheadLevel && p.y < gun.y + (lying ? 0.35f : -0.35f) && p.x - gun.x > 1.5f &&
                              hero->State() == Hero::StateEnum::Ground;
        if (aheadLow) {
            h = _player && hero->Facing() < 0 ? 1 : 0;  // a player turns round before he lies down
            v = -1;
        } else if (_player && inArena && inLine && aim.y == 0 && aim.x < 0) {
            // A soldier come up behind him in the arena: he turns round and fires from where he
            // stands, rather than walking into it.
            h = hero->Facing() < 0 ? 0 : -1;
        } else if (!aheadLevel) {
            h = aim.x;
            v = aim.y;
        } else if (_player && inLine) {
            // A player stops to fight what is ahead within his line of fire; facing it, the gun
            // points at it. What his level shots pass under he runs on at, as the bot does.
            h = hero->Facing() > 0 ? 0 : 1;
        }
    } else if (inArena) {
        h = 0;
    }
    const bool standing = hero->State() == Hero::StateEnum::Ground;
    bool shotJump = false;
    if (_player) {
        _player->Steer(*node().scene(), *hero, target != nullptr, inArena, _sentX, h, v, shotJump);
        shotJump = shotJump && !Hero::Invincible;
    }

    // A bridge blows up plank by plank behind him: a player on one runs on over it, firing as
    // he goes, rather than stopping to fight and dropping into the river as it goes.
    if (_player && standing && h < 1 && !_player->Lying()) {
        const engine::Collider* under =
            engine::PhysicsWorld::instance().overlapBox({at.x, at.y - 1.1f}, {0.3f, 0.2f}, 0, groundMask());
        if (under && under->node().name() == "Bridge") h = 1;
    }
    // Flame jets and bomb holes on his way: jumped when a jump clears them, waited out when not.
    bool hazardJump = false;
    // Over a hole or a flame a jump is carried through: stopping in the air to fire down at it
    // drops him onto it.
    if (!standing && _sentX > 0 && h <= 0 && hazardBelow(at)) h = 1;
    if (standing) {
        const Flame flame = Hero::Invincible && !_player ? Flame::kRunOn : flameAhead(*hero, at, h);
        if (flame == Flame::kRunOnNow || flame == Flame::kJumpOn) h = 1;
        if (flame == Flame::kWait) h = 0;
        if (flame == Flame::kHoldBack) h = -1;  // a step back, until a jump will clear it
        // Back towards a hole he has jumped (to fire at it) he stops short of it.
        if (h < 0 && holeBehind(at)) h = 0;
        hazardJump = flame == Flame::kJumpIt || flame == Flame::kJumpOn || (h > 0 && holeAhead(at));
    }
    // Jump walls and gaps in the way, shots coming in, and whenever no progress is made. A jump
    // under way takes no new one, so the probes of the ground and the look at the shots are made
    // only when their answer is used, the cheapest first.
    const float runH = h;  // what the wall and gap tests go by, before any step back
    _stuckFrames = (h != 0 && std::fabs(at.x - _lastX) < 0.01f) ? _stuckFrames + 1 : 0;
    if (!inArena) {
        // Progress is measured from the farthest point reached.
        if (at.x > _farthestX + 0.5f) {
            _farthestX = at.x;
            _fightFrames = 0;
        } else if (++_fightFrames > kFightLimitFrames) {
            _fightFrames = 0;
            _ignoreTargetsFrames = kRunOnFrames;
        }
    }
    _lastX = at.x;
    bool stuck = false;
    if (_stuckFrames > kStuckFrames && _player && hero->State() == Hero::StateEnum::Sea) {
        // Wading against a bank he cannot jump from: a step back and in again climbs it.
        _backOffFrames = kBackOffFrames;
        _stuckFrames = 0;
    } else if (_stuckFrames > kStuckFrames && !(_player && inArena)) {
        // A player pressed against the boss's prow while he fires is not stuck: jumping there
        // only lifts him into the shells passing over his head.
        stuck = true;
        if (_stuckFrames > kStuckFrames + 20) _stuckFrames = 0;
    }
    if (_backOffFrames > 0) {
        --_backOffFrames;
        h = -1;
    }
    // A jump under way takes no new one, so the probes of the ground and the look at the shots
    // are made only when their answer is used.
    const bool jumpNow = _jumpFrames > 0 ? jumpPress(false)
                                         : jumpPress(stuck || hazardJump || (reachJump && standing) ||
                                                     (runH > 0 && standing && wallOrGapAhead(at)) ||
                                                     (_player ? shotJump : (standing && shotAtBody(at))));
    press(h, v, jumpNow);
}

bool AutoPilot::climbArenaFrame(Hero& hero, engine::Node* target) {
    // A boss that hangs over the arena: he fights it from under it, firing up into the core.
    Boss* boss = node().scene()->findComponent<Boss>();
    if (!boss || boss->State() != Enemy::StateEnum::Live || boss->Heath() <= 0) return false;
    const engine::Vec3 at = hero.node().position(), b = boss->node().position();
    if (b.y < at.y + 1.5f) return false;
    const bool standing = hero.State() == Hero::StateEnum::Ground;
    const float side = at.x < b.x ? -1.0f : 1.0f;
    // While one of its guns pushes down below the core, it would fire into him from a hand's
    // breadth: he steps well aside until it has gone round. He does not stand still under guns
    // that aim where he was a second ago either: he paces from under the core out to the side
    // and back (anyone learns both in a first fight).
    bool gunBelow = false;
    for (Enemy* part : boss->Parts())
        if (part && part->Heath() > 0 && part->node().position().y < b.y - kGunPushedDown) gunBelow = true;
    float h = 0;
    bool cornered = false;
    if (_player) {
        // A player keeps moving: he runs from one side of the core to the other and back, so
        // every aimed shot comes down where he was; with a gun pushed down he keeps to his side.
        const float spot = gunBelow ? b.x + side * (_arenaLeg == 0 ? kBesideGunInner : kBesideGunOuter)
                                    : b.x + (_arenaLeg == 0 ? -kPaceHalf : kPaceHalf);
        if (std::fabs(at.x - spot) < 0.15f) _arenaLeg = 1 - _arenaLeg;
        h = spot > at.x ? 1.0f : -1.0f;
        // He looks ahead at where his run takes him and where the shots he has seen are going:
        // on towards his end if they all miss him there, else standing or turning back, whichever
        // they miss (short of the view's edge).
        const float edge = Utils::ScreenSize().x - 0.8f, cam = Enemy::CameraPosition().x;
        const float ways[3] = {h, 0, -h};
        bool clear = false;
        for (float way : ways) {
            if (way != 0 && way * (at.x - cam) > edge) continue;
            if (!arenaShotMeets(at, way)) {
                h = way;
                clear = true;
                break;
            }
        }
        // Hemmed in (at the view's edge, most often): he jumps the shot that comes lowest.
        cornered = !clear;
    } else {
        const bool under = !gunBelow && _arenaLeg == 0;
        const float spot = b.x + side * (under ? kUnderBossAside : kBesideBossGun);
        h = std::fabs(at.x - spot) > 0.12f ? (spot > at.x ? 1.0f : -1.0f) : 0.0f;
        if (h == 0 && ++_arenaPause > kArenaPauseFrames) {
            _arenaPause = 0;
            _arenaLeg = 1 - _arenaLeg;
        }
    }
    float v = 1;
    // A soldier come into the arena is met first, as in any fight.
    if (target && std::fabs(target->position().y - at.y) < 1.2f) {
        const float dx = target->position().x - at.x;
        h = hero.Facing() == (dx > 0 ? 1 : -1) ? 0 : (dx > 0 ? 1.0f : -1.0f);
        v = 0;
    }
    bool jump = false;
    if (_player) {
        // Running on, he neither jumps nor lies down: every shot here comes down from above,
        // and both keep him where it is going.
        if (h != 0) v = 1;
        jump = cornered && standing && !Hero::Invincible;
    } else if (standing && shotAtBody(at)) {
        jump = true;
        v = 0;
    }
    // Under the boss a jump would carry him into its core or a gun: he steps aside instead.
    if (jump && _jumpFrames == 0 && somethingOverhead(at)) {
        jump = false;
        h = at.x < b.x ? -1.0f : 1.0f;
    }
    press(h, v, jumpPress(jump));
    return true;
}

bool AutoPilot::arenaShotMeets(engine::Vec3 at, float way) const {
    // His body standing (from his feet to his head about his position, a shot's size added) run
    // forward at his running speed, against each shot's straight way, over the next 0.8 s.
    constexpr float kRun = 3.9f, kHalfWidth = 0.45f, kBelow = 1.2f, kAbove = 0.7f, kHorizon = 0.8f, kStep = 1 / 30.0f;
    for (EnemyBulletN* shot : node().scene()->findComponents<EnemyBulletN>()) {
        if (_player && !_player->Noticed(shot->node())) continue;
        const engine::Vec3 p = shot->node().position();
        const engine::Body* body = shot->node().getComponent<engine::Body>();
        const engine::Vec2 v = body ? body->velocity() : shot->Velocity();
        for (float t = 0; t < kHorizon; t += kStep) {
            const float x = p.x + v.x * t - (at.x + way * kRun * t), y = p.y + v.y * t - at.y;
            if (std::fabs(x) < kHalfWidth && y > -kBelow && y < kAbove) return true;
        }
    }
    return false;
}

bool AutoPilot::somethingOverhead(engine::Vec3 at) const {
    // The column a jump sweeps: his width, from his head to the top of the jump (world units).
    constexpr float kHead = 0.28f, kLift = 2.2f;
    for (engine::Collider* c : engine::PhysicsWorld::instance().overlapBoxAll({at.x, at.y + kHead + kLift * 0.5f},
                                                                              {0.7f, kLift}, 0, engine::kAllLayers))
        if (c->node().compareTag(TagName::Enemy)) return true;
    return false;
}

bool AutoPilot::jumpPress(bool start) {
    // A jump is a press held for a few frames, then a release, so the next one is a fresh press.
    if (_jumpFrames > 0) {
        ++_jumpFrames;
        const bool held = _jumpFrames <= 6;
        if (_jumpFrames > 8) _jumpFrames = 0;
        return held;
    }
    if (!start) return false;
    _jumpFrames = 1;
    return true;
}

void AutoPilot::climbFrame(Hero& hero, engine::Node* target, engine::Vec2 gun) {
    const bool standing = hero.State() == Hero::StateEnum::Ground;
    if (_player) _player->Climbing(true);
    ClimbPlanner::Step step = _climb.Plan(hero);
    // Fighting in one place this long without climbing: climb on regardless for a while.
    if (_climb.Highest() > _climbBest + 0.3f) {
        _climbBest = _climb.Highest();
        _fightFrames = 0;
    } else if (++_fightFrames > kFightLimitFrames) {
        _fightFrames = 0;
        _ignoreTargetsFrames = kRunOnFrames;
    }
    float h = step.horizontal, v = 0;
    bool jump = step.jump, drop = step.drop;
    bool planned = true;  // h is the climb's own: it keeps to the surface or means to leave it
    if (target && hero.State() != Hero::StateEnum::Jump) {
        // He fights from where he stands: a diagonal aim runs him along, so only where the
        // surface goes on (else he climbs on past it); facing round takes one frame's step.
        engine::Vec3 p = target->position();
        if (const engine::Collider* body = target->getComponent<engine::Collider>()) p.y += body->offset().y;
        const engine::Vec2 aim = aimAt(gun, {p.x, p.y});
        const bool diagonal = aim.x != 0 && aim.y != 0;
        if (!diagonal || _climb.SafeToMove(hero, aim.x * 0.5f)) {
            v = aim.y;
            if (diagonal)
                h = aim.x;
            else if (aim.x != 0)
                h = hero.Facing() == (aim.x > 0 ? 1 : -1) ? 0 : aim.x;
            else
                h = 0;
            jump = drop = false;
            planned = false;
        }
    } else if (target) {
        const engine::Vec2 aim = aimAt(gun, {target->position().x, target->position().y});
        v = aim.y;  // in the air he aims as he flies
    }
    if (_player) {
        // The person's pace (looks at new ground, waits after a fight, steps where he died) and
        // his answers to the shots he has seen.
        const float pace = _player->Pace(hero.node().position().y, target != nullptr,
                                         standing || hero.State() == Hero::StateEnum::Sea);
        if (pace == 0 && standing && !target) {
            h = 0;
            jump = drop = false;
        }
        const PlayerModel::Dodge dodge = _player->AnswerShots(*node().scene(), hero);
        if (dodge.duck || (dodge.lie && standing)) {
            h = 0;
            v = -1;
            jump = drop = false;
        } else if (dodge.run != 0 && _climb.SafeToMove(hero, dodge.run * 0.6f)) {
            h = dodge.run;
            v = 0;
            planned = false;
        }
        if (dodge.jump && standing && !Hero::Invincible) {
            jump = true;
            v = 0;
        }
    } else if (standing && !jump && shotAtBody(hero.node().position())) {
        jump = true;
        v = 0;
    }
    if (drop) {
        h = 0;
        v = -1;
    }
    // What the fight or a dodge asks never walks him off his ledge.
    if (!planned && standing && h != 0 && !jump && !_climb.SafeToMove(hero, h * 0.3f)) h = 0;
    // A run let go of dies away over a moment: where that would carry him over the edge he holds
    // against it, as a player steadies himself at a brink.
    if (standing && h == 0 && !jump && !drop && hero.Rigid2D()) {
        const float vx = hero.Rigid2D()->velocity().x;
        if (std::fabs(vx) > 0.1f && !_climb.SafeToMove(hero, vx > 0 ? 0.35f : -0.35f)) h = vx > 0 ? -1.0f : 1.0f;
    }
    press(h, v, jumpPress(jump || drop));
}

}  // namespace game

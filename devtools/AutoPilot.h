#pragma once
// The built-in bot of --autoplay: it plays through the player's own controls, writing the
// "Horizontal" and "Vertical" axes and the "Jump" button into the input queue as a script would,
// so everything downstream (the hero's rules, recording) is the same as for a player.
// It runs right, jumps walls, gaps, bomb holes and when stuck, times its jumps over flame jets (or
// waits them out), walks up stairs of climbing blocks, aims at the nearest enemy on screen, and
// stands and fights once the camera has reached the boss arena or the staircase's top; where the
// camera rises with the hero (its x fixed) it climbs instead (ClimbPlanner) and fights from where
// it stands; on the game-over panel it takes a continue
// while there is one, and on the clear panel it goes back to the mission select. It draws no random numbers: a seed and
// the level replay the same run. With --autoplay-player it plays through a person's limits
// (PlayerModel), which draws its reaction times from the game's random source.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "devtools/ClimbPlanner.h"
#include "devtools/PlayerModel.h"

namespace game {

class Hero;

class AutoPilot : public engine::Component {
public:
    ENGINE_COMPONENT(AutoPilot)

    void start() override;
    void update() override;

private:
    /// The (Horizontal, Vertical) that points the gun from `from` at `to`, snapped to eight ways.
    static engine::Vec2 aimAt(engine::Vec2 from, engine::Vec2 to);
    bool groundAt(engine::Vec2 center, engine::Vec2 size) const;
    /// Ground in the box other than a climbing block.
    bool wallAt(engine::Vec2 center, engine::Vec2 size) const;
    /// No ground under the next step of a hero standing at `at`.
    bool gapAhead(engine::Vec3 at) const;
    /// A wall just ahead of a hero standing at `at`, or no ground under the next step.
    bool wallOrGapAhead(engine::Vec3 at) const;
    /// An enemy shot closing in on the hero's body at `at` (the bot's own look; the player model
    /// has its own).
    bool shotAtBody(engine::Vec3 at) const;
    void press(float horizontal, float vertical, bool jump);
    /// One frame of a climbing level (the camera's x fixed, rising with the hero): the climb
    /// planner's step, the fight with `target` (none: nothing to fight) from where he stands, and
    /// the answers to shots.
    void climbFrame(Hero& hero, engine::Node* target, engine::Vec2 gun);
    /// One frame of the fight in a climb's arena, under a boss that hangs over it: false when
    /// there is no such fight (then the flat arena's fight is played).
    bool climbArenaFrame(Hero& hero, engine::Node* target);
    /// Under a hanging boss: whether a shot meets the body of a hero standing at `at` within
    /// 0.8 s as he runs the way `way` (-1, 0 or 1) at his running speed.
    bool arenaShotMeets(engine::Vec3 at, float way) const;
    /// An enemy's body (a boss's core or gun) in the column a jump from `at` would sweep.
    bool somethingOverhead(engine::Vec3 at) const;
    /// Starts or carries on the press of a jump; true while the button is held.
    bool jumpPress(bool start);

    /// What the flame jets sweeping across the hero's ground near `at` ask of him, going at the
    /// axis value h: nothing (kRunOn), a jump now (kJumpIt), running on instead (kRunOnNow) or
    /// jumping from a run (kJumpOn) when his own way meets a flame, a wait (kWait), and a step
    /// back (kHoldBack) when nothing else keeps clear of them. Looked at as the flames sweep.
    enum class Flame { kRunOn, kJumpIt, kRunOnNow, kJumpOn, kWait, kHoldBack };
    Flame flameAhead(const Hero& hero, engine::Vec3 at, float h) const;
    /// A shot along the level or slanted-up aim `aim` from `gun` passes under `target` by more
    /// than its reach, by less than a jump lifts the gun: a player jumps to hit it (a turret a
    /// little above him on the fortress's front).
    static bool shotPassesUnder(engine::Vec2 gun, engine::Vec2 target, engine::Vec2 aim);
    /// A bomb hole or a flame jet under (or beside) a hero in the air at `at`.
    bool hazardBelow(engine::Vec3 at) const;
    /// A bomb hole in his ground just behind him, near enough that a step back meets it.
    bool holeBehind(engine::Vec3 at) const;
    /// A bomb hole in his ground just ahead, near enough to jump over from where he stands.
    bool holeAhead(engine::Vec3 at) const;

    float _lastX = 0;
    int _stuckFrames = 0;
    int _jumpFrames = 0;
    int _clearFrames = 0;
    int _overFrames = 0;
    float _farthestX = -1e9f;
    int _fightFrames = 0;
    int _ignoreTargetsFrames = 0;
    int _backOffFrames = 0;
    float _sentX = 2, _sentY = 2;  // nothing sent yet
    bool _sentJump = false;
    ClimbPlanner _climb;
    int _arenaLeg = 0, _arenaPause = 0;  // the pacing under a boss that hangs over its arena
    float _climbBest = -1e9f;
    std::unique_ptr<PlayerModel> _player;  // only with --autoplay-player
};

}  // namespace game

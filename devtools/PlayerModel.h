#pragma once
// A person's limits for the bot (--autoplay-player): the bot plays as it does, but through a
// player who has never seen the level and reacts as people do. The figures are fixed from common
// human-factors values, not fitted to any play time:
//  - reaction: 12 to 18 frames (0.2 to 0.3 s, 0.25 s on average), drawn from the game's random
//    source for each thing he sees, between its appearing (an enemy in view, a shot fired, a
//    shell lobbed) and his answer to it (aiming, stopping, jumping, stepping away);
//  - a warning he sees before the shot itself: the first boss's cannons glow for 0.35 s before
//    each shell leaves. He reacts to the glow as to anything seen (12 to 18 frames, drawn at the
//    glow's start), and the shell that comes out of that muzzle counts as seen from the glow's
//    start, so he follows it from the muzzle instead of first seeing it in flight;
//    A muzzle glowing just above his head (closer than 1.5 units) fires into him before any answer
//    to the shell could come, so there he lies down at the glow itself;
//  - timing a dodge: he jumps a shot at his legs, or lies down under one at his chest, when it is
//    0.15 to 0.35 s away (drawn per shot; the spread of people's coincidence timing), and never
//    before he has reacted to it. Letting go of the run stops it on that frame, so he lies or
//    ducks from a run as late as from a stand;
//  - a lobbed shell whose arc he sees meeting him (its size counted, as he sees it): from the side
//    he jumps it as a shot, from above he runs out from under it; a shot coming down steeply he
//    steps out from under; in water he ducks under anything coming at him;
//  - he does not know the level: he stops to fight an enemy he has seen ahead in his line of fire
//    (a tank still opening too), aiming at its body, stays down under a burst for 0.5 s, waits his
//    reaction time after the last enemy falls before going on, looks 0.5 s (two fixations) at
//    each new half screen (6.4 units) of ground, and where he died before he advances in steps
//    (0.5 s running, 0.5 s looking) from 6 units before the place to 2 beyond it;
//  - terrain that has been in view for a while (walls, gaps, platforms) he jumps in time, as the
//    bot does, but walks into a climbing block; he never lets go on the brink of a gap (the run
//    slides on into it), steps back from a bank he is stuck against in the water, and runs on over
//    a bridge that is blowing up behind him;
//  - he fights a boss through its cannons and core, walking back up when its shells drove him to
//    the far side; pressed against its prow he does not jump (the shells fly over his head there),
//    and a soldier coming up behind him he meets first, turning round where he stands.
// The last few are what anyone learns in a first fight; they are rules, not figures.
// With the option off none of this exists and nothing is drawn from the random source.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace engine {
class Animator;
class Node;
class Scene;
}  // namespace engine

namespace game {

class Hero;

class PlayerModel {
public:
    static constexpr int kReactionMinFrames = 12, kReactionEndFrames = 19;  // 12..18
    static constexpr float kJumpLeadMin = 0.15f, kJumpLeadMax = 0.35f;      // seconds
    static constexpr int kLookFrames = 30;
    static constexpr float kLookEvery = 6.4f;
    static constexpr float kLookEveryUp = 3.6f;  // climbing: each new half screen of height
    static constexpr int kStepRunFrames = 30, kStepWaitFrames = 30;
    static constexpr float kWaryBefore = 6, kWaryAfter = 2;
    static constexpr int kLieHoldFrames = 30;  // down under a burst he stays down half a second

    /// His answer to the shots in view he has had time to see: lie down under a straight one at
    /// chest height, jump one at his legs, duck under either in water, run from a lobbed one
    /// coming down on him.
    struct Dodge {
        bool jump = false;
        bool lie = false;  // a shot that passes over a man lying down
        bool duck = false;
        float run = 0;  // -1 or 1: the Horizontal he runs away with
    };

    /// In a climbing level his progress, the new ground he looks at and the places he died are
    /// heights, not distances along the level.
    void Climbing(bool on) { _climbing = on; }
    /// Once per frame: notes what is in view now and where the hero died.
    void Observe(const engine::Scene& scene, const Hero& hero);
    /// Whether he has seen the node long enough to answer it.
    bool Noticed(const engine::Node& node) const;
    /// He is down under a burst (and stays down a moment).
    bool Lying() const { return _lieFrames > 0; }
    /// How long before a shot reaches him he jumps it (seconds; drawn when he first saw it).
    float JumpLead(const engine::Node& shot) const;
    Dodge AnswerShots(const engine::Scene& scene, const Hero& hero) const;
    /// The run input while nothing is to be fought: 1 to go on, 0 while he waits, looks or steps.
    /// `heroX` is his progress: his x, or his height while climbing.
    /// `fighting` says he has a target now; `standing` that he has ground or water underfoot.
    float Pace(float heroX, bool fighting, bool standing);
    /// His say in the bot's (Horizontal, Vertical) for this frame: his pace where nothing is to be
    /// fought (`fighting`: the bot has a target), a jump carried through (`lastHorizontal`: the
    /// run input sent last), and his answer to the shots he has seen; `jump` is set when he jumps
    /// one.
    void Steer(const engine::Scene& scene, const Hero& hero, bool fighting, bool inArena, float lastHorizontal,
               float& horizontal, float& vertical, bool& jump);

private:
    struct Sighting {
        engine::Ref<engine::Node> node;
        long seen = 0;
        int reaction = 0;
        float jumpLead = 0;
    };
    // A cannon's glow seen: the muzzle it will fire from, when it began, his reaction to it.
    struct Warning {
        engine::Ref<engine::Node> muzzle;
        long start = 0;
        int reaction = 0;
    };
    const Sighting* find(const engine::Node& node) const;
    void sight(engine::Node& node);
    void watchCannons(const engine::Scene& scene);

    std::vector<Sighting> _sightings;
    std::vector<Warning> _warnings;
    std::vector<const engine::Animator*> _glowing;  // the cannons glowing last frame
    std::vector<float> _hurtPlaces;
    long _frame = 0;
    bool _wasDead = false;
    bool _climbing = false;
    bool _wasFighting = false;
    int _waitFrames = 0;
    int _lookFrames = 0;
    int _stepClock = 0;
    int _lieFrames = 0;
    float _nextLookX = -1e9f;
};

}  // namespace game

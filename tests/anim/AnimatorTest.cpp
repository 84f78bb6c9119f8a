// State machines, parameters, layers, clip timing and events of the Animator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/anim/AnimTestUtil.h"
#include "tests/support/LogLines.h"

using animtest::Rig;

namespace {

// Warnings go to the in-memory log only; tests that expect one read it there.
struct QuietLog : ::testing::Environment {
    void SetUp() override { engine::Log::setPrintLevel(engine::Log::Level::Error); }
};
[[maybe_unused]] auto* const quiet = ::testing::AddGlobalTestEnvironment(new QuietLog);

const char* kStates = R"({
  "sheet": "Images/Test/actor",
  "parameters": {"grounded": {"type": "bool", "default": true}, "speed": "float", "mode": "int",
                 "fire": "trigger", "death": "trigger"},
  "clips": {
    "Idle": {"frames": [0], "frameTime": 0.1},
    "Run": {"frames": [1, 2], "frameTime": 0.1},
    "Jump": {"frames": [3], "frameTime": 0.1},
    "Fire": {"frames": [4, 5], "frameTime": 0.1, "loop": false},
    "Dance": {"frames": [6], "frameTime": 0.1},
    "Death": {"frames": [7, 8], "frameTime": 0.1, "loop": false}
  },
  "layers": [{
    "default": "Idle",
    "states": [{"name": "Idle"}, {"name": "Run"}, {"name": "Jump"}, {"name": "Fire"}, {"name": "Dance"},
               {"name": "Death"}],
    "transitions": [
      {"from": "*", "to": "Death", "when": "death"},
      {"from": "Idle", "to": "Run", "when": ["speed > 0.5", "grounded"]},
      {"from": "Run", "to": "Idle", "when": "speed < 0.5"},
      {"from": "Idle", "to": "Jump", "when": "!grounded"},
      {"from": "Jump", "to": "Idle", "when": "grounded"},
      {"from": "Idle", "to": "Fire", "when": "fire"},
      {"from": "Fire", "to": "Idle", "exitTime": 1},
      {"from": "Idle", "to": "Dance", "when": "mode == 2"},
      {"from": "Dance", "to": "Idle", "when": "mode != 2"}
    ]
  }]
})";

TEST(AnimatorStates, TransitionsFollowTheParameters) {
    Rig rig(kStates);
    engine::Animator& a = *rig.animator;
    rig.run(1);
    EXPECT_EQ(rig.state(), "Idle");

    struct Step {
        std::function<void()> set;
        const char* expected;
    };
    std::vector<Step> steps = {
        {[&] { a.setFloat("speed", 1); }, "Run"},
        // Run -> Idle on the speed and Idle -> Jump on the bool, in one advance.
        {[&] {
             a.setFloat("speed", 0);
             a.setBool("grounded", false);
         },
         "Jump"},
        {[&] { a.setFloat("speed", 1); }, "Jump"},  // Run needs grounded too
        {[&] {
             a.setFloat("speed", 0);
             a.setBool("grounded", true);
         },
         "Idle"},
        {[&] { a.setInteger("mode", 2); }, "Dance"},
        {[&] { a.setInteger("mode", 3); }, "Idle"},
        {[&] { a.setTrigger("fire"); }, "Fire"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].set();
        rig.run(1);
        EXPECT_EQ(rig.state(), steps[i].expected) << "step " << i;
    }
    // The fire clip plays to its end (0.2 s), then its exit-time transition returns to Idle.
    rig.run(10);
    EXPECT_EQ(rig.state(), "Fire");
    EXPECT_EQ(rig.frame(), 5);
    rig.run(2);
    EXPECT_EQ(rig.state(), "Idle");
    EXPECT_EQ(rig.frame(), 0);

    // From any state; the death clip then holds its last frame.
    a.setTrigger("death");
    rig.run(60);
    EXPECT_EQ(rig.state(), "Death");
    EXPECT_EQ(rig.frame(), 8);
    EXPECT_GT(a.normalizedTime(), 4.5f);
}

TEST(AnimatorParameters, ANamedOnceParameterFollowsAChangeOfController) {
    Rig rig(kStates);
    const engine::AnimParamRef speed("speed"), grounded("grounded"), missing("nope");
    rig.animator->setFloat(speed, 1);
    rig.run(1);
    EXPECT_EQ(rig.state(), "Run");
    // The same names in another order: each reference must find its parameter afresh.
    std::string reordered = kStates;
    const std::string params =
        R"("parameters": {"grounded": {"type": "bool", "default": true}, "speed": "float", "mode": "int",
                 "fire": "trigger", "death": "trigger"})";
    reordered.replace(reordered.find(params), params.size(),
                      R"("parameters": {"death": "trigger", "fire": "trigger", "mode": "int", "speed": "float",
                 "grounded": {"type": "bool", "default": true}})");
    rig.animator->controller = engine::AnimatorController::parse(reordered, "reordered.json");
    rig.animator->setFloat(speed, 0.75f);
    rig.animator->setBool(grounded, false);
    rig.animator->setBool(missing, true);  // warned about and ignored, as by name
    EXPECT_EQ(rig.animator->getFloat("speed"), 0.75f);
    EXPECT_FALSE(rig.animator->getBool("grounded"));
    EXPECT_EQ(rig.animator->getInteger("mode"), 0);
}

TEST(AnimatorStates, PlayJumpsToAStateAndUnknownNamesChangeNothing) {
    Rig rig(kStates);
    engine::Animator& a = *rig.animator;
    EXPECT_TRUE(a.play("Fire", 0, 0.5f));
    EXPECT_EQ(rig.state(), "Fire");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    EXPECT_EQ(rig.frame(), 5);
    EXPECT_FALSE(a.play("Nope"));
    EXPECT_EQ(rig.state(), "Fire");
    a.setFloat("nope", 1);  // logged once, ignored
    a.setFloat("nope", 2);
    EXPECT_EQ(logLinesMentioning("parameter 'nope' does not exist"), 1);
    a.setBool("speed", true);  // wrong type: logged, ignored
    EXPECT_FALSE(a.getBool("speed"));
    EXPECT_FLOAT_EQ(a.getFloat("speed"), 0);
}

const char* kShots = R"({
  "sheet": "Images/Test/actor",
  "parameters": {"fire": "trigger"},
  "clips": {
    "Idle": {"frames": [0], "frameTime": 0.1},
    "Fire": {"frames": [1, 2], "frameTime": 0.1, "loop": false, "events": [{"frame": 0, "call": "Shot"}]}
  },
  "layers": [{"states": [{"name": "Idle"}, {"name": "Fire"}],
              "transitions": [{"from": "Idle", "to": "Fire", "when": "fire"},
                              {"from": "Fire", "to": "Idle", "exitTime": 1}]}]
})";

TEST(AnimatorTriggers, ATriggerIsUsedOnceAndWaitsForATransitionThatTakesIt) {
    Rig rig(kShots);
    rig.recorder->listen("Shot");
    engine::Animator& a = *rig.animator;

    a.setTrigger("fire");
    a.setTrigger("fire");  // twice before use: still one trigger
    EXPECT_TRUE(a.isTriggerSet("fire"));
    rig.run(1);
    EXPECT_FALSE(a.isTriggerSet("fire"));
    rig.run(60);
    EXPECT_EQ(rig.recorder->count("Shot"), 1);
    EXPECT_EQ(rig.state(), "Idle");

    // Set while firing: nothing in Fire takes it, so it waits and fires the next shot on return.
    a.setTrigger("fire");
    rig.run(3);
    EXPECT_EQ(rig.state(), "Fire");
    a.setTrigger("fire");
    rig.run(5);
    EXPECT_TRUE(a.isTriggerSet("fire"));
    rig.run(60);
    EXPECT_EQ(rig.recorder->count("Shot"), 3);
    EXPECT_FALSE(a.isTriggerSet("fire"));

    a.setTrigger("fire");
    a.resetTrigger("fire");
    rig.run(30);
    EXPECT_EQ(rig.recorder->count("Shot"), 3);
}

// Seven layers numbered like the hero's aiming poses, each with its own states; "death" is
// taken on every layer at once.
std::string sevenLayers() {
    std::string clips, layers;
    for (int i = 0; i < 7; ++i) {
        std::string n = std::to_string(i);
        clips += "\"Pose" + n + "\": {\"frames\": [" + std::to_string(10 * i) + ", " + std::to_string(10 * i + 1) +
                 "], \"frameTime\": 0.25, \"events\": [{\"frame\": 1, \"call\": \"Pose\", \"arg\": \"" + n + "\"}]},";
        clips += "\"Death" + n + "\": {\"frames\": [" + std::to_string(10 * i + 9) +
                 "], \"frameTime\": 0.1, \"loop\": false},";
        layers += std::string(i ? "," : "") + "{\"name\": \"L" + n +
                  "\", \"states\": [{\"name\": \"Aim\", \"clip\": \"Pose" + n +
                  "\"}, {\"name\": \"Dead\", \"clip\": \"Death" + n +
                  "\"}], \"transitions\": [{\"from\": \"*\", \"to\": \"Dead\", \"when\": \"death\"}]}";
    }
    clips.pop_back();
    return "{\"parameters\": {\"death\": \"trigger\"}, \"sheet\": \"Images/Test/hero\", \"clips\": {" + clips +
           "}, \"layers\": [" + layers + "]}";
}

TEST(AnimatorLayers, TheHighestFullWeightLayerShowsAndOnlyItsEventsFire) {
    Rig rig(sevenLayers());
    rig.recorder->listen("Pose");
    engine::Animator& a = *rig.animator;
    ASSERT_EQ(a.layerCount(), 7);
    EXPECT_FLOAT_EQ(a.getLayerWeight(0), 1);
    EXPECT_FLOAT_EQ(a.getLayerWeight(6), 0);

    struct Case {
        std::vector<std::pair<int, float>> weights;
        int showing;
    };
    const std::vector<Case> cases = {
        {{}, 0},
        {{{6, 1}}, 6},                                          // airborne overrides every pose
        {{{6, 0}, {2, 1}}, 2},                                  // Up
        {{{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 1}}, 0},  // back to Normal
        {{{1, 1}, {3, 1}}, 3},                                  // layers below keep their weights
        {{{3, 0}}, 1},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        for (auto [layer, w] : cases[i].weights) a.setLayerWeight(layer, w);
        rig.recorder->calls.clear();
        rig.run(60);  // 1 s: two loops of the 0.5 s pose clip, events at 0.25 and 0.75
        const int s = cases[i].showing;
        EXPECT_EQ(a.showingLayer(), s) << "case " << i;
        EXPECT_EQ(rig.frame() / 10, s) << "case " << i;
        EXPECT_EQ(rig.recorder->calls, (std::vector<std::string>(2, "Pose(" + std::to_string(s) + ")")))
            << "case " << i;
    }
    // Hidden layers advance too: every layer is at the same point of its clip.
    for (int l = 1; l < 7; ++l) EXPECT_FLOAT_EQ(a.normalizedTime(l), a.normalizedTime(0));

    a.setTrigger("death");
    rig.run(1);
    for (int l = 0; l < 7; ++l) EXPECT_EQ(rig.state(l), "Dead") << "layer " << l;
    EXPECT_EQ(rig.frame(), 19);
}

const char* kGun = R"({
  "sheet": "Images/Test/gun",
  "clips": {"Shoot": {"frames": [0, 1, 2, 3], "frameTime": 0.1, "events": [{"frame": 2, "call": "Fire"}]}},
  "layers": [{"states": [{"name": "Shoot"}]}]
})";

class EventSpeed : public ::testing::TestWithParam<float> {};

// The hero's fire rate is its animator's speed: 0.8 normally, 0.5 with the laser.
TEST_P(EventSpeed, AClipEventFiresAtItsFrameScaledByTheSpeed) {
    const float speed = GetParam();
    Rig rig(kGun);
    rig.recorder->listen("Fire");
    rig.animator->speed = speed;
    std::vector<double> at;
    const float dt = 0.01f;
    for (int step = 1; step <= 400; ++step) {
        size_t before = rig.recorder->calls.size();
        engine::AnimationSystem::advanceAnimators(rig.scene, dt);
        if (rig.recorder->calls.size() > before) at.push_back(step * dt);
    }
    // Clip time 0.2 + 0.4 k: the first step reaching it fires, once per loop, in 4 s of play.
    ASSERT_EQ(at.size(), static_cast<size_t>(std::lround(10 * speed)));
    for (size_t k = 0; k < at.size(); ++k) {
        double due = (0.2 + 0.4 * k) / speed;
        EXPECT_GE(at[k], due - 1e-4) << k;
        EXPECT_LT(at[k], due + dt + 1e-4) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, EventSpeed, ::testing::Values(1.0f, 0.5f, 0.8f));

const char* kEvents = R"({
  "sheet": "Images/Test/fx",
  "clips": {
    "Loop": {"frames": [0, 1, 2, 3], "frameTime": 0.1,
             "events": [{"frame": 3, "call": "C"}, {"frame": 0, "call": "A"}, {"time": 0.1, "call": "B", "arg": "x"}]},
    "Once": {"frames": [0, 1, 2], "frameTime": 0.1, "loop": false,
             "events": [{"frame": 0, "call": "A"}, {"frame": 2, "call": "C"}]}
  },
  "layers": [{"states": [{"name": "Loop"}, {"name": "Once"}]}]
})";

TEST(AnimatorEvents, EventsFireOnceEachInTimeOrderWhateverTheStep) {
    Rig rig(kEvents);
    for (const char* n : {"A", "B", "C"}) rig.recorder->listen(n);
    auto& calls = rig.recorder->calls;

    rig.animator->advance(0.35f);  // one big step crosses frames 0, 1 and 3
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B(x)", "C"}));
    calls.clear();
    rig.animator->advance(0.1f);  // wraps: frame 0 again
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    calls.clear();
    rig.animator->advance(0.8f);  // [0.05, 0.4) then a whole loop then [0, 0.05)
    EXPECT_EQ(calls, (std::vector<std::string>{"B(x)", "C", "A", "B(x)", "C", "A"}));

    // A clip that holds its last frame fires its events once.
    calls.clear();
    rig.animator->play("Once");
    rig.animator->advance(0.05f);
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    rig.animator->advance(10.f);
    rig.animator->advance(10.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "C"}));
}

TEST(AnimatorEvents, AHandlerSwitchingTheAnimatorOffStopsTheRest) {
    Rig rig(kEvents);
    rig.recorder->listen("A");
    rig.recorder->bindMessage("B", [&](const std::string&) { rig.animator->setEnabled(false); });
    rig.recorder->listen("C");
    rig.animator->advance(0.35f);
    EXPECT_EQ(rig.recorder->calls, (std::vector<std::string>{"A"}));
}

TEST(AnimatorClips, LoopingWrapsAndHoldingKeepsTheLastFrame) {
    const char* json = R"({
      "sheet": "Images/Test/fx",
      "clips": {"Loop": {"frames": [0, 1, 2], "frameTime": 0.1},
                "Hold": {"frames": [0, 1, 2], "frameTime": 0.1, "loop": false},
                "Slow": {"frames": [{"sprite": 0, "duration": 0.3}, 1, "Images/Other:7"], "frameTime": 0.1},
                "Door": {"range": [11, 2], "frameTime": 0.02, "loop": false}},
      "layers": [{"states": [{"name": "Loop"}, {"name": "Hold"}, {"name": "Slow"}, {"name": "Door"}]}]
    })";
    struct Case {
        const char* state;
        float time;
        int frame;
    };
    const Case cases[] = {
        {"Loop", 0.05f, 0}, {"Loop", 0.15f, 1}, {"Loop", 0.25f, 2},  {"Loop", 0.35f, 0}, {"Loop", 5.05f, 2},
        {"Hold", 0.15f, 1}, {"Hold", 0.35f, 2}, {"Hold", 5.05f, 2},  {"Slow", 0.25f, 0}, {"Slow", 0.35f, 1},
        {"Slow", 0.45f, 7}, {"Slow", 0.55f, 0}, {"Door", 0.01f, 11}, {"Door", 0.05f, 9}, {"Door", 1.f, 2},
    };
    for (const Case& c : cases) {
        Rig rig(json);
        rig.animator->play(c.state);
        rig.animator->advance(c.time);
        EXPECT_EQ(rig.frame(), c.frame) << c.state << " at " << c.time;
    }
    Rig rig(json);
    rig.animator->play("Slow");
    rig.animator->advance(0.45f);
    EXPECT_EQ(rig.animator->currentFrame()->sheet, "Images/Other");
}

// A looping clip's frame after many plays is the one the exact remainder of the time gives, on
// both sides of every wrap and far into a long run, for lengths no double holds exactly.
TEST(AnimatorClips, ALongLoopShowsTheFrameOfTheExactRemainder) {
    for (float length : {0.3f, 0.1f, 1.f / 3, 0.7f}) {
        engine::AnimClip clip;
        clip.length = length;
        for (int i = 0; i < 3; ++i) {
            engine::FrameRef frame;
            frame.sheet = "Images/Test/fx";
            frame.index = i;
            clip.frames.push_back(frame);
            clip.starts.push_back(length * static_cast<float>(i) / 3);
        }
        auto expected = [&](double t) {
            double r = std::fmod(t, static_cast<double>(length));
            if (r < 0) r += length;
            auto it = std::upper_bound(clip.starts.begin(), clip.starts.end(), static_cast<float>(r));
            return static_cast<int>(std::max<std::ptrdiff_t>(0, (it - clip.starts.begin()) - 1));
        };
        for (double plays : {0.0, 1.0, 3.0, 7.0, 1000.0, 123457.0, 4e6, 6e8}) {
            for (double part : {0.0, 1.0 / 3, 2.0 / 3, 0.999}) {
                const double t = (plays + part) * length;
                for (double near : {std::nextafter(t, 0.0), t, std::nextafter(t, 1e300)})
                    EXPECT_EQ(clip.frameAt(near), expected(near)) << "length " << length << " at " << near;
            }
        }
        double t = 0;
        for (int frame = 0; frame < 200000; ++frame) {
            t += 1.0 / 60;
            if (frame % 97 == 0) {
                EXPECT_EQ(clip.frameAt(t), expected(t)) << "length " << length << " at " << t;
            }
        }
        EXPECT_EQ(clip.frameAt(-0.05), expected(-0.05));
    }
}

TEST(AnimatorClips, AnAnimatorStepsThroughALoopOnTheFramesOfTheExactRemainder) {
    // The animator keeps the frame it found with the frame times that show it: each frame must
    // still be that of the clip's own look-up at the animator's time, from the first plays to
    // far ones reached by a jump.
    Rig rig(R"({
      "sheet": "Images/Test/fx",
      "clips": {"Spin": {"frames": [0, 1, 2], "frameTime": 0.25}},
      "layers": [{"states": [{"name": "Spin"}]}]
    })");
    const engine::AnimClip& clip = rig.animator->controller->clips()[0];
    // Steps of a quarter second land exactly on the starts of plays (three quarters long).
    for (float dt : {1.f / 60, 0.25f}) {
        for (float jump : {0.f, 1000.f, 123457.34f, 4e6f, 6e8f, 3e9f}) {
            ASSERT_TRUE(rig.animator->play("Spin", 0, jump));
            double time = static_cast<double>(jump) * clip.length;
            for (int frame = 0; frame < 2000; ++frame) {
                rig.run(1, dt);
                time += static_cast<double>(dt);
                ASSERT_EQ(rig.frame(), clip.frames[static_cast<size_t>(clip.frameAt(time))].index)
                    << "steps of " << dt << " after a jump to play " << jump << ", frame " << frame;
            }
        }
    }
}

TEST(AnimatorBlend, AFloatPicksThePoseOfTheNearestThreshold) {
    Rig rig(R"({
      "sheet": "Images/Test/turret",
      "parameters": {"state": "float"},
      "clips": {"L0": {"frames": [10], "frameTime": 1}, "L1": {"frames": [11], "frameTime": 1},
                "L2": {"frames": [12], "frameTime": 1}, "L3": {"frames": [13], "frameTime": 1},
                "L4": {"frames": [14], "frameTime": 1}},
      "layers": [{"states": [{"name": "Look", "blend": "state",
                  "motions": [[1, "L4"], [0, "L0"], [0.25, "L1"], [0.5, "L2"], [0.75, "L3"]]}]}]
    })");
    const std::pair<float, int> cases[] = {{0, 10},    {0.25f, 11}, {0.5f, 12}, {0.75f, 13}, {1, 14},
                                           {0.3f, 11}, {0.6f, 12},  {0.9f, 14}, {-1, 10},    {2, 14}};
    for (auto [value, frame] : cases) {
        rig.animator->setFloat("state", value);
        rig.run(1);
        EXPECT_EQ(rig.frame(), frame) << "state " << value;
        EXPECT_EQ(rig.state(), "Look");
    }
}

TEST(AnimatorStates, EachStatePlaysAtItsOwnSpeedWithItsOwnClip) {
    // The layer keeps what it reads of its state and clip each frame: a transition or a blend
    // pick must bring the new state's speed, loop and events along.
    Rig rig(R"({
      "sheet": "Images/Test/actor",
      "parameters": {"fast": "bool", "rate": {"type": "float", "default": 3}, "pick": "float"},
      "clips": {"Walk": {"frames": [0, 1, 2, 3], "frameTime": 0.25},
                "Dash": {"frames": [4, 5], "frameTime": 0.5, "loop": false, "events": [{"frame": 1, "call": "step"}]},
                "Hold": {"frames": [6], "frameTime": 1}},
      "layers": [{"default": "Walk",
        "states": [{"name": "Walk", "speed": 0.5},
                   {"name": "Dash", "clip": "Dash", "speed": 2, "speedParameter": "rate"},
                   {"name": "Pose", "blend": "pick", "motions": [[0, "Walk"], [1, "Hold"]]}],
        "transitions": [{"from": "Walk", "to": "Dash", "when": "fast"}, {"from": "Dash", "to": "Pose", "when": "!fast"}]}]
    })");
    rig.recorder->listen("step");
    rig.run(66);  // 1.1 seconds at half speed: past half the walk
    EXPECT_NEAR(rig.animator->normalizedTime(), 0.55f, 1e-4f);
    EXPECT_EQ(rig.frame(), 2);
    rig.animator->setBool("fast", true);
    rig.run(6);  // a tenth of a second at six times: 0.6 s into the dash, past its event
    EXPECT_EQ(rig.state(), "Dash");
    EXPECT_NEAR(rig.animator->normalizedTime(), 0.6f, 1e-3f);
    EXPECT_EQ(rig.frame(), 5);
    EXPECT_EQ(rig.recorder->calls, std::vector<std::string>{"step"});
    rig.run(60);  // a clip that does not loop holds its last frame, and its event fires once
    EXPECT_EQ(rig.frame(), 5);
    EXPECT_EQ(rig.recorder->count("step"), 1);
    rig.animator->setBool("fast", false);
    rig.run(20);  // the blend's first pick, at speed 1
    EXPECT_EQ(rig.state(), "Pose");
    EXPECT_EQ(rig.frame(), 1);
    rig.animator->setFloat("pick", 1);
    rig.run(1);
    EXPECT_EQ(rig.frame(), 6);
    rig.animator->setFloat("pick", 0);
    rig.run(1);
    EXPECT_EQ(rig.frame(), 1);
}

TEST(AnimatorSwitch, SwitchedOffItFreezesOnItsFrameAndGoesOnWhenSwitchedOn) {
    Rig rig(kGun);
    rig.recorder->listen("Fire");
    auto frameAfter = [&](int frames) {
        for (int i = 0; i < frames; ++i) engine::AnimationSystem::advanceAnimators(rig.scene, 0.01f);
        return rig.frame();
    };
    EXPECT_EQ(frameAfter(15), 1);  // 0.15 s
    rig.animator->setEnabled(false);
    const float t = rig.animator->normalizedTime();
    EXPECT_EQ(frameAfter(100), 1);
    EXPECT_FLOAT_EQ(rig.animator->normalizedTime(), t);
    EXPECT_TRUE(rig.recorder->calls.empty());

    rig.animator->setEnabled(true);
    EXPECT_EQ(frameAfter(10), 2);  // 0.25 s of clip time
    EXPECT_EQ(rig.recorder->count("Fire"), 1);

    // An inactive node's animator stands still too.
    rig.node->setActive(false);
    frameAfter(10);
    rig.node->setActive(true);
    EXPECT_EQ(frameAfter(0), 2);
    EXPECT_EQ(rig.recorder->count("Fire"), 1);
}

TEST(AnimatorSwitch, TimeScaleZeroFreezesEverythingIncludingTransitions) {
    Rig rig(kShots);
    rig.animator->setTrigger("fire");
    for (int i = 0; i < 10; ++i) engine::AnimationSystem::advanceAnimators(rig.scene, 0);
    EXPECT_EQ(rig.state(), "Idle");
    EXPECT_TRUE(rig.animator->isTriggerSet("fire"));
    engine::AnimationSystem::advanceAnimators(rig.scene, 0.01f);
    EXPECT_EQ(rig.state(), "Fire");
}

}  // namespace

// The animator finds its node's sprite renderer again whenever the renderers change: one added
// later, one destroyed (the next one takes over), one removed.
TEST(AnimatorOutput, TheFrameGoesToTheRendererTheNodeHasNow) {
    Rig rig(R"({"sheet": "Images/Games/Enemies/tank_1",
                "clips": {"Loop": {"frames": [0, 1], "frameTime": 0.1}},
                "layers": [{"states": [{"name": "Loop"}]}]})");
    auto spriteIndexOf = [&](engine::SpriteRenderer* r) {
        const engine::FrameRef* f = rig.animator->currentFrame();
        return r->sprite && f && r->sprite == f->sprite() ? f->index : -1;
    };
    rig.run(1);  // no renderer yet: nothing to show on
    auto* first = rig.node->addComponent<engine::SpriteRenderer>();
    rig.run(1, 0.1f);
    EXPECT_EQ(spriteIndexOf(first), 1);
    auto* second = rig.node->addComponent<engine::SpriteRenderer>();
    rig.run(1, 0.1f);
    EXPECT_EQ(spriteIndexOf(first), 0);
    EXPECT_EQ(second->sprite, nullptr);  // the first renderer is the one shown on
    rig.scene.destroy(first);
    rig.run(1, 0.1f);
    EXPECT_EQ(spriteIndexOf(second), 1);
    rig.scene.removeDestroyed();
    second->sprite = nullptr;  // something else cleared it: the next advance shows the frame again
    rig.run(1, 0.05f);
    EXPECT_EQ(spriteIndexOf(second), 1);
}

// Platform axes, buttons, scripted input and recordings, stepped frame by frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::InputDevice;
using engine::Log;

namespace {

struct InputFixture : ::testing::Test {
    Input& in = Input::instance();
    long frameNo = 0;
    void SetUp() override {
        Log::clear();
        Log::setPrintLevel(Log::Level::Error);
        in.reset();
    }
    void TearDown() override { in.reset(); }
    void frame() { in.beginFrame(++frameNo); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
};

TEST_F(InputFixture, KeysMoveTheAxisFullyFromTheFrameTheyArePressedOrLetGo) {
    // Each step's key events arrive before its frame; the axis is read in that frame.
    struct Event {
        const char* key;
        bool down;
    };
    struct Step {
        std::vector<Event> events;
        float horizontal;
    };
    const Step steps[] = {
        {{{"Right", true}}, 1},  // at once, no easing in
        {{}, 1},
        {{{"Right", false}}, 0},                   // let go: stops on that frame
        {{{"Right", true}, {"Right", false}}, 1},  // a tap between two frames counts on its frame
        {{}, 0},                                   // and only then
        {{{"Left", true}}, -1},
        {{{"Left", false}, {"D", true}}, 1},  // reversed within a frame: straight over
        {{{"A", true}}, 0},                   // both held cancel
        {{{"A", false}}, 1},
        {{{"Left", true}, {"Left", false}}, 1},  // a tap against a held key: the held key
        {{{"D", false}}, 0},
    };
    int i = 0;
    for (const Step& step : steps) {
        for (const Event& e : step.events) ASSERT_TRUE(in.queueKey(e.key, e.down));
        frame();
        EXPECT_EQ(in.getAxis("Horizontal"), step.horizontal) << "step " << i;
        EXPECT_EQ(in.getAxisRaw("Horizontal"), step.horizontal) << "step " << i;
        EXPECT_EQ(in.getAxis("Vertical"), 0.0f) << "step " << i;
        ++i;
    }
}

TEST_F(InputFixture, RawAxisIsMinusOneZeroOrOne) {
    struct Case {
        std::vector<const char*> keys;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {{}, 0, 0},    {{"Right"}, 1, 0},          {{"A"}, -1, 0}, {{"Left", "D"}, 0, 0},  // opposite keys cancel
        {{"W"}, 0, 1}, {{"Down", "Right"}, 1, -1},
    };
    for (const Case& c : cases) {
        in.reset();
        for (const char* k : c.keys) ASSERT_TRUE(in.queueKey(k, true)) << k;
        frame();
        EXPECT_EQ(in.getAxisRaw("Horizontal"), c.horizontal) << c.keys.size();
        EXPECT_EQ(in.getAxisRaw("Vertical"), c.vertical) << c.keys.size();
    }
    // A held analogue value reads as it is from its first frame; its raw value is its sign. Set
    // and put back to rest within one frame, it counts for that frame, like a tapped key.
    in.reset();
    in.queueAxis("Horizontal", -0.5f);
    frame();
    EXPECT_EQ(in.getAxis("Horizontal"), -0.5f);
    EXPECT_EQ(in.getAxisRaw("Horizontal"), -1.0f);
    in.queueAxis("Horizontal", 0);
    frame();
    EXPECT_EQ(in.getAxis("Horizontal"), 0.0f);
    in.queueAxis("Vertical", 1);
    in.queueAxis("Vertical", 0);
    frame();
    EXPECT_EQ(in.getAxis("Vertical"), 1.0f);
    frame();
    EXPECT_EQ(in.getAxis("Vertical"), 0.0f);
    EXPECT_EQ(in.getAxis("Sideways"), 0.0f);
}

TEST_F(InputFixture, ButtonDownHeldUpAcrossFrames) {
    struct Step {
        const char* key;
        bool press;
        bool down, held, up;
    };
    // Space, Z and K all mean "Jump"; a second key held keeps it held.
    const Step steps[] = {
        {"Space", true, true, true, false}, {nullptr, false, false, true, false},
        {"Z", true, false, true, false},    {"Space", false, false, true, false},
        {"Z", false, false, false, true},   {nullptr, false, false, false, false},
        {"K", true, true, true, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        if (s.key) in.queueKey(s.key, s.press);
        frame();
        EXPECT_EQ(in.getButtonDown("Jump"), s.down) << "step " << i;
        EXPECT_EQ(in.getButton("Jump"), s.held) << "step " << i;
        EXPECT_EQ(in.getButtonUp("Jump"), s.up) << "step " << i;
        ++i;
    }
    EXPECT_FALSE(in.getButton("Cancel"));
    EXPECT_FALSE(in.getButton("Fire"));
}

// A tap shorter than a frame must not be lost: both edges are reported although the button is
// never seen as held, and both are gone one frame later.
TEST_F(InputFixture, PressAndReleaseWithinOneFrameReportsBoth) {
    in.queueKey("Escape", true);
    in.queueKey("Escape", false);
    frame();
    EXPECT_TRUE(in.getButtonDown("Cancel"));
    EXPECT_TRUE(in.getButtonUp("Cancel"));
    EXPECT_FALSE(in.getButton("Cancel"));
    frame();
    EXPECT_FALSE(in.getButtonDown("Cancel"));
    EXPECT_FALSE(in.getButtonUp("Cancel"));
}

TEST_F(InputFixture, ScriptAppliesEachLineAtTheStartOfItsFrame) {
    const char* script =
        "# a comment, then a blank line\n"
        "\n"
        "  2 key Left down   # trailing comment\n"
        "3 button Jump down\n"
        "4 button Jump up\n"
        "4 key Left up\n"
        "5 axis Vertical 1\n"
        "7 quit\n";
    // Blank lines, indentation and trailing comments are accepted, and two lines may share a
    // frame, as the two for frame 4 do. The second argument is the name that error messages give
    // to the script.
    ASSERT_TRUE(in.loadScriptText(script, "play.txt"));
    frame();  // 1
    EXPECT_EQ(in.getAxisRaw("Horizontal"), 0);
    frame();  // 2
    EXPECT_EQ(in.getAxisRaw("Horizontal"), -1);
    EXPECT_TRUE(in.getKey("Left"));
    // Scripted keys also count as use of the keyboard, just like live ones.
    EXPECT_EQ(in.lastDevice(), InputDevice::KeyboardOrPad);
    frame();  // 3
    EXPECT_TRUE(in.getButtonDown("Jump"));
    frame();  // 4
    EXPECT_TRUE(in.getButtonUp("Jump"));
    EXPECT_EQ(in.getAxisRaw("Horizontal"), 0);
    frame();  // 5
    EXPECT_EQ(in.getAxisRaw("Vertical"), 1);
    frame();  // 6: the axis stays held until changed
    EXPECT_EQ(in.getAxisRaw("Vertical"), 1);
    EXPECT_FALSE(in.quitRequested());
    frame();  // 7
    EXPECT_TRUE(in.quitRequested());
}

TEST_F(InputFixture, MalformedScriptLineGivesOneErrorNamingFileAndLine) {
    const char* bad[] = {
        "x key Left down",                     // no frame number
        "-1 key Left down",                    // negative frame
        "3",                                   // no verb
        "3 jump",                              // unknown verb
        "3 key Nokey down",                    // unknown key
        "3 key Left sideways",                 // neither down nor up
        "3 axis Horizontal 2",                 // out of range
        "3 axis Sideways 1",                   // unknown axis
        "3 button Fire down",                  // unknown button
        "3 pointer press 1 2",                 // unknown phase
        "3 pointer down 1",                    // missing coordinate
        "3 click",                             // no object name
        "3 quit now",                          // extra words
        "99999999999999999999 key Left down",  // beyond a long: never clamped to the last frame
    };
    for (const char* line : bad) {
        Log::clear();
        std::string text = std::string("1 key Right down\n# fine so far\n") + line + "\n";
        EXPECT_FALSE(in.loadScriptText(text, "bad.txt")) << line;
        ASSERT_EQ(Log::lines().size(), 1u) << line;
        EXPECT_EQ(Log::lines()[0].rfind("bad.txt:3: ", 0), 0u) << Log::lines()[0];
    }
    Log::clear();
    EXPECT_FALSE(in.loadScript("/nonexistent/input.txt"));
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].find("/nonexistent/input.txt"), std::string::npos);
}

TEST_F(InputFixture, ADemoPlaysOnlyThePlayersInput) {
    // A recording's own verbs must not end the game or change its scene while the menu's demo runs.
    ASSERT_TRUE(
        in.startReplay("1 key Right down\n2 quit\n2 scene Sandbox\n3 focus lost\n4 axis Vertical 1\n"
                       "5 button Jump down\n6 pointer down 10 20\n",
                       "demo.txt"));
    frames(6);
    EXPECT_FALSE(in.quitRequested());
    EXPECT_EQ(in.takeSceneRequest(), "");
    EXPECT_TRUE(in.getKey("Right"));
    EXPECT_EQ(in.getAxisRaw("Vertical"), 1);
    EXPECT_TRUE(in.getButton("Jump"));
    EXPECT_TRUE(in.replayFinished());
    EXPECT_FALSE(in.replayInterrupted());
}

TEST_F(InputFixture, RecordingReplaysTheSameInput) {
    std::string path = ::testing::TempDir() + "gritmarch_record_" + std::to_string(::getpid()) + ".txt";
    in.startRecording(path);
    in.queueKey("Right", true);
    frame();  // 1
    in.queueKey("Space", true);
    frames(2);  // 2, 3
    in.queueKey("Space", false);
    in.queueKey("Right", false);
    frame();  // 4
    in.queueQuit();
    frame();  // 5
    in.finishRecording();

    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(),
              "# Gritmarch input recording: FRAME VERB ARGS\n"
              "1 key Right down\n"
              "2 key Space down\n"
              "4 key Space up\n"
              "4 key Right up\n"
              "5 quit\n");

    in.reset();
    frameNo = 0;
    ASSERT_TRUE(in.loadScript(path));
    std::vector<float> axis;
    std::vector<bool> jumpDown;
    for (int i = 0; i < 5; ++i) {
        frame();
        axis.push_back(in.getAxis("Horizontal"));
        jumpDown.push_back(in.getButtonDown("Jump"));
    }
    EXPECT_EQ(axis, (std::vector<float>{1, 1, 1, 0, 0}));  // released at 4
    EXPECT_EQ(jumpDown, (std::vector<bool>{false, true, false, false, false}));
    EXPECT_TRUE(in.quitRequested());
    std::remove(path.c_str());
}

TEST_F(InputFixture, ARecordedFingerReplaysAtExactlyTheSamePoint) {
    std::string path = ::testing::TempDir() + "gritmarch_record_finger_" + std::to_string(::getpid()) + ".txt";
    in.startRecording(path);
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.touchId = 7;
    down.tfinger.fingerId = 3;
    down.tfinger.x = 0.3337f;  // between two hundredths of the canvas
    down.tfinger.y = 0.4219f;
    in.handleEvent(down);
    frame();
    ASSERT_EQ(in.touches().size(), 1u);
    // A copy, because the reset below clears the live touches before the two are compared.
    const engine::Touch live = in.touches()[0];
    in.finishRecording();

    in.reset();
    frameNo = 0;
    ASSERT_TRUE(in.loadScript(path));
    frame();
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].id, live.id);
    // Exact equality on purpose: the recording has to keep enough digits to give back the very
    // same float, not one rounded to a nearby point.
    EXPECT_EQ(in.touches()[0].position.x, live.position.x);
    EXPECT_EQ(in.touches()[0].position.y, live.position.y);
    std::remove(path.c_str());
}

}  // namespace

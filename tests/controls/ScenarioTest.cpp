// The play screen's touch controls in the running engine: the ControlsTest scene (a camera and a
// canvas holding the TouchControls template) driven by an input script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "controls/ControlsFade.h"
#include "controls/ControlsRegistry.h"
#include "controls/DigitButtonController.h"
#include "controls/DigitJoystick.h"
#include "controls/DigitalInput.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "hero/InputManager.h"

namespace {

using game::InputManager;

struct Sample {
    float horizontal = 0;
    bool jump = false, jumpDown = false, jumpUp = false;
};

// Reads the controls the way the hero does, in the update pass of every frame.
struct Probe : engine::Component {
    std::map<long, Sample> samples;
    void update() override {
        samples[engine::Time::frameCount()] = {InputManager::GetAxis("Horizontal"), InputManager::GetButton("Jump"),
                                               InputManager::GetButtonDown("Jump"), InputManager::GetButtonUp("Jump")};
    }
};

// Script coordinates: the 1920x1080 reference canvas from the top-left. The joystick rests 260
// units in from the lower-left corner, the jump button 240 in from the lower-right.
const char* kScript = R"(# finger 1 lands on the joystick's area and drags 60 units right
1 pointer down 300 800 1
2 pointer move 360 800 1
# finger 3 taps and drags on the joystick's area too: not the thumb's, so nothing changes
3 pointer down 500 600 3
4 pointer move 520 420 3
5 pointer up 520 420 3
# the keyboard pushes the other way while the finger stays
6 key Left down
8 key Left up
# finger 2 presses and holds the jump button
12 pointer down 1680 840 2
15 pointer up 1680 840 2
# finger 1 lets go
17 pointer up 360 800 1
# a click presses and releases in one frame
19 click Jump
)";

// Starts the ControlsTest scene headless with the given input script; the scene, or nullptr.
// One file for each test program running, so that two builds' suites at once keep their own.
std::filesystem::path scriptPath(const char* fileName) {
    return std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + fileName);
}

engine::Scene* startControlsScene(const char* fileName, const std::string& script) {
    auto path = scriptPath(fileName);
    std::ofstream(path) << script;
    engine::EngineOptions o;
    o.headless = true;
    o.scene = "ControlsTest";
    o.inputFile = path.string();
    if (!engine::Engine::instance().start(o)) return nullptr;
    engine::Log::setPrintLevel(engine::Log::Level::Error);
    return engine::Engine::instance().scene();
}

TEST(ControlsScenario, DragKeyAndJumpThroughTheRunningEngine) {
    game::registerControlsComponents();
    game::DigitalInput::ResetForTests();
    game::DigitButtonController::ResetForTests();
    engine::Scene* scene = startControlsScene("gritmarch_controls_scenario.txt", kScript);
    ASSERT_NE(scene, nullptr);
    auto& eng = engine::Engine::instance();
    auto* canvas = scene->findComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NEAR(canvas->size().x, 1920, 0.5f) << "the script's coordinates assume a 16:9 screen";

    // The template's references resolved inside the copy under the scene's canvas.
    auto* joystick = scene->findComponent<game::DigitJoystick>();
    ASSERT_NE(joystick, nullptr);
    ASSERT_NE(joystick->Stick, nullptr);
    EXPECT_EQ(joystick->Stick->node().name(), "Stick");
    ASSERT_NE(joystick->JoystickBase, nullptr);
    auto* fade = scene->findComponent<game::ControlsFade>();
    ASSERT_NE(fade, nullptr);
    auto* probe = scene->createNode("Probe")->addComponent<Probe>();

    for (int i = 0; i < 20; ++i) eng.frame();
    auto& s = probe->samples;
    ASSERT_EQ(s.size(), 20u);

    EXPECT_EQ(s[1].horizontal, 0);                                            // the landing alone moves nothing
    EXPECT_EQ(s[2].horizontal, 1);                                            // no key held: the stick
    for (long f : {3, 4, 5}) EXPECT_EQ(s[f].horizontal, 1) << "frame " << f;  // the other finger
    EXPECT_EQ(s[6].horizontal, -1);                                           // a key held: the keyboard, fully at once
    EXPECT_EQ(s[7].horizontal, -1);
    EXPECT_EQ(s[8].horizontal, 1);   // the key let go: the stick again on that frame
    EXPECT_EQ(s[17].horizontal, 0);  // released

    EXPECT_TRUE(s[11].jumpUp);  // resting
    EXPECT_FALSE(s[11].jump);
    EXPECT_TRUE(s[12].jumpDown);  // the frame of the press
    EXPECT_FALSE(s[12].jump);
    EXPECT_TRUE(s[13].jump);
    EXPECT_TRUE(s[14].jump);
    EXPECT_FALSE(s[14].jumpUp);
    EXPECT_TRUE(s[15].jumpUp);
    EXPECT_TRUE(s[19].jumpDown);  // pressed and released within frame 19: still a press
    EXPECT_FALSE(s[19].jump);
    EXPECT_TRUE(s[19].jumpUp);
    EXPECT_FALSE(s[20].jumpDown);  // and on that frame only

    eng.stop();
    game::DigitButtonController::ResetForTests();
    game::DigitalInput::ResetForTests();
    std::filesystem::remove(scriptPath("gritmarch_controls_scenario.txt"));
}

TEST(ControlsScenario, ControlsFadeWhileKeysAreUsedAndComeBackOnATouch) {
    game::registerControlsComponents();
    game::DigitalInput::ResetForTests();
    engine::Scene* scene =
        startControlsScene("gritmarch_controls_fade.txt",
                           "2 key Right down\n3 key Right up\n"
                           "60 pointer down 300 800\n61 pointer move 360 800\n62 pointer up 360 800\n"
                           "63 key Z down\n64 key Z up\n");
    ASSERT_NE(scene, nullptr);
    auto& eng = engine::Engine::instance();
    auto* fade = scene->findComponent<game::ControlsFade>();
    ASSERT_NE(fade, nullptr);
    auto* jumpImage = scene->findByName("Jump")->getComponent<engine::Image>();

    eng.frame();
    EXPECT_EQ(fade->Opacity(), 1);
    for (int i = 0; i < 5; ++i) eng.frame();
    EXPECT_LT(fade->Opacity(), 1);
    EXPECT_GT(fade->Opacity(), fade->fadedAlpha);
    for (int i = 0; i < 50; ++i) eng.frame();  // frame 56: long faded
    EXPECT_FLOAT_EQ(fade->Opacity(), fade->fadedAlpha);
    EXPECT_FLOAT_EQ(jumpImage->color.a, fade->fadedAlpha);
    auto* joystick = scene->findComponent<game::DigitJoystick>();
    for (int i = 0; i < 4; ++i) eng.frame();  // frame 60: the finger that lands brings them back
    EXPECT_EQ(fade->Opacity(), 1);
    EXPECT_EQ(jumpImage->color.a, 1);
    eng.frame();  // and the stick took that touch although it was faded when it landed
    EXPECT_EQ(joystick->HorizintalAxis()->Value, 1);
    for (int i = 0; i < 2; ++i) eng.frame();  // frame 63: a key again starts the fade
    EXPECT_LT(fade->Opacity(), 1);

    eng.stop();
    game::DigitButtonController::ResetForTests();
    game::DigitalInput::ResetForTests();
    std::filesystem::remove(scriptPath("gritmarch_controls_fade.txt"));
}

}  // namespace

// Scripted input through the whole frame loop: a click and a quit from an --input file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EmptyGraphic.h"
#include "engine/ui/RectTransform.h"

namespace {

TEST(EngineInput, ScriptedPointerAndClickRunInTheFrameLoop) {
    // Static, so the listener can reach them without capturing anything. They outlive a run of the
    // test, which is why the count is set back to zero when the test is repeated.
    static int clicks = 0;
    static long clickFrame = 0;
    clicks = 0;
    engine::Engine::registerScene("UIInputTest", [](engine::Scene& scene) {
        engine::Node* canvas = scene.createNode("Canvas");
        canvas->addComponent<engine::Canvas>();
        engine::Node* play = scene.createNode("Play", canvas);
        // Centred on 960, 540, the button covers 760 to 1160 by 440 to 640. The scripted press and
        // the release at 1000, 560 both fall inside it, so together they make a click.
        play->addComponent<engine::RectTransform>()->sizeDelta = {400, 200};  // the screen's centre
        play->addComponent<engine::EmptyGraphic>();
        play->addComponent<engine::Button>()->addListener([] {
            ++clicks;
            clickFrame = engine::Time::frameCount();
        });
    });
    std::string script = ::testing::TempDir() + "gritmarch_ui_input_" + std::to_string(::getpid()) + ".txt";
    // The temporary stream closes the file at the end of the statement, so the script is complete
    // before start() reads it.
    std::ofstream(script) << "2 click Play\n"
                             "4 pointer down 960 540\n"
                             "5 pointer up 1000 560\n"
                             "6 quit\n";
    engine::EngineOptions options;
    options.headless = true;
    options.scene = "UIInputTest";
    options.inputFile = script;
    auto& e = engine::Engine::instance();
    ASSERT_TRUE(e.start(options));
    while (!e.quitting()) e.frame();
    // The frame in which quit is read still counts as run.
    EXPECT_EQ(e.framesRun(), 6);
    e.stop();
    // One click comes from the named click in frame 2, the other from the pointer's release in
    // frame 5, which is the frame recorded last.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(clickFrame, 5);
    std::remove(script.c_str());

    // A malformed script stops the start with one error naming the file and line.
    std::ofstream(script) << "1 key Left down\n2 key Left sideways\n";
    EXPECT_FALSE(e.start(options));
    e.stop();
    std::remove(script.c_str());
}

}  // namespace

// The settings panel: what the player sets there is stored, survives a restart and comes back with
// the window as it was left.
#include <SDL.h>

#include "core/GamePlay.h"
#include "engine/audio/Audio.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/Renderer.h"
#include "tests/screens/ScreensFixture.h"
#include "engine/ui/Text.h"
#include "ui/PanelSettings.h"

using engine::PreferenceStore;
using game::GamePlay;

// Drives the engine through starts and stops inside one process and checks what the preference
// store, the panel and the window show afterwards. A restart is a stop followed by another start
// on the same directory, so a value that comes back must have passed through the store. Tests that
// use the fixture's start() run headless, while those that fill in their own EngineOptions leave
// headless unset, because they need a window or SDL's event queue. The demo and screenshot tests
// cover two neighbours of the settings: a store that must be rolled back and a file that must be
// written.
TEST_F(ScreensFixture, VolumesAndKeysSetInThePanelSurviveARestart) {
    start("MainMenu");
    run(2);
    click("ButtonSettings");
    run(2);
    for (int i = 0; i < 3; ++i) click("ButtonMusicDown");
    click("ButtonEffectsDown");
    click("ButtonKeyJump");
    key("J");  // caught for the binding: it neither jumps nor presses a button
    click("ButtonKeyLeft");
    key("Escape");  // backs out: left keeps its keys
    // Each click is one step of 0.1, so three down from full volume give 0.7 and the single
    // effects click gives 0.9.
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(engine::Audio::effectsVolume(), 0.9f);
    EXPECT_EQ(engine::Audio::masterVolume(), 1);  // the sound switch is its own
    engine::Engine::instance().stop();
    // Volumes and bindings live in process-wide state that outlasts the stop. They are put back to
    // their defaults by hand, or the checks after the second start could pass on leftovers without
    // the store being read.
    engine::Audio::setMusicVolume(1);
    engine::Audio::setEffectsVolume(1);
    engine::Input::instance().resetBindings();

    start("MainMenu");
    run(1);
    // The store holds the volume as a whole percentage: 0.7 is kept as 70.
    EXPECT_EQ(PreferenceStore::getInt("music_volume"), 70);
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(engine::Audio::effectsVolume(), 0.9f);
    auto& input = engine::Input::instance();
    EXPECT_EQ(input.keysFor("Jump"), (std::vector<std::string>{"J"}));
    EXPECT_EQ(input.keysFor("Left"), (std::vector<std::string>{"Left", "A"}));
    // Binding a key another action holds hands that action the old key.
    input.bindKey("Right", "J");
    // Jump held only J at this point, so taking J without giving a key in return would leave it
    // with none.
    EXPECT_EQ(input.keysFor("Right"), (std::vector<std::string>{"J"}));
    EXPECT_EQ(input.keysFor("Jump"), (std::vector<std::string>{"Right"}));
    // Pad buttons swap the same way.
    EXPECT_TRUE(input.bindPadButton("Jump", "dpleft"));
    // Left held dpleft and receives the button Jump gave up.
    EXPECT_EQ(input.padButtonFor("Left"), "a");
    // An unknown button name is refused with false.
    EXPECT_FALSE(input.bindPadButton("Jump", "no such button"));
    // TearDown does not reset the bindings, so this keeps the swapped ones from reaching a later
    // test in the same process.
    input.resetBindings();
}

TEST_F(ScreensFixture, EscapeClosesTheSettingsOverThePauseWithoutResuming) {
    start("Level_1");
    runTo(270);
    key("Escape");
    ASSERT_TRUE(GamePlay::Instance->IsPause());
    click("ButtonSettings");
    run(2);
    EXPECT_TRUE(game::PanelSettings::TakesCancel());
    // One Escape may close only the upper panel. If the pause panel answered the same press, play
    // would resume under the closing settings.
    key("Escape");
    EXPECT_FALSE(game::PanelSettings::TakesCancel());
    EXPECT_TRUE(GamePlay::Instance->IsPause());
    EXPECT_EQ(pressable(),
              (std::vector<std::string>{"ButtonContinue", "ButtonReplay", "ButtonMenu", "ButtonSettings"}));
}

TEST_F(ScreensFixture, TheWindowComesBackAsItWasLeft) {
    // A real window on SDL's dummy video driver: its size and full screen are remembered.
    engine::EngineOptions o;
    o.scene = "MainMenu";
    o.prefsDir = dir_.string();
    ASSERT_TRUE(engine::Engine::instance().start(o));
    // No frame runs between the resize and the stop, so the new size has to reach the store
    // without a frame's help.
    SDL_SetWindowSize(engine::Renderer::instance().window(), 1000, 600);
    engine::Engine::instance().stop();
    EXPECT_EQ(PreferenceStore::getInt("window_width"), 1000);
    EXPECT_EQ(PreferenceStore::getInt("window_height"), 600);

    ASSERT_TRUE(engine::Engine::instance().start(o));
    int w = 0, h = 0;
    engine::Renderer::instance().windowSize(w, h);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 600);
    engine::Engine::instance().setFullscreen(true);
    // The video driver may not grant full screen, so the test takes what the renderer reports as
    // the truth. Either answer passes, as long as the store and the next start agree with it.
    const bool switched = engine::Renderer::instance().fullscreen();
    engine::Engine::instance().stop();
    EXPECT_EQ(PreferenceStore::getInt("fullscreen"), switched ? 1 : 0);
    ASSERT_TRUE(engine::Engine::instance().start(o));
    EXPECT_EQ(engine::Renderer::instance().fullscreen(), switched);
}

TEST_F(ScreensFixture, TheDemoLeavesTheStoreAsItFoundIt) {
    PreferenceStore::setInt("level_1_score", 500);
    start("MainMenu");
    // At 60 frames a second, 30 s is 1800 frames; the two extra let the demo get under way.
    runTo(1802);  // 30 s without a press
    ASSERT_TRUE(engine::Engine::instance().demoPlaying());
    EXPECT_EQ(sceneName(), "Level_1");
    // One key that existed is overwritten and one that did not is added, because undoing them
    // differs: the first must return to 500, the second must vanish rather than become 0.
    PreferenceStore::setInt("level_1_score", 9000);  // as a clear in the demo would
    PreferenceStore::setInt("rate_request", 3);
    key("Space");
    run(1);
    EXPECT_FALSE(engine::Engine::instance().demoPlaying());
    EXPECT_EQ(sceneName(), "MainMenu");
    EXPECT_EQ(PreferenceStore::getInt("level_1_score"), 500);
    EXPECT_FALSE(PreferenceStore::hasKey("rate_request"));
    // Repeats both checks on what is on disk, so a rollback made only in memory fails here.
    PreferenceStore::setDirectory(dir_.string());  // read back from the file
    EXPECT_EQ(PreferenceStore::getInt("level_1_score"), 500);
    EXPECT_FALSE(PreferenceStore::hasKey("rate_request"));
}

TEST_F(ScreensFixture, F12SavesTheFrameIntoThePicturesFolderAndSaysWhere) {
    const std::filesystem::path pictures = dir_ / "Pictures";
    std::filesystem::create_directories(pictures);
    ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    engine::EngineOptions o;
    o.scene = "MainMenu";
    o.prefsDir = dir_.string();
    ASSERT_TRUE(engine::Engine::instance().start(o));
    engine::Engine::instance().frame();
    // key() feeds the engine's own input queue; this press goes through SDL's event queue instead,
    // as a real keyboard's would, and the next frame picks it up.
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F12;
    SDL_PushEvent(&press);
    engine::Engine::instance().frame();
    ::unsetenv("XDG_PICTURES_DIR");
    std::vector<std::filesystem::path> shots;
    for (auto& entry : std::filesystem::directory_iterator(pictures)) shots.push_back(entry.path());
    // Has to stop the test on failure, since the lines below index the first file.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].extension(), ".png");
    EXPECT_GT(std::filesystem::file_size(shots[0]), 1000u);
    EXPECT_EQ(engine::Notice::current(), engine::screenshotNotice(shots[0].string()));
    EXPECT_NE(engine::Notice::current().find(" in " + pictures.string()), std::string::npos)
        << engine::Notice::current();
}

TEST_F(ScreensFixture, ThePanelShowsEveryJumpKeyAndThatTheSoundSwitchIsOff) {
    // Gives null when the node or its text is absent, which the ASSERT below rules out before
    // anything is dereferenced. It searches again on each call because the restart further down
    // replaces the scene, and a kept pointer would dangle.
    auto shown = [](const std::string& name) {
        engine::Node* n = engine::Engine::instance().scene()->findByName(name);
        return n ? n->getComponentInChildren<engine::Text>() : nullptr;
    };
    PreferenceStore::setInt("SOUND", 0);
    start("MainMenu");
    run(2);
    click("ButtonSettings");
    run(2);
    ASSERT_TRUE(shown("ButtonKeyJump") && shown("TextMusic") && shown("Hint"));
    EXPECT_EQ(shown("ButtonKeyJump")->text, "SPACE/Z/K");
    EXPECT_EQ(shown("Hint")->text, "Sound is off: the SOUND button on the main menu turns it on");
    EXPECT_NE(shown("TextMusic")->color, engine::Color::white());
    click("ButtonMusicUp");
    EXPECT_EQ(engine::Notice::current(), "Sound is off: the SOUND button on the main menu turns it on");
    // With the switch on, nothing is greyed and the volume buttons say nothing.
    engine::Engine::instance().stop();
    PreferenceStore::setInt("SOUND", 1);
    start("MainMenu");
    run(2);
    click("ButtonSettings");
    run(2);
    EXPECT_EQ(shown("TextMusic")->color, engine::Color::white());
    EXPECT_EQ(shown("Hint")->text, "Choose a key, then press the new key or pad button");
    click("ButtonMusicDown");
    // This also shows that the notice from before the restart is gone.
    EXPECT_EQ(engine::Notice::current(), "");
}

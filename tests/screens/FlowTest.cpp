// The screens a player walks through: splash, menu, mission select, a level, and the scene changes
// the buttons make (once, with the time scale at 1, never to a scene that is not there).
#include "core/GamePlay.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/LogLines.h"
#include "ui/Loading.h"
#include "ui/MainMenu.h"

using namespace game;
using engine::PreferenceStore;

TEST_F(ScreensFixture, AFreshStoreIsWipedToTheVersionAndTheSplashGoesToTheMenu) {
    PreferenceStore::setInt("SOUND", 0);
    PreferenceStore::setInt("rate_request", -1);
    // The settings are wiped with everything else, and the defaults come back with them.
    PreferenceStore::setInt("music_volume", 30);
    PreferenceStore::setString("keys_Jump", "X");
    PreferenceStore::setInt("fullscreen", 1);
    start("Splash");
    runTo(5);
    EXPECT_EQ(sceneName(), "MainMenu");
    EXPECT_EQ(PreferenceStore::getString("version"), "2021_11_4");
    for (const char* key : {"SOUND", "rate_request", "music_volume", "keys_Jump", "fullscreen"})
        EXPECT_FALSE(PreferenceStore::hasKey(key)) << key;
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 1);
    EXPECT_EQ(engine::Input::instance().keysFor("Jump"), (std::vector<std::string>{"Space", "Z", "K"}));
    EXPECT_EQ(pressable(), (std::vector<std::string>{"ButtonPlay", "ButtonRate", "ButtonShare", "ButtonSound",
                                                     "ButtonSettings", "ButtonQuit"}));
}

TEST_F(ScreensFixture, AStoreOfTheCurrentVersionKeepsItsScores) {
    // Storing the current version before the start is what keeps the splash from wiping the store.
    Utils::CurrVersion("2021_11_4");
    Utils::LevelScore(1, 4200);
    start("Splash");
    runTo(5);
    EXPECT_EQ(Utils::LevelScore(1), 4200);
}

TEST_F(ScreensFixture, PlayLeadsToTheMissionsWithOnlyTheFirstOpenAndItStartsLevelOne) {
    Utils::CurrVersion("2021_11_4");
    // Starting from 2 makes the final check meaningful: only the tap on Mission_1 can have set it
    // to 1.
    Utils::CurrLevel = 2;
    start("MainMenu");
    run(2);
    click("ButtonPlay");
    EXPECT_EQ(Loading::ShowingText(), "Loading.");
    run(3);
    ASSERT_EQ(sceneName(), "Mission");
    EXPECT_FALSE(Utils::IsOverClickedContinue);
    EXPECT_EQ(pressable(), (std::vector<std::string>{"Mission_1", "ButtonBack"}));
    click("Mission_2");  // closed: nothing
    run(3);
    EXPECT_EQ(sceneName(), "Mission");
    click("Mission_1");
    run(3);
    EXPECT_EQ(sceneName(), "Level_1");
    EXPECT_EQ(Utils::CurrLevel, 1);
}

TEST_F(ScreensFixture, ATileBeyondTheThirdOnlySaysItIsComing) {
    // With a score stored for level 3, the tap on the fourth tile is answered by a notice alone,
    // and CurrLevel keeps the 1 from the fixture's SetUp.
    Utils::LevelScore(3, 100);
    start("Mission");
    run(2);
    click("Mission_4");
    run(3);
    EXPECT_EQ(sceneName(), "Mission");
    EXPECT_EQ(engine::Notice::current(), "Level Comming Soon");
    EXPECT_EQ(Utils::CurrLevel, 1);
}

TEST_F(ScreensFixture, EscapeOnTheMissionsGoesBackToTheMenu) {
    start("Mission");
    run(2);
    key("Escape");
    run(3);
    EXPECT_EQ(sceneName(), "MainMenu");
}

TEST_F(ScreensFixture, TheKeyboardChoosesTheFirstButtonAndEnterPressesIt) {
    start("MainMenu");
    run(2);
    ASSERT_NE(engine::ButtonNavigation::chosen(), nullptr);
    EXPECT_EQ(engine::ButtonNavigation::chosen()->node().name(), "ButtonPlay");
    key("Down");
    EXPECT_EQ(engine::ButtonNavigation::chosen()->node().name(), "ButtonSound");
    key("Left");
    EXPECT_EQ(engine::ButtonNavigation::chosen()->node().name(), "ButtonShare");
    key("Up");
    run(15);
    key("Return");
    run(3);
    EXPECT_EQ(sceneName(), "Mission");
}

TEST_F(ScreensFixture, AJumpStillMashedAsThePauseOpensDoesNotPressItsFirstButton) {
    start("Level_1");
    runTo(270);
    key("Escape");
    run(1);  // the panel's buttons get their actions when it starts
    ASSERT_TRUE(GamePlay::Instance->IsPause());
    ASSERT_NE(engine::ButtonNavigation::chosen(), nullptr);
    EXPECT_EQ(engine::ButtonNavigation::chosen()->node().name(), "ButtonContinue");
    // Space is a jump key by default and also presses the chosen button. Right after the panel
    // opens the press is ignored; 15 frames later the same key resumes play.
    key("Space");
    EXPECT_TRUE(GamePlay::Instance->IsPause());
    run(15);
    key("Space");  // resume: the pause panel's first button
    EXPECT_FALSE(GamePlay::Instance->IsPause());
}

TEST_F(ScreensFixture, TwoTapsOnNextLevelAdvanceOneLevelAndTheOverlayTakesTheSecond) {
    start("Level_1");
    run(2);
    GamePlay::Instance->IsClear(true);
    run(2);
    click("ButtonContinue");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(pressable().empty());  // the overlay covers every button
    // If this tap got through as well, the game would move on past level 2.
    click("ButtonContinue");
    run(3);
    EXPECT_EQ(sceneName(), "Level_2");
    EXPECT_EQ(Utils::CurrLevel, 2);
}

TEST_F(ScreensFixture, AMissingSceneKeepsTheCurrentOneAndTellsThePlayer) {
    start("Mission");
    run(2);
    // No scene has this name, so the request must end in one log line, a notice and the same
    // scene.
    Loading::ChangeScene("Level_9");
    run(3);
    EXPECT_EQ(sceneName(), "Mission");
    EXPECT_EQ(logLinesMentioning("Level_9"), 1);
    EXPECT_NE(engine::Notice::current().find("Level_9"), std::string::npos);
    EXPECT_EQ(Loading::ShowingText(), "");  // the overlay went, the tiles answer again
    EXPECT_EQ(pressable().front(), "Mission_1");
}

TEST_F(ScreensFixture, EscapePausesAndResumesPlay) {
    start("Level_1");
    runTo(270);
    ASSERT_TRUE(GamePlay::Instance->IsPlaying());
    key("Escape");
    EXPECT_TRUE(GamePlay::Instance->IsPause());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(pressable(),
              (std::vector<std::string>{"ButtonContinue", "ButtonReplay", "ButtonMenu", "ButtonSettings"}));
    key("Escape");
    EXPECT_FALSE(GamePlay::Instance->IsPause());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

// The pair holds the button to click in the pause panel and the scene it must lead to.
class PauseLeaves : public ScreensFixture, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(PauseLeaves, WithTheTimeScaleBackAtOneBeforeTheOverlay) {
    Utils::CurrLevel = 1;
    start("Level_1");
    runTo(270);
    GamePlay::Instance->IsPause(true);
    run(2);
    // The scale has to be 0 first, or finding 1 after the click would prove nothing.
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
    click(GetParam().first);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Loading::ShowingText(), "Loading.");
    run(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);  // the open pause panel does not freeze it again
    run(3);
    EXPECT_EQ(sceneName(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(MenuAndReplay, PauseLeaves,
                         ::testing::Values(std::make_pair("ButtonMenu", "Mission"),
                                           std::make_pair("ButtonReplay", "Level_1")));

TEST(LoadingDots, OneMoreEveryHalfSecondAfterTwoThreeComesOne) {
    // Frames of 1/60 s: a change on the first frame past 0.5 s (the 31st), then the count restarts.
    Loading loading;
    // The index starts at 1, so the first change gives 2; after 3 it wraps to 1.
    const int expected[] = {2, 3, 1, 2};
    for (int step = 0; step < 4; ++step) {
        for (int f = 0; f < 31; ++f) {
            // No engine runs here, so the loop moves the clock itself before each update.
            engine::Time::beginFrame();
            loading.update();
        }
        EXPECT_EQ(loading.Index(), expected[step]) << "step " << step;
    }
    // An index past the three dots falls back to 1.
    loading.Index(7);
    EXPECT_EQ(loading.Index(), 1);
}

TEST(MenuGlow, TurnsExactlyAtOneAndZero) {
    MainMenu menu;
    menu.glowINC = true;
    struct Step {
        float dt;
        float glow;
        bool rising;
    };
    const Step steps[] = {
        {0.6f, 0.6f, true}, {0.6f, 1.0f, false}, {0.7f, 0.3f, false}, {0.5f, 0.0f, true}, {0.25f, 0.25f, true}};
    for (const Step& s : steps) {
        menu.StepGlow(s.dt);
        EXPECT_FLOAT_EQ(menu.glowPower, s.glow);
        EXPECT_EQ(menu.glowINC, s.rising);
    }
}

TEST_F(ScreensFixture, AClickPressesTheButtonOnTopWhenTwoShareAName) {
    // -1 is the value that ends rating offers; the game over below would otherwise count as one.
    PreferenceStore::setInt("rate_request", -1);  // no rating request over the two
    start("Level_1");
    run(2);
    GamePlay::Instance->IsOver(true);  // under the clear panel, with its own ButtonContinue
    GamePlay::Instance->IsClear(true);
    run(2);
    click("ButtonContinue");
    run(3);
    EXPECT_EQ(sceneName(), "Level_2");  // the clear panel's next level, not the game over's ad
}

TEST_F(ScreensFixture, TheDesktopMenuAsksBeforeQuittingByButtonOrEscape) {
    start("MainMenu");
    run(2);
    // Escape asks, a second Escape and stay both keep the game; Enter after Escape is stay.
    key("Escape");
    ASSERT_EQ(pressable(), (std::vector<std::string>{"ButtonStay", "ButtonQuit"}));
    key("Escape");
    EXPECT_EQ(pressable().front(), "ButtonPlay");
    key("Escape");
    run(15);  // a press as the panel opens is not taken for a choice
    key("Return");
    EXPECT_EQ(pressable().front(), "ButtonPlay");
    EXPECT_FALSE(engine::Engine::instance().quitting());
    // The pad: Start asks, B closes.
    engine::Input::instance().queueButton("Cancel", true);
    run(1);
    engine::Input::instance().queueButton("Cancel", false);
    run(1);
    ASSERT_EQ(pressable().size(), 2u);
    engine::Input::instance().queueButton("Back", true);
    run(1);
    engine::Input::instance().queueButton("Back", false);
    run(1);
    EXPECT_EQ(pressable().front(), "ButtonPlay");
    click("ButtonQuit");
    run(1);
    click("ButtonQuit");
    EXPECT_TRUE(engine::Engine::instance().quitting());
}

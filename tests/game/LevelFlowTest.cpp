// A level-like scene run through the engine: the ready banner hands over to play, the pause
// button and the time scale, and the resume rule after the application comes back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameRegistry.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/Utils.h"
#include "engine/audio/Audio.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/LogLines.h"
#include "tests/support/SceneFixture.h"
#include "ui/PanelReady.h"

using namespace game;
using engine::Engine;

namespace {
// Runs the real engine without a window on the LevelTest scene and checks how the game state, the
// pause flag and the time scale move together. A test calls start, optionally with a script of
// clicks, then advances with runTo and reads the static game objects. Preferences and the script
// live in a temporary directory of this process, which is deleted only after the engine has
// stopped.
class LevelFlow : public ::testing::Test {
protected:
    void SetUp() override {
        registerGame();
        dir_ = std::filesystem::temp_directory_path() / ("gritmarch-flow-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        Engine::instance().stop();
        std::filesystem::remove_all(dir_);
    }
    // Each script line is a frame number, an action and a node name, as in "300 click
    // ButtonPause".
    void start(const std::string& script = "") {
        engine::EngineOptions o;
        o.headless = true;
        o.scene = "LevelTest";
        o.prefsDir = dir_.string();
        if (!script.empty()) {
            o.inputFile = (dir_ / "input.txt").string();
            // The temporary stream closes at the end of this statement, so the script is complete
            // on disk before the engine starts.
            std::ofstream(o.inputFile) << script;
        }
        ASSERT_TRUE(Engine::instance().start(o));
    }
    // The frame is an absolute count, not a number of steps; if it has already been reached,
    // nothing runs.
    void runTo(long frame) {
        while (engine::Time::frameCount() < frame) Engine::instance().frame();
    }
    std::filesystem::path dir_;
};
}  // namespace

TEST_F(LevelFlow, TheReadyPanelHoldsLoadingUntilItsHalvesHaveSlidOff) {
    start();
    runTo(1);
    ASSERT_NE(GamePlay::Instance, nullptr);
    EXPECT_EQ(GameManager::State, GameState::Loading);
    EXPECT_EQ(GameManager::Instance->Score, 0);
    EXPECT_TRUE(GamePlay::Instance->IsReady());
    EXPECT_FALSE(GamePlay::Instance->IsPlaying());
    // 1 s of banner, then 5 units a physics step from -70 until below -840: 155 steps of 0.02 s.
    runTo(240);
    // The banner's second is 60 frames and the slide 155 x 0.02 = 3.1 s, or 186 more, which puts
    // the handover near frame 246. The checks at 240 and 255 sit on either side of it.
    EXPECT_EQ(GameManager::State, GameState::Loading);
    runTo(255);
    EXPECT_EQ(GameManager::State, GameState::Playing);
    EXPECT_FALSE(GamePlay::Instance->IsReady());
    EXPECT_TRUE(GamePlay::Instance->IsPlaying());
}

TEST_F(LevelFlow, PausingWhileTheGameWaitsLeavesTimeRunningUntilPlayResumes) {
    start("300 click ButtonPause\n");
    runTo(299);
    ASSERT_EQ(GameManager::State, GameState::Playing);
    GameManager::State = GameState::Wait;  // the hero has just died
    runTo(302);
    EXPECT_TRUE(GamePlay::Instance->IsPause());
    // The pause flag is already set, but time does not freeze while the state is Wait.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    GameManager::State = GameState::Playing;  // reborn
    // No new click comes here, so the frame itself has to notice that the state is Playing again
    // and apply the pending pause.
    runTo(303);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    GamePlay::Instance->IsPause(false);
    runTo(304);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(LevelFlow, ThePauseButtonFreezesTimeAndContinueHidesThePanel) {
    start("300 click ButtonPause\n320 click ButtonContinue\n");
    runTo(305);
    EXPECT_TRUE(GamePlay::Instance->IsPause());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    const float frozenAt = engine::Time::time();
    // Frames keep counting while game time stands still, which is why both runTo and the click
    // scripted for frame 320 still work.
    runTo(318);
    EXPECT_FLOAT_EQ(engine::Time::time(), frozenAt);
    runTo(322);
    EXPECT_FALSE(GamePlay::Instance->IsPause());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(LevelFlow, TheBackgroundPausesPlayButNeverTheOverOrClearPanel) {
    // Going away pauses at once (a desktop window may stay in the background for long); coming
    // back pauses during play. A continue asked for earlier spares the pause only when the game
    // went away for the platform's own advert (tests/screens/AwayTest.cpp), not for itself.
    struct Case {
        bool continued, over, clear, pausesAway, pausesBack;
    };
    const Case cases[] = {{false, false, false, true, true},
                          {true, false, false, true, true},
                          {false, true, false, false, false},
                          {false, false, true, false, false}};
    for (const Case& c : cases) {
        start();
        runTo(260);
        Utils::IsOverClickedContinue = c.continued;
        GamePlay::Instance->IsOver(c.over);
        GamePlay::Instance->IsClear(c.clear);
        Engine::instance().applicationPause(true);
        EXPECT_EQ(GamePlay::Instance->IsPause(), c.pausesAway) << c.continued << c.over << c.clear;
        EXPECT_TRUE(engine::Audio::muted());  // nothing sounds from the background
        GamePlay::Instance->IsPause(false);
        Engine::instance().applicationPause(false);
        EXPECT_FALSE(engine::Audio::muted());
        EXPECT_EQ(GamePlay::Instance->IsPause(), c.pausesBack) << c.continued << c.over << c.clear;
        Engine::instance().stop();
    }
    Utils::IsOverClickedContinue = true;
}

TEST_F(LevelFlow, GoingToTheBackgroundPutsTheStoreOnTheDiskAndSaysThenWhenItCannot) {
    // A phone may end a game in the background without a word: what it saved must be on the disk
    // by then, or the failure in the log at that moment.
    const std::filesystem::path store = dir_ / "store";
    std::filesystem::create_directories(store);
    engine::EngineOptions o;
    o.headless = true;
    o.scene = "LevelTest";
    o.prefsDir = store.string();
    ASSERT_TRUE(Engine::instance().start(o));
    runTo(10);
    engine::PreferenceStore::setInt("LV_1_SCORE", 1234);
    Engine::instance().applicationPause(true);
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(store / "prefs.json"))["ints"]["LV_1_SCORE"], 1234);
    Engine::instance().applicationPause(false);

    // The folder turns into a plain file (even root cannot write below one).
    std::filesystem::remove_all(store);
    std::ofstream(store) << "x";
    engine::Log::clear();
    engine::PreferenceStore::setInt("LV_1_SCORE", 5678);
    Engine::instance().applicationPause(true);
    EXPECT_EQ(logLinesMentioning("prefs: cannot write " + (store / "prefs.json").string()), 1);
    Engine::instance().applicationPause(false);
    Engine::instance().stop();
    std::filesystem::remove(store);
}

TEST_F(LevelFlow, StartingALevelByNameSetsTheCurrentLevel) {
    // Starts from a different level, so the 2 below can only come from the scene's name.
    Utils::CurrLevel = 1;
    engine::EngineOptions o;
    o.headless = true;
    o.scene = "Level_2";
    o.prefsDir = dir_.string();
    // An empty scene stands in only when no Level_2 is known yet; the check needs the name, not
    // the content.
    Engine::sceneExists("Level_2") ? void() : Engine::registerScene("Level_2", [](engine::Scene&) {});
    ASSERT_TRUE(Engine::instance().start(o));
    EXPECT_EQ(Utils::CurrLevel, 2);
}

TEST(PanelReadyAlone, HalvesMissingFromTheSceneAreReportedOnceAndNothingSlides) {
    SceneFixture f;
    engine::Node* n = f.scene.createNode("PanelReady");
    engine::Node* top = f.scene.createNode("TopBanner", n);
    auto* panel = n->addComponent<PanelReady>();
    panel->topBanner = top;  // the lower half is not set
    f.frame();
    EXPECT_EQ(logLinesMentioning("PanelReady needs"), 1);
    // Set by hand to skip the banner's wait, so the physics step below would slide the halves if
    // the panel did not check for both.
    panel->isMove = true;
    f.scene.runFixedUpdates();
    EXPECT_EQ(top->localPosition().y, 0);
    EXPECT_TRUE(n->activeSelf() && !n->isDestroyed());
}

// The clear panel's high-score rule and buttons, and the one-time rating request.
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/LogLines.h"
#include "ui/PanelClear.h"
#include "ui/RatePannel.h"

using namespace game;
using engine::PreferenceStore;

namespace {
// Plays real scenes through ScreensFixture: a test starts a level, opens a panel through GamePlay
// or RatePannel, runs a few frames so that the screen catches up, then reads texts, pressable
// buttons and saved values. Each ScoreCase feeds one run of ClearScore with the best score saved
// beforehand, the score reached, and the best and badge expected afterwards. The other tests
// follow the rating counter, which goes from 0 to 1 to -1 and is kept in the preferences.
struct ScoreCase {
    const char* name;
    int stored;  // -1: none yet
    int score;
    int kept;
    bool badge;
};
// The parameter comes from WithParamInterface because ScreensFixture is already a test fixture;
// TestWithParam would bring in a second Test base.
class ClearScore : public ScreensFixture, public ::testing::WithParamInterface<ScoreCase> {};
}  // namespace

TEST_P(ClearScore, KeepsTheBestAndShowsTheBadgeOnlyForANewOne) {
    const ScoreCase& c = GetParam();
    // For -1 nothing is written, so the level starts without a saved best.
    if (c.stored >= 0) Utils::LevelScore(1, c.stored);
    start("Level_1");
    run(2);
    GameManager::Instance->Score = c.score;
    engine::Time::setTimeScale(0);  // as the boss's death leaves it
    GamePlay::Instance->IsClear(true);
    run(2);
    auto* panel = engine::Engine::instance().scene()->findComponent<PanelClear>();
    ASSERT_NE(panel, nullptr);
    // Only a strictly higher score replaces the best: 7000 over 5000 is kept with a badge, while
    // 6000 against 6000 changes nothing and shows none.
    EXPECT_EQ(Utils::LevelScore(1), c.kept);
    EXPECT_EQ(panel->iconHighScore->activeSelf(), c.badge);
    EXPECT_EQ(panel->textScore->text, "Total Score: " + std::to_string(c.score));
    // The panel shows the best after this score was counted, so the case Higher reads 7000 here,
    // not the earlier 5000.
    EXPECT_EQ(panel->textHighScore->text, "HIGH SCORE: " + std::to_string(c.kept));
    EXPECT_TRUE(Utils::IsOverClickedContinue);
    click("ButtonMenu");
    // Checked before any further frame: time must already be running again, although the test
    // stopped it above.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    run(3);
    EXPECT_EQ(sceneName(), "Mission");
}

// The last argument makes each case's name part of its test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scores, ClearScore,
                         ::testing::Values(ScoreCase{"Higher", 5000, 7000, 7000, true},
                                           ScoreCase{"Equal", 6000, 6000, 6000, false},
                                           ScoreCase{"Lower", 6000, 5000, 6000, false},
                                           ScoreCase{"First", -1, 300, 300, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ScreensFixture, TheLastLevelHasNoNextLevelButton) {
    start("Level_3");
    run(2);
    GamePlay::Instance->IsClear(true);
    run(2);
    // On an earlier level the clear panel also offers ButtonContinue, which loads the next level.
    EXPECT_EQ(pressable(), (std::vector<std::string>{"ButtonReplay", "ButtonMenu"}));
}

TEST_F(ScreensFixture, TheRatingRequestComesAtTheSecondOfferOnly) {
    start("Level_1");
    run(2);
    // Searches the current scene anew at each call, so a closed request drops out of the count.
    auto requests = [] { return engine::Engine::instance().scene()->findComponents<RatePannel>().size(); };
    RatePannel::Show();
    EXPECT_EQ(RatePannel::RateCount(), 1);
    // The line gives the count from before this offer, hence 0 while RateCount() is already 1.
    EXPECT_EQ(logLinesMentioning("RateCount: 0"), 1);
    run(1);
    EXPECT_EQ(requests(), 0u);
    RatePannel::Show();
    run(2);
    // The count turns to -1 when the request opens, before any answer, so it does not depend on
    // which button is pressed.
    EXPECT_EQ(RatePannel::RateCount(), -1);
    ASSERT_EQ(requests(), 1u);
    // While the request is open, its own two buttons are the only ones that can be pressed.
    EXPECT_EQ(pressable(), (std::vector<std::string>{"ButtonRateNo", "ButtonRateYes"}));
    click("ButtonRateNo");
    run(1);
    EXPECT_EQ(requests(), 0u);
    RatePannel::Show();
    run(2);
    EXPECT_EQ(requests(), 0u);
    EXPECT_EQ(logLinesMentioning("RateCount: -1"), 1);
}

TEST_F(ScreensFixture, AGameOverCountsAnOfferOnlyAtItsFirstShowing) {
    start("Level_1");
    run(2);
    // If the second showing counted as well, it would be the second offer and leave the count at
    // -1 instead of 1.
    for (int i = 0; i < 2; ++i) {
        GamePlay::Instance->IsOver(true);
        run(2);
        GamePlay::Instance->IsOver(false);
        run(1);
    }
    EXPECT_EQ(RatePannel::RateCount(), 1);
}

TEST_F(ScreensFixture, TheRatingRequestLeavesThePanelTitleInSightAndSaysItsDeclineIsFinal) {
    // The second offer comes at a game over or at a clear: either panel's title stays readable.
    for (const char* panel : {"PanelOver", "PanelClear"}) {
        SCOPED_TRACE(panel);
        // One offer already counted makes the panel below bring the second. It is set again in
        // each pass because showing the request changes it to -1.
        PreferenceStore::setInt("rate_request", 1);
        start("Level_1");
        run(2);
        if (std::string(panel) == "PanelOver")
            GamePlay::Instance->IsOver(true);
        else
            GamePlay::Instance->IsClear(true);
        run(2);
        engine::Scene& scene = *engine::Engine::instance().scene();
        engine::Node* root = scene.findByName("RatePanel");
        engine::Node* title = scene.findPath(std::string("LevelCanvas/") + panel + "/Frame/Title");
        ASSERT_TRUE(root && title);
        engine::Node* request = root->find("Frame");
        const engine::Rect r = request->getComponent<engine::RectTransform>()->canvasRect();
        const engine::Rect t = title->getComponent<engine::RectTransform>()->canvasRect();
        // Two rectangles overlap when each begins before the other ends, on both axes. The
        // comparisons are strict, so edges that merely touch pass: a request ending at y 100 and a
        // title starting at 100 do not overlap.
        const bool overlap = r.x < t.x + t.w && t.x < r.x + r.w && r.y < t.y + t.h && t.y < r.y + r.h;
        EXPECT_FALSE(overlap) << "request at y " << r.y << ".." << r.y + r.h << ", title at " << t.y << ".."
                              << t.y + t.h;
        // It is never asked again, so the decline says so rather than "LATER".
        engine::Node* decline = root->find("Frame/ButtonRateNo/Text");
        ASSERT_TRUE(decline);
        EXPECT_EQ(decline->getComponent<engine::Text>()->text, "NO THANKS");
        // Ends this pass's game, as the next pass calls start() again within the same test.
        engine::Engine::instance().stop();
    }
}

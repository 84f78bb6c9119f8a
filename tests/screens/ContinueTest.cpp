// The game-over panel's rewarded continue through the built-in sponsor breaks: no fill, a full
// break that revives, three continues per attempt, a break closed early, and a second tap.
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "hero/Hero.h"
#include "tests/screens/ScreensFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/HintLabel.h"
#include "ui/PanelOver.h"

using namespace game;

namespace {
class Continue : public ScreensFixture {
protected:
    /// Level 1 in play, then the hero's last life gone: the game-over panel is open.
    void gameOver() {
        if (!inLevel_) {
            inLevel_ = true;
            start("Level_1");
            AdConfig::Init();
            runTo(270);
            ASSERT_EQ(GameManager::State, GameState::Playing);
        }
        GameManager::State = GameState::Wait;
        Hero::Instance()->IsDeath(true);
        Hero::Instance()->Heath(-1);
        run(2);
        ASSERT_TRUE(GamePlay::Instance->IsOver());
    }
    PanelOver* panel() const { return engine::Engine::instance().scene()->findComponent<PanelOver>(true); }
    bool showing() const { return QuorAdReward::Instance().IsShowing(); }
    std::string line() const { return panel()->textContinues->text; }
    void pad(const std::string& button) {
        engine::Input::instance().queueButton(button, true);
        run(1);
        engine::Input::instance().queueButton(button, false);
        run(1);
    }
    /// A tap on the middle of a button, as a finger makes it.
    void tapAt(const std::string& name) {
        engine::Node* n = engine::Engine::instance().scene()->findByName(name);
        ASSERT_NE(n, nullptr);
        const engine::Rect r = n->getComponent<engine::RectTransform>()->canvasRect();
        const engine::Vec2 at{r.x + r.w / 2 + 960, 540 - (r.y + r.h / 2)};  // canvas space is centred, y up
        engine::Input::instance().queuePointer(engine::PointerPhase::Down, at);
        run(1);
        engine::Input::instance().queuePointer(engine::PointerPhase::Up, at);
        run(1);
    }
    /// The break's line about closing it early.
    std::string hint() const {
        auto* label = engine::Engine::instance().scene()->findComponent<HintLabel>();
        return label ? label->node().getComponent<engine::Text>()->text : "";
    }
    bool inLevel_ = false;
};
}  // namespace

TEST_F(Continue, WithoutFillTheNoticeShowsAndThePanelStaysOpen) {
    SponsorBreakSdk::defaultFill = AdFill::None;
    gameOver();
    click("ButtonContinue");
    EXPECT_EQ(engine::Notice::current(), "The ad is not available yet");
    EXPECT_FALSE(showing());
    run(300);
    EXPECT_TRUE(GamePlay::Instance->IsOver());
    EXPECT_EQ(panel()->continueLifeCount, 3);
}

TEST_F(Continue, AWatchedBreakRevivesWithNoSpareLifeAndTheThirdUsesTheButtonUp) {
    gameOver();
    const char* lines[] = {"3 continues left", "2 continues left", "1 continue left"};
    for (int used = 1; used <= 3; ++used) {
        EXPECT_EQ(line(), std::string("Watch a sponsor break to fight on\n") + lines[used - 1]);
        click("ButtonContinue");
        ASSERT_TRUE(showing()) << "continue " << used;
        click("ButtonContinue");  // a second tap while the break shows does nothing
        EXPECT_EQ(pressable(), std::vector<std::string>{"ButtonCloseBreak"});
        run(SponsorBreakSdk::kBreakFrames);
        EXPECT_FALSE(showing());
        EXPECT_FALSE(GamePlay::Instance->IsOver());
        EXPECT_EQ(Hero::Instance()->Heath(), 0);
        EXPECT_EQ(GameManager::State, GameState::Playing);
        EXPECT_EQ(panel()->continueLifeCount, 3 - used);
        run(120);  // the next break loads meanwhile
        gameOver();
    }
    EXPECT_EQ(pressable(), (std::vector<std::string>{"ButtonReplay", "ButtonMenu"}));
    EXPECT_EQ(line(), "No continues left\nReplay the level or go to the menu");
}

TEST_F(Continue, ABreakClosedEarlyByKeyPadOrTouchRevivesNobody) {
    // Each way of closing it, with the hint it shows after that device was used.
    struct Way {
        const char* name;
        std::function<void()> close;
        const char* hint;
    } ways[] = {
        {"Escape", [this] { key("Escape"); }, "Esc: close without reward"},
        {"pad B", [this] { pad("Back"); }, "B: close without reward"},
        {"the close button", [this] { tapAt("ButtonCloseBreak"); }, "X: close without reward"},
    };
    gameOver();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        click("ButtonContinue");
        ASSERT_TRUE(showing());
        run(60);
        if (std::string(way.name) == "pad B") {  // a push of the stick: the pad is the device now
            engine::Input::instance().queueAxis("Horizontal", 1);
            run(1);
            engine::Input::instance().queueAxis("Horizontal", 0);
            run(1);
        }
        if (std::string(way.name) == "Escape") key("Left");
        if (std::string(way.name) == "the close button") {
            engine::Input::instance().queuePointer(engine::PointerPhase::Move, {5, 5});
            run(1);
        }
        EXPECT_EQ(hint(), way.hint);
        way.close();
        EXPECT_FALSE(showing());
        run(SponsorBreakSdk::kBreakFrames);
        EXPECT_TRUE(GamePlay::Instance->IsOver());
        EXPECT_EQ(Hero::Instance()->Heath(), -1);
        EXPECT_EQ(panel()->continueLifeCount, 3);
    }
}

TEST_F(Continue, TheInterstitialGoesFirstAndEveryRequestReloads) {
    start("Mission");
    AdConfig::Init();
    run(SponsorBreakSdk::kInitFrames + SponsorBreakSdk::kFillFrames + 2);
    QuorAdReward& ads = QuorAdReward::Instance();
    ASSERT_TRUE(AdConfig::IsInit);
    ASSERT_TRUE(ads.InterstitialLoaded() && ads.RewardLoaded());
    int rewards = 0;
    ads.Show([&](const AdReward&) { ++rewards; });
    EXPECT_FALSE(ads.InterstitialLoaded());  // shown and reloading
    EXPECT_TRUE(ads.RewardLoaded());         // kept for the next request
    run(SponsorBreakSdk::kBreakFrames + 1);
    EXPECT_EQ(rewards, 1);
    AdConfig::Init();  // a second start does nothing
    EXPECT_TRUE(ads.InterstitialLoaded());
}

TEST_F(Continue, WithSlowFillAnEarlyRequestDoesNotPostponeTheLoadsUnderWay) {
    SponsorBreakSdk::defaultFill = AdFill::Slow;
    start("Mission");
    AdConfig::Init();
    run(SponsorBreakSdk::kInitFrames + 300);
    QuorAdReward& ads = QuorAdReward::Instance();
    ads.Show([](const AdReward&) {});
    EXPECT_EQ(engine::Notice::current(), "The ad is not available yet");
    run(SponsorBreakSdk::kSlowFrames - 300 + 2);  // the first loads' time, not the reloads'
    EXPECT_TRUE(ads.InterstitialLoaded());
    EXPECT_TRUE(ads.RewardLoaded());
}

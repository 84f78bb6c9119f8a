// Nobody plays while the window is away, and one panel shows at a time: a sponsor break left in
// the background, a level that loads in the background, a pause opened during the last death or
// the boss's fall, and the platform's own advert, whose return must not pause.
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "engine/core/Time.h"
#include "hero/Hero.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/PanelOver.h"

using namespace game;

namespace {
/// An advertising SDK whose ads take the screen away from the game, as a phone's do: every load
/// fills at once, and the reward comes when the test says so.
class OutsideSdk : public AdSdk {
public:
    class Ad : public RewardedInterstitialAd {
    public:
        explicit Ad(OutsideSdk& sdk) : sdk_(sdk) {}
        void Show(std::function<void(const AdReward&)> onEarned) override {
            sdk_.showing = true;
            sdk_.earn = std::move(onEarned);
        }

    private:
        OutsideSdk& sdk_;
    };
    /// Never fills: the interstitial is the one shown.
    class Unfilled : public RewardedAd {
    public:
        void OnLoaded(std::function<void(RewardedAd&)>) override {}
        void OnUserEarnedReward(std::function<void(RewardedAd&, const AdReward&)>) override {}
        void Load(const AdRequest&) override {}
        void Show() override {}
    };
    void Initialize(std::function<void()> onComplete) override { onComplete(); }
    void LoadRewardedInterstitial(const std::string&, const AdRequest&, InterstitialLoaded done) override {
        done(std::make_shared<Ad>(*this), "");
    }
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string&) override { return std::make_shared<Unfilled>(); }
    bool IsShowing() const override { return showing; }

    bool showing = false;
    std::function<void(const AdReward&)> earn;
};

class Away : public ScreensFixture {
protected:
    void playLevel() {
        start("Level_1");
        AdConfig::Init();
        runTo(270);
        ASSERT_EQ(GameManager::State, GameState::Playing);
    }
    /// The hero's last death; `pauseMeanwhile` presses Escape while he lies dead.
    void lastDeath(bool pauseMeanwhile = false) {
        GameManager::State = GameState::Wait;
        Hero::Instance()->IsDeath(true);
        if (pauseMeanwhile) {
            key("Escape");
            ASSERT_TRUE(GamePlay::Instance->IsPause());
        }
        Hero::Instance()->Heath(-1);
        run(2);
        ASSERT_TRUE(GamePlay::Instance->IsOver());
    }
    void away(bool on) { engine::Engine::instance().applicationPause(on); }
    bool showing() const { return QuorAdReward::Instance().IsShowing(); }
    GamePlay& play() const { return *GamePlay::Instance; }
};
}  // namespace

TEST_F(Away, ASponsorBreakCountsDownOnlyWhileTheWindowHasFocus) {
    playLevel();
    lastDeath();
    click("ButtonContinue");
    ASSERT_TRUE(showing());
    away(true);
    run(600);  // longer than a whole break
    EXPECT_TRUE(showing());
    EXPECT_TRUE(play().IsOver());
    EXPECT_EQ(Hero::Instance()->Heath(), -1);
    away(false);
    EXPECT_FALSE(play().IsPause());  // the break is still there to be watched
    run(SponsorBreakSdk::kBreakFrames);
    EXPECT_FALSE(showing());
    EXPECT_EQ(GameManager::State, GameState::Playing);
    EXPECT_FALSE(play().IsOver());
    EXPECT_FALSE(play().IsPause());
    EXPECT_EQ(Hero::Instance()->Heath(), 0);
}

TEST_F(Away, ALevelThatBecomesPlayableWhileAwayWaitsOnThePausePanel) {
    // The ready panel's banner ends in the background (the player clicked the tile and left).
    start("Mission");
    run(2);
    click("Mission_1");
    away(true);
    run(600);
    ASSERT_EQ(sceneName(), "Level_1");
    EXPECT_TRUE(play().IsPause());
    EXPECT_NE(GameManager::State, GameState::Playing);
    EXPECT_EQ(Hero::Instance()->Heath(), 3);  // no life spent unseen
    away(false);
    EXPECT_TRUE(play().IsPause());
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(Away, TheNextLevelLoadedInTheBackgroundFromTheClearPanelIsPaused) {
    // The clear panel sets the resume flag, which must not carry over to a level nobody has seen.
    playLevel();
    GameManager::State = GameState::End;
    play().IsClear(true);
    run(2);
    ASSERT_TRUE(Utils::IsOverClickedContinue);
    away(true);
    click("ButtonContinue");
    run(600);
    ASSERT_EQ(sceneName(), "Level_2");
    EXPECT_TRUE(play().IsPause());
    EXPECT_NE(GameManager::State, GameState::Playing);
    away(false);
    EXPECT_TRUE(play().IsPause());
}

TEST_F(Away, APauseDuringTheLastDeathClosesWhenTheGameOverPanelOpens) {
    playLevel();
    lastDeath(true);
    EXPECT_FALSE(play().IsPause());
    EXPECT_EQ(pressable(), (std::vector<std::string>{"ButtonContinue", "ButtonReplay", "ButtonMenu"}));
    click("ButtonContinue");
    run(SponsorBreakSdk::kBreakFrames + 2);
    EXPECT_EQ(GameManager::State, GameState::Playing);
    EXPECT_FALSE(play().IsPause());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(Away, APauseDuringTheBossesFallClosesWhenTheClearPanelOpens) {
    playLevel();
    GameManager::State = GameState::Wait;  // the boss's death bursts run in scaled time
    key("Escape");
    ASSERT_TRUE(play().IsPause());
    GameManager::State = GameState::End;
    play().IsClear(true);
    run(2);
    EXPECT_FALSE(play().IsPause());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(Away, ComingBackFromThePlatformsAdvertGoesOnWithTheRevivedHero) {
    auto sdk = std::make_unique<OutsideSdk>();
    OutsideSdk& ads = *sdk;
    AdSdk::Set(std::move(sdk));
    playLevel();
    lastDeath();
    click("ButtonContinue");
    ASSERT_TRUE(ads.showing && ads.earn);
    away(true);  // the advert takes the screen
    run(30);
    ads.earn(AdReward{});  // watched to the end while the game is in the background
    run(2);
    EXPECT_FALSE(play().IsPause());
    ads.showing = false;
    away(false);
    run(2);
    EXPECT_EQ(GameManager::State, GameState::Playing);
    EXPECT_FALSE(play().IsPause());
    EXPECT_FALSE(play().IsOver());
    // Leaving the window after that is a real absence again.
    away(true);
    run(1);
    away(false);
    EXPECT_TRUE(play().IsPause());
}

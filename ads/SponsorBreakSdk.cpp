/*
 * Acts as an ad provider made of a frame-timed queue and an on-screen break. After puts start and
 * load reports into _due, and Tick, called each frame by a clock object, runs those whose frame
 * has come. Interstitial and Rewarded both show by opening a SponsorBreak through ShowBreak, and a
 * finished countdown passes a default AdReward to the game. After makes the clock on demand, as it
 * needs an active scene to be created in.
 */
#include "ads/SponsorBreakSdk.h"

#include <algorithm>

#include "ads/SponsorBreak.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace game {
namespace {

/// Ticks the provider once a frame; lives on its own object across scene changes.
class SponsorBreakClock : public engine::Component {
public:
    ENGINE_COMPONENT(SponsorBreakClock)
    void update() override {
        // With another provider set, the cast gives null and the clock idles.
        if (auto* sdk = dynamic_cast<SponsorBreakSdk*>(&AdSdk::Current())) sdk->Tick();
    }
};

// Both handles are file-wide rather than per provider; a null get() means there is no clock to
// tick or no break on screen.
engine::Ref<SponsorBreakClock> clock;
engine::Ref<SponsorBreak> showing;

class Interstitial : public RewardedInterstitialAd {
public:
    explicit Interstitial(SponsorBreakSdk& sdk) : _sdk(sdk) {}
    void Show(std::function<void(const AdReward&)> onEarned) override {
        _sdk.ShowBreak("SPONSOR BREAK", [onEarned = std::move(onEarned)] {
            if (onEarned) onEarned(AdReward{});
        });
    }

private:
    SponsorBreakSdk& _sdk;
};

class Rewarded : public RewardedAd, public std::enable_shared_from_this<Rewarded> {
public:
    explicit Rewarded(SponsorBreakSdk& sdk) : _sdk(sdk) {}
    void OnLoaded(std::function<void(RewardedAd&)> handler) override { _loaded = std::move(handler); }
    void OnUserEarnedReward(std::function<void(RewardedAd&, const AdReward&)> handler) override {
        _earned = std::move(handler);
    }
    void Load(const AdRequest&) override {
        if (_sdk.fill == AdFill::None) return;  // no fill: the loaded event never comes
        // Held weakly, so the queued report does not keep a dropped ad alive; it then finds
        // nothing and stays silent.
        std::weak_ptr<Rewarded> self = shared_from_this();
        _sdk.After(_sdk.LoadFrames(), [self] {
            if (auto ad = self.lock(); ad && ad->_loaded) ad->_loaded(*ad);
        });
    }
    void Show() override {
        // The break keeps the ad alive until it reports, so a reloaded service does not lose it.
        auto self = shared_from_this();
        _sdk.ShowBreak("SPONSOR BREAK", [self] {
            if (self->_earned) self->_earned(*self, AdReward{});
        });
    }

private:
    SponsorBreakSdk& _sdk;
    std::function<void(RewardedAd&)> _loaded;
    std::function<void(RewardedAd&, const AdReward&)> _earned;
};

}  // namespace

bool SponsorBreakSdk::ParseFill(const std::string& text, AdFill& out) {
    if (text == "fill")
        out = AdFill::Fill;
    else if (text == "none")
        out = AdFill::None;
    else if (text == "slow")
        out = AdFill::Slow;
    else
        return false;
    return true;
}

void SponsorBreakSdk::EnsureClock() {
    if (clock.get()) return;
    engine::Scene* scene = engine::Scene::active();
    // The report is queued all the same, and the next After tries again to make the clock.
    if (!scene) return;
    engine::Node* node = scene->createNode("Ads");
    node->dontDestroyOnLoad = true;
    clock = engine::Ref<SponsorBreakClock>(node->addComponent<SponsorBreakClock>());
}

void SponsorBreakSdk::After(int frames, std::function<void()> report) {
    EnsureClock();
    // Stored as an absolute frame: 30 frames asked for at frame 100 fall due at 130.
    _due.push_back({engine::Time::frameCount() + frames, std::move(report)});
}

void SponsorBreakSdk::Tick() {
    const long now = engine::Time::frameCount();
    // Reports may queue new ones: take the due ones out first, in the order they were queued.
    std::vector<Due> ready;
    // Waiting reports go to the front and due ones to the back, both in queue order: at frame 130,
    // entries for 160, 130 and 120 leave 160 queued and run 130, then 120.
    auto split = std::stable_partition(_due.begin(), _due.end(), [now](const Due& d) { return d.frame > now; });
    std::move(split, _due.end(), std::back_inserter(ready));
    _due.erase(split, _due.end());
    for (auto& d : ready) d.report();
}

void SponsorBreakSdk::Initialize(std::function<void()> onComplete) { After(kInitFrames, std::move(onComplete)); }

void SponsorBreakSdk::LoadRewardedInterstitial(const std::string&, const AdRequest&, InterstitialLoaded done) {
    if (fill == AdFill::None) {
        // Here a missing fill is reported, as an error after 60 frames, unlike Rewarded::Load,
        // which stays silent.
        After(kFillFrames, [done] { done(nullptr, "no fill"); });
        return;
    }
    After(LoadFrames(), [this, done] { done(std::make_shared<Interstitial>(*this), ""); });
}

std::shared_ptr<RewardedAd> SponsorBreakSdk::CreateRewardedAd(const std::string&) {
    return std::make_shared<Rewarded>(*this);
}

bool SponsorBreakSdk::IsShowing() const { return showing.get() != nullptr; }

void SponsorBreakSdk::ShowBreak(const std::string& caption, std::function<void()> onEarned) {
    showing = engine::Ref<SponsorBreak>(SponsorBreak::Open(caption, kBreakFrames, std::move(onEarned)));
}

}  // namespace game

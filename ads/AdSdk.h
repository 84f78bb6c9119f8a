#pragma once
// The advertising SDK as the rewarded continue uses it: initialisation, and two kinds of rewarded
// advertisement (the rewarded interstitial and the plain rewarded advertisement) with their load and
// reward reports. A phone build plugs a real SDK in behind this; the game ships SponsorBreakSdk, its
// own full-screen sponsor break. Every report arrives on the main thread, from a frame's update.
#include <functional>
#include <memory>
#include <string>

namespace game {

/// What the SDK hands over with an earned reward; the game passes it on without looking.
struct AdReward {
    std::string type = "life";
    int amount = 1;
};

/// An ad request with the default settings.
struct AdRequest {};

class RewardedInterstitialAd {
public:
    virtual ~RewardedInterstitialAd() = default;
    /// Shows the ad; onEarned runs once if the player watches it to the end.
    virtual void Show(std::function<void(const AdReward&)> onEarned) = 0;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void OnLoaded(std::function<void(RewardedAd& sender)> handler) = 0;
    virtual void OnUserEarnedReward(std::function<void(RewardedAd& sender, const AdReward&)> handler) = 0;
    virtual void Load(const AdRequest& request) = 0;
    virtual void Show() = 0;
};

class AdSdk {
public:
    using InterstitialLoaded =
        std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const std::string& error)>;
    virtual ~AdSdk() = default;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual AdRequest BuildRequest() { return {}; }
    virtual void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                          InterstitialLoaded done) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
    /// An ad covers the game now.
    virtual bool IsShowing() const = 0;
    /// Its ads take the screen away from the game (a phone's advert activity): the game goes to the
    /// background while one shows and comes back when it closes. The built-in break shows inside.
    virtual bool ShowsOutsideGame() const { return true; }

    /// The SDK in use (the built-in sponsor break unless a test or a phone build set another).
    static AdSdk& Current();
    static void Set(std::unique_ptr<AdSdk> sdk);
};

}  // namespace game

#pragma once
// The rewarded continue's service: keeps a rewarded interstitial and a rewarded advertisement
// loaded, shows one on request (the interstitial first), reloads after every request, and runs the
// reward action only when the player has earned it. Created on first use; lives for the process.
#include <functional>
#include <memory>
#include <vector>

#include "ads/AdSdk.h"

namespace game {

class QuorAdReward {
public:
    using RewardAction = std::function<void(const AdReward&)>;

    static QuorAdReward& Instance();
    /// Loads both kinds.
    void Init();
    void ReloadRewardedInterstitialAd();
    void ReloadRewardAd();
    /// Shows an ad and runs _onReward when it is earned; with none loaded, shows the notice
    /// "The ad is not available yet" and never runs it.
    void Show(RewardAction _onReward);

    bool InterstitialLoaded() const { return _rewardedInterstitialAd != nullptr; }
    bool RewardLoaded() const { return _rewardAd != nullptr; }
    /// An ad is on screen now.
    bool IsShowing() const { return AdSdk::Current().IsShowing(); }

    /// Forgets the service and its ads (a test beginning from nothing).
    static void ResetForTests();

private:
    std::shared_ptr<RewardedAd> _rewardAd;
    std::shared_ptr<RewardedInterstitialAd> _rewardedInterstitialAd;
    // Rewarded ads still loading: a reload does not cancel an earlier load, whichever reports
    // first fills the slot.
    std::vector<std::shared_ptr<RewardedAd>> _loadingRewards;
};

}  // namespace game

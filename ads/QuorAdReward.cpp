/*
 * Keeps one slot per ad kind and turns each request into a show and a fresh load. Init asks the
 * current SDK for both kinds; the callbacks fill the slots later, so a slot stays null from the
 * request until its report. Show takes the interstitial if there is one, otherwise the rewarded
 * ad, otherwise shows a notice, and requests again whatever it used or found empty.
 */
#include "ads/QuorAdReward.h"

#include <algorithm>

#include "ads/AdConfig.h"
#include "core/Utils.h"

namespace game {
namespace {
std::unique_ptr<QuorAdReward>& instance() {
    static std::unique_ptr<QuorAdReward> service;
    return service;
}
}  // namespace

QuorAdReward& QuorAdReward::Instance() {
    if (!instance()) instance() = std::make_unique<QuorAdReward>();
    return *instance();
}

void QuorAdReward::ResetForTests() { instance().reset(); }

void QuorAdReward::Init() {
    ReloadRewardedInterstitialAd();
    ReloadRewardAd();
}

void QuorAdReward::ReloadRewardedInterstitialAd() {
    _rewardedInterstitialAd = nullptr;
    AdSdk& sdk = AdSdk::Current();
    sdk.LoadRewardedInterstitial(AdConfig::LifeRewardInterstitial(), sdk.BuildRequest(),
                                 [this](std::shared_ptr<RewardedInterstitialAd> ad, const std::string& error) {
                                     // A failed load leaves the slot null; the next Show that
                                     // finds it empty asks again.
                                     if (error.empty() && ad) _rewardedInterstitialAd = std::move(ad);
                                 });
}

void QuorAdReward::ReloadRewardAd() {
    _rewardAd = nullptr;
    AdSdk& sdk = AdSdk::Current();
    AdRequest request = sdk.BuildRequest();
    auto ad = sdk.CreateRewardedAd(AdConfig::LifeReward());
    ad->OnLoaded([this](RewardedAd& sender) {
        // The report names the ad by reference; the shared handle is the one kept while it loaded.
        auto it = std::find_if(_loadingRewards.begin(), _loadingRewards.end(),
                               [&](const auto& held) { return held.get() == &sender; });
        if (it == _loadingRewards.end()) return;
        _rewardAd = *it;
        _loadingRewards.erase(it);
    });
    // Listed before Load, so the handler finds the handle even if the provider reports from inside
    // that call.
    _loadingRewards.push_back(ad);
    ad->Load(request);
}

void QuorAdReward::Show(RewardAction _onReward) {
    Utils::IsOverClickedContinue = true;  // coming back from the ad must not open the pause panel
    // This copy holds the ad while the reload below clears the slot.
    if (auto interstitial = _rewardedInterstitialAd) {
        interstitial->Show(_onReward);
        ReloadRewardedInterstitialAd();
        return;
    }
    ReloadRewardedInterstitialAd();
    if (auto rewarded = _rewardAd) {
        rewarded->OnUserEarnedReward([action = std::move(_onReward)](RewardedAd&, const AdReward& reward) {
            if (action) action(reward);
        });
        rewarded->Show();
        ReloadRewardAd();
        return;
    }
    ReloadRewardAd();
    Utils::Toast("The ad is not available yet");
}

}  // namespace game

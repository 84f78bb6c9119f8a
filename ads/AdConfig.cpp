#include "ads/AdConfig.h"

#include "ads/AdSdk.h"
#include "ads/QuorAdReward.h"
#include "engine/data/Settings.h"

namespace game {
namespace {
// The test units of the usual phone SDK: they show sample ads and pay nothing.
const char* const kDefaultLifeReward = "ca-app-pub-3940256099942544/5224354917";
const char* const kDefaultLifeRewardInterstitial = "ca-app-pub-3940256099942544/5354046379";

std::string setting(const std::string& key, const char* fallback) {
    return engine::settingText("Settings/Ads", key, fallback);
}
}  // namespace

std::string AdConfig::LifeReward() { return setting("LifeReward", kDefaultLifeReward); }
std::string AdConfig::LifeRewardInterstitial() {
    return setting("LifeRewardInterstitial", kDefaultLifeRewardInterstitial);
}

void AdConfig::Init() {
    // Once per process: a second splash (there is none) or a test calling again starts nothing new.
    if (IsInit || _started) return;
    _started = true;
    AdSdk::Current().Initialize([] {
        IsInit = true;
        QuorAdReward::Instance().Init();
    });
}

void AdConfig::ResetForTests() {
    IsInit = false;
    _started = false;
}

}  // namespace game

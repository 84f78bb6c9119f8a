#pragma once
// The advertising service's one-time start and its account settings: the unit identifiers of the
// rewarded advertisement and of the rewarded interstitial, read from content/Settings/Ads.json.
#include <string>

namespace game {

class AdConfig {
public:
    /// The SDK has reported that it is ready.
    static inline bool IsInit = false;
    /// Starts the SDK once; when it is ready, the rewarded continue begins loading its ads.
    static void Init();
    static std::string LifeReward();
    static std::string LifeRewardInterstitial();
    /// Forgets the start (a test beginning from nothing).
    static void ResetForTests();

private:
    static inline bool _started = false;
};

}  // namespace game

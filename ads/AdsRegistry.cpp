/*
 * Connects the rewarded continue to the engine's command line and dump. The flag handler stores
 * the chosen fill as the default for new providers and in the provider already in use, while the
 * dump callback reads the service's state when it is called.
 */
#include "ads/AdsRegistry.h"

#include <nlohmann/json.hpp>

#include "ads/AdConfig.h"
#include "ads/QuorAdReward.h"
#include "ads/SponsorBreakSdk.h"
#include "engine/app/Engine.h"

namespace game {

void registerAdFlags() {
    engine::Engine::addFlag({"--ads", "fill|none|slow",
                             "how the built-in sponsor breaks load: fill (after 1 s, the default), none (never), "
                             "slow (after 10 s)",
                             [](const std::string& value) -> std::string {
                                 if (!SponsorBreakSdk::ParseFill(value, SponsorBreakSdk::defaultFill))
                                     return "--ads needs fill, none or slow, got '" + value + "'";
                                 // A provider copies defaultFill only when it is constructed, so
                                 // one that already exists has to be changed here; another kind of
                                 // provider is left alone.
                                 if (auto* sdk = dynamic_cast<SponsorBreakSdk*>(&AdSdk::Current()))
                                     sdk->fill = SponsorBreakSdk::defaultFill;
                                 return "";
                             }});
}

void registerAdsDump() {
    engine::Engine::addDumpSection("ads", [](nlohmann::json& out) {
        QuorAdReward& ads = QuorAdReward::Instance();
        out = {{"isInit", AdConfig::IsInit},
               {"interstitialLoaded", ads.InterstitialLoaded()},
               {"rewardLoaded", ads.RewardLoaded()},
               {"showing", ads.IsShowing()}};
    });
}

}  // namespace game

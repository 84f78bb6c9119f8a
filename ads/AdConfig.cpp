#include "ads/AdConfig.h"

#include <nlohmann/json.hpp>

#include "ads/AdSdk.h"
#include "ads/QuorAdReward.h"
#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/data/SceneLoader.h"

namespace game {
namespace {
// The test units of the usual phone SDK: they show sample ads and pay nothing.
const char* const kDefaultLifeReward = "ca-app-pub-3940256099942544/5224354917";
const char* const kDefaultLifeRewardInterstitial = "ca-app-pub-3940256099942544/5354046379";

std::string setting(const std::string& key, const char* fallback) {
    static nlohmann::json settings = [] {
        auto text = engine::TextAsset::loadResource("Settings/Ads");
        if (!text) return nlohmann::json::object();
        try {
            return engine::parseContentJson(text->text, text->file);
        } catch (const std::exception& e) {
            engine::Log::error(e.what());
            return nlohmann::json::object();
        }
    }();
    auto it = settings.find(key);
    return it != settings.end() && it->is_string() ? it->get<std::string>() : fallback;
}
}  // namespace

std::string AdConfig::LifeReward() { return setting("LifeReward", kDefaultLifeReward); }
std::string AdConfig::LifeRewardInterstitial() { return setting("LifeRewardInterstitial", kDefaultLifeRewardInterstitial); }

void AdConfig::Init() {
    // Once per process: a second splash (there is none) or a test calling again starts nothing new.
    if (IsInit || started_) return;
    started_ = true;
    AdSdk::Current().Initialize([] {
        IsInit = true;
        QuorAdReward::Instance().Init();
    });
}

void AdConfig::ResetForTests() {
    IsInit = false;
    started_ = false;
}

}  // namespace game

#pragma once
// Small settings files under content/Settings/ (the store page, the ad units): text values by key,
// read once per file. A missing or broken file logs its error and every key takes its fallback.
#include <string>

namespace engine {

/// The text under key in the settings file at resource ("Settings/Ads"), or fallback.
std::string settingText(const std::string& resource, const std::string& key, const std::string& fallback);

}  // namespace engine

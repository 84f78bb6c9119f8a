/*
 * Looks up one text value in a settings resource, parsing each resource on its first request and
 * keeping the result in a static map for the rest of the run.
 */
#include "engine/data/Settings.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/data/SceneLoader.h"

namespace engine {

std::string settingText(const std::string& resource, const std::string& key, const std::string& fallback) {
    static std::map<std::string, nlohmann::json> files;
    auto found = files.find(resource);
    if (found == files.end()) {
        nlohmann::json settings = nlohmann::json::object();
        if (auto text = TextAsset::loadResource(resource)) {
            try {
                settings = parseContentJson(text->text, text->file);
            } catch (const std::exception& e) {
                Log::error(e.what());
            }
        }
        // A missing or malformed file is stored as an empty object, so later calls neither read
        // the disk nor log again.
        found = files.emplace(resource, std::move(settings)).first;
    }
    const nlohmann::json& settings = found->second;
    if (!settings.is_object()) return fallback;
    auto it = settings.find(key);
    return it != settings.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace engine

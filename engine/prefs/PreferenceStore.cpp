#include "engine/prefs/PreferenceStore.h"

#include <map>

// Placeholder until the file-backed store lands: values kept in memory only.
namespace engine {
namespace {
std::map<std::string, std::string>& values() { static std::map<std::string, std::string> v; return v; }
}
void PreferenceStore::setDirectory(const std::string&) {}
int PreferenceStore::getInt(const std::string& key, int d) {
    auto it = values().find(key);
    return it == values().end() ? d : std::stoi(it->second);
}
void PreferenceStore::setInt(const std::string& key, int v) { values()[key] = std::to_string(v); }
std::string PreferenceStore::getString(const std::string& key, const std::string& d) {
    auto it = values().find(key);
    return it == values().end() ? d : it->second;
}
void PreferenceStore::setString(const std::string& key, const std::string& v) { values()[key] = v; }
bool PreferenceStore::hasKey(const std::string& key) { return values().count(key) > 0; }
void PreferenceStore::deleteAll() { values().clear(); }
}  // namespace engine

#pragma once
// What the game remembers: integer and text values by key, in one file written atomically.
#include <string>

namespace engine {

class PreferenceStore {
public:
    /// The folder of the store file; SDL_GetPrefPath unless set (--prefs-dir).
    static void setDirectory(const std::string& dir);
    static int getInt(const std::string& key, int defaultValue = 0);
    static void setInt(const std::string& key, int value);
    static std::string getString(const std::string& key, const std::string& defaultValue = "");
    static void setString(const std::string& key, const std::string& value);
    static bool hasKey(const std::string& key);
    static void deleteAll();
};

}  // namespace engine

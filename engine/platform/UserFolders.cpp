/*
 * Chooses where a screenshot goes, finds a free name there and words the notice about it.
 * picturesFolder takes the first candidate that is an existing folder and falls back to the
 * preference store's directory. screenshotPath creates nothing, so a second call before the file
 * is written can return the same path.
 */
#include "engine/platform/UserFolders.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "engine/prefs/PreferenceStore.h"
#include "engine/util/RegularFile.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

bool isFolder(const fs::path& p) {
    // With the error code overload, a path that cannot be examined gives false instead of
    // throwing.
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

// XDG_PICTURES_DIR="$HOME/Pictures" in ~/.config/user-dirs.dirs.
fs::path fromUserDirs(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path file = (config && *config ? fs::path(config) : fs::path(home) / ".config") / "user-dirs.dirs";
    // Read without blocking: whatever lies there (a FIFO) must not hold the game up.
    std::istringstream in(readRegularFile(file).value_or(std::string()));
    const std::string key = "XDG_PICTURES_DIR=";
    for (std::string line; std::getline(in, line);) {
        // The key must start the line, so a commented-out "#XDG_PICTURES_DIR=" entry is passed
        // over.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // Nothing else expands the variable: with home "/home/u", "$HOME/Pictures" drops its first
        // 5 characters and becomes "/home/u/Pictures".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        return value;
    }
    return {};
}
}  // namespace

std::string picturesFolder() {
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && isFolder(env)) return env;
    if (const char* home = std::getenv("HOME"); home && *home) {
        if (fs::path p = fromUserDirs(home); isFolder(p)) return p.string();
        // Also reached when the user-dirs file names a folder that does not exist.
        if (fs::path p = fs::path(home) / "Pictures"; isFolder(p)) return p.string();
    }
    return PreferenceStore::directory();
}

std::string screenshotPath(const std::string& folder) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string("Gritmarch-") + stamp;
    // The stamp counts whole seconds, so a second shot within the same one finds the plain name
    // taken and gets "-2".
    for (int n = 1;; ++n) {
        fs::path candidate = fs::path(folder) / (base + (n > 1 ? "-" + std::to_string(n) : "") + ".png");
        std::error_code ec;
        if (!fs::exists(candidate, ec)) return candidate.string();
    }
}

std::string screenshotNotice(const std::string& path) {
    const std::filesystem::path file(path);
    std::string folder = file.parent_path().string();
    if (const char* home = std::getenv("HOME"); home && *home) {
        // Comparing with h plus "/" shortens "/home/u/Pictures" to "~/Pictures" but leaves
        // "/home/u2" whole.
        const std::string h = std::filesystem::path(home).lexically_normal().string();
        if (folder == h)
            folder = "~";
        else if (folder.rfind(h + "/", 0) == 0)
            folder = "~" + folder.substr(h.size());
    }
    return "Screenshot " + file.filename().string() + " in " + folder;
}

}  // namespace engine

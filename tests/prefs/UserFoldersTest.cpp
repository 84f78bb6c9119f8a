// Where F12 puts a screenshot: the pictures folder the desktop names, else the game's data folder,
// under a name that never replaces an earlier shot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/UserFolders.h"
#include "engine/prefs/PreferenceStore.h"

namespace fs = std::filesystem;

// Builds a throwaway home and data folder, points HOME and the preference store at them, and
// checks which folder is picked with and without the desktop's settings file. It then checks that
// screenshot names do not collide.
TEST(UserFolders, PicturesFolderFollowsTheDesktopThenFallsBackToTheDataFolder) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("gritmarch-folders-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "home" / "Bilder");
    fs::create_directories(root / "home" / ".config");
    fs::create_directories(root / "data");
    // $HOME is written literally, so the lookup has to expand it itself.
    std::ofstream(root / "home" / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    const char* oldHome = std::getenv("HOME");
    // Copied because a later setenv may invalidate the pointer from getenv.
    const std::string savedHome = oldHome ? oldHome : "";
    ::unsetenv("XDG_PICTURES_DIR");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", (root / "home").c_str(), 1);
    engine::PreferenceStore::setDirectory((root / "data").string());

    EXPECT_EQ(fs::path(engine::picturesFolder()), root / "home" / "Bilder");
    fs::remove(root / "home" / ".config" / "user-dirs.dirs");
    EXPECT_EQ(fs::path(engine::picturesFolder()), root / "data");  // no ~/Pictures either

    const std::string first = engine::screenshotPath((root / "data").string());
    EXPECT_EQ(fs::path(first).filename().string().rfind("Gritmarch-", 0), 0u);
    // The first shot must exist on disk before the second name is asked for.
    std::ofstream(first) << "x";
    const std::string second = engine::screenshotPath((root / "data").string());
    EXPECT_NE(first, second);

    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
    fs::remove_all(root);
}

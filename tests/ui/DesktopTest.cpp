// What the desktop around the game needs: the window's class is the launcher's, addresses open
// only where something can open them, and a screenshot's notice says where it went.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/DesktopWindow.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/UserFolders.h"

namespace {
// Returns what follows "key=" on the first line that starts with it, whatever section that line is
// in. A missing file and a missing key both give an empty string.
std::string desktopEntry(const std::string& key) {
    std::ifstream in(std::string(GRITMARCH_SOURCE_DIR) + "/packaging/org.gritmarch.gritmarch.desktop");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "";
}
}  // namespace

TEST(Desktop, TheWindowsClassIsTheOneTheLauncherLooksFor) {
    // Without this check, an unreadable desktop file would show up below only as a confusing
    // mismatch with an empty string.
    ASSERT_FALSE(desktopEntry("StartupWMClass").empty());
    EXPECT_EQ(engine::kWindowClass, desktopEntry("StartupWMClass"));
    engine::nameWindowClass(engine::kWindowClass);
    EXPECT_STREQ(SDL_GetHint("SDL_VIDEO_X11_WMCLASS"), engine::kWindowClass);
    EXPECT_STREQ(SDL_GetHint("SDL_VIDEO_WAYLAND_WMCLASS"), engine::kWindowClass);
}

TEST(Desktop, AnAddressOpensOnlyWithAnXdgOpenOnThePath) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("gritmarch-path-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "bin");
    std::ofstream(dir / "bin/xdg-open") << "#!/bin/sh\n";
    // The temporary stream has closed the file by now. A newly written file has no execute bit,
    // and the lookup should find a program that can be run.
    std::filesystem::permissions(dir / "bin/xdg-open", std::filesystem::perms::owner_all);
    // The first entry does not exist, so the search has to go on to the second.
    const std::string with = "/nonexistent:" + (dir / "bin").string();
    EXPECT_TRUE(engine::DesktopPlatform::canOpenUrls(with.c_str()));
    EXPECT_FALSE(engine::DesktopPlatform::canOpenUrls(dir.string().c_str()));  // the folder above it
    EXPECT_FALSE(engine::DesktopPlatform::canOpenUrls(""));
    EXPECT_FALSE(engine::DesktopPlatform::canOpenUrls(nullptr));
    std::filesystem::remove_all(dir);
}

TEST(Desktop, AScreenshotsNoticeNamesItsFolderWithTheHomeShort) {
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const char* home = std::getenv("HOME");
    const std::string saved = home ? home : "";
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(engine::screenshotNotice("/home/player/Pictures/Gritmarch-1.png"),
              "Screenshot Gritmarch-1.png in ~/Pictures");
    EXPECT_EQ(engine::screenshotNotice("/home/player/Gritmarch-1.png"), "Screenshot Gritmarch-1.png in ~");
    // This folder merely begins with the same letters as the home folder, so shortening must stop
    // at a whole path component.
    EXPECT_EQ(engine::screenshotNotice("/home/playerb/Gritmarch-1.png"), "Screenshot Gritmarch-1.png in /home/playerb");
    // A HOME that was unset is unset again, not left empty, so later tests see the environment as
    // it was.
    if (home)
        ::setenv("HOME", saved.c_str(), 1);
    else
        ::unsetenv("HOME");
}

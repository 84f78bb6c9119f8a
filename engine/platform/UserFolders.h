#pragma once
// Folders of the player's own: where screenshots go.
#include <string>

namespace engine {

/// The user's pictures folder (XDG_PICTURES_DIR, the user-dirs file, ~/Pictures), or the game's
/// data folder when there is none; empty when neither exists.
std::string picturesFolder();
/// A free file name in the folder: "Gritmarch-YYYYMMDD-HHMMSS.png" (with "-2", "-3" when taken).
std::string screenshotPath(const std::string& folder);
/// The notice after a screenshot: its file name and its folder (the home folder written "~").
std::string screenshotNotice(const std::string& path);

}  // namespace engine

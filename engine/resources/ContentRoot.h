#pragma once
// Where the game's content lives. Resource paths ("Images/Games/Effects/PowerUp") are relative to it.
#include <filesystem>
#include <string>

namespace engine {

/// The content folder: beside the program, under its install prefix (share/gritmarch/content), or
/// the source tree's content/, unless set otherwise (--content-dir; tests point it at fixtures).
const std::filesystem::path& contentRoot();
void setContentRoot(const std::filesystem::path& root);
/// The file for a resource path and one of the given extensions, or empty when none exists (or
/// the path is absolute or climbs out of the content folder).
std::filesystem::path findContentFile(const std::string& resourcePath, std::initializer_list<const char*> extensions);

}  // namespace engine

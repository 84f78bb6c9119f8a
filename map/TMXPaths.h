#pragma once
// The path work of reading a map: where its files resolve to (links and dots undone) and whether
// they lie inside the content folder. A scene reads a handful of maps from a handful of folders,
// and every read asks the same questions, so the answers that depend on the text alone are kept,
// as are the folders' resolutions; a file itself is looked at (one lstat) on every read.
#include <filesystem>
#include <string>
#include <string_view>

namespace tmx {

/// The path with every link and dot resolved, as weakly_canonical gives it (empty when that
/// fails): realpath for a path that exists.
std::string resolvedPath(const std::filesystem::path& path);
/// resolvedPath of a file: its folder's resolution is kept, the file itself looked at every time
/// (a link, or anything but a plain file, is resolved the long way).
std::string resolvedFile(const std::string& file);
/// resolvedFile of a plain file, or of a link to one; empty for anything else (missing included).
std::string resolvedRegularFile(const std::string& file);
/// The content root resolved, once for every map read under the same root.
const std::string& resolvedContentRoot();
/// Whether a resolved path lies in a resolved folder.
bool isInside(std::string_view file, std::string_view folder);
/// (base / relative).lexically_normal() as text, kept for the pairs met before.
const std::string& normalJoin(const std::string& base, std::string_view relative);
/// path.parent_path() as text, kept for the paths met before.
const std::string& parentOf(const std::string& path);

}  // namespace tmx

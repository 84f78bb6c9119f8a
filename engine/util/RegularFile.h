#pragma once
// Reading a file the game did not write itself (content, scripts, the store) without ever
// blocking on it: the file is opened non-blocking and refused unless it is a plain file, so a FIFO
// or a device left where a map or a script should be is an error, never a hang.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The whole of a plain file; nullopt (with why set, when given: "is a folder, not a file",
/// "is not a plain file", "cannot be opened (...)", "is larger than N bytes") otherwise.
/// maxBytes bounds what is read (bytes).
std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::string* why = nullptr,
                                           std::size_t maxBytes = std::size_t(1) << 30);

/// Whether a resource path ("Prefabs/Enemies/Runner") stays inside the folder it is taken
/// from: relative, and no ".." climbing above its start.
bool staysInside(const std::string& relativePath);

}  // namespace engine

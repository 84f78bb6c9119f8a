#pragma once
// The pixel size of a tileset image, without decoding it when it is a PNG.
#include <filesystem>
#include <optional>
#include <utility>

namespace tmx {

/// (width, height) of the image file, or nothing when it cannot be read as an image.
std::optional<std::pair<int, int>> readImageSize(const std::filesystem::path& file);

}  // namespace tmx

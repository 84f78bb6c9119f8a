#include "map/TMXImage.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>

#include "engine/util/RegularFile.h"

namespace tmx {
namespace {

// Widened before shifting, as a top byte of 0x80 or more would overflow a promoted int; bytes 00
// 00 01 2C give 300.
std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

}  // namespace

std::optional<std::pair<int, int>> readImageSize(const std::filesystem::path& file) {
    // A PNG states its size in the IHDR chunk right after the signature.
    unsigned char head[24] = {};
    {
        // Never opened blocking: the image may be a FIFO, and then neither it nor SDL reads it.
        const std::optional<std::string> text = engine::readRegularFile(file, nullptr, std::size_t(1) << 28);
        if (!text) return std::nullopt;
        std::copy_n(text->data(), std::min(text->size(), sizeof head), reinterpret_cast<char*>(head));
        static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (text->size() >= sizeof head && std::equal(kSignature, kSignature + 8, head) && head[12] == 'I' &&
            head[13] == 'H' && head[14] == 'D' && head[15] == 'R') {
            const std::uint32_t w = bigEndian(head + 16), h = bigEndian(head + 20);
            if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
            return std::pair<int, int>{static_cast<int>(w), static_cast<int>(h)};
        }
    }
    // Other formats: let SDL_image decode it.
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) return std::nullopt;
    std::pair<int, int> size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (size.first <= 0 || size.second <= 0) return std::nullopt;
    return size;
}

}  // namespace tmx

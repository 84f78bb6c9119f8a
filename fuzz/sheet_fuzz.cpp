// libFuzzer target for sprite-sheet descriptions (NAME.sheet.json): any bytes must either read as a
// sheet of sprites inside its image or end in one DataError naming the file.
// Built and run by `make fuzz-sheet`, seeded with the game's sheet descriptions.
#include <cstdlib>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietLog();
    static const auto texture = [] {
        std::vector<std::uint8_t> pixels(128 * 64 * 4, 255);
        return engine::Texture::fromRGBA(128, 64, pixels.data(), "Fuzz");
    }();
    std::shared_ptr<engine::SpriteSheet> sheet;
    const bool read = fuzzsupport::readsOrFails<engine::DataError>("DataError", [&] {
        sheet = engine::SpriteSheet::parse(std::string(reinterpret_cast<const char*>(data), size), texture,
                                           "Images/Fuzz", "Images/Fuzz.sheet.json");
    });
    if (!read) return 0;
    // Every sprite lies inside the image, so drawing it reads only the texture's pixels.
    for (const auto& sprite : sheet->sprites()) {
        const auto& r = sprite->rect;
        if (!(r.x >= 0 && r.y >= 0 && r.x + r.w <= 128 && r.y + r.h <= 64)) std::abort();
    }
    return 0;
}

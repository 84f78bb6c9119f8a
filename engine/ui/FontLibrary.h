#pragma once
// The fonts that Text draws with: TrueType files opened once per pixel size (and outline width),
// and bitmap fonts made of a sprite sheet with one sprite per character, named by its decimal code.
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SpriteSheet;

class FontLibrary {
public:
    static constexpr const char* kDefaultFont = "Fonts/DejaVuSans-Bold";

    /// A bitmap font: a sheet at PATH.png + PATH.sheet.json.
    static bool isBitmap(const std::string& path);
    /// The TrueType font at content/PATH.ttf, at a pixel size and outline width; nullptr after one
    /// error line naming the path when it cannot be opened.
    static TTF_Font* ttf(const std::string& path, int pixelSize, int outline = 0);
    /// The sheet of a bitmap font, or nullptr (after one error line).
    static std::shared_ptr<SpriteSheet> bitmap(const std::string& path);
    /// The tallest glyph of a bitmap font, in image pixels.
    static int bitmapLineHeight(const SpriteSheet& sheet);
    /// Closes every font and SDL_ttf (the engine's shutdown; tests that draw text themselves).
    static void clear();
};

}  // namespace engine

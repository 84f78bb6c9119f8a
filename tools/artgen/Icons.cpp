// The desktop icon: the title logo's fiery "G" on a panel, drawn natively at 16 and 32 art pixels
// and blown up by whole steps, so every size stays crisp pixel art.
#include "tools/artgen/Font.h"
#include "tools/artgen/Sheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace art {
namespace {

// side: the icon's art pixels; k: how large the letter's art pixels are.
Canvas icon(int side, int k) {
    Canvas c(side, side);
    c.rect(0, 0, side, side, STEEL);
    c.rect(1, 1, side - 2, side - 2, INK);
    c.hline(0, side - 2, 0, WHITE);
    c.vline(0, 0, side - 2, WHITE);
    // The headband's red stripe behind the letter, as the hero wears it.
    c.rect(1, side / 2 - k / 2, side - 2, std::max(1, k), RED_D);
    Canvas letter(side, side);
    const int w = glyphWidth('G') * k, h = 7 * k;
    const int x0 = (side - w) / 2, y0 = (side - h) / 2;
    drawText(letter, x0, y0, "G", 1, k);
    // The logo's hard drop shadow, down and to the right.
    const int drop = std::max(1, k / 2);
    for (int y = 0; y + drop < side - 1; ++y)
        for (int x = 0; x + drop < side - 1; ++x)
            if (letter.at(x, y) != T) c.set(x + drop, y + drop, PLUM);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (letter.at(x, y) == T) continue;
            static const uint8_t bands[4] = {YELLOW, YELLOW, ORANGE, RED_D};
            uint8_t col = bands[std::clamp((y - y0) * 4 / h, 0, 3)];
            if (letter.at(x, y - 1) == T) col = WHITE;
            c.set(x, y, col);
        }
    // A one-pixel ink ring around the letter keeps it apart from the stripe.
    for (int y = 1; y < side - 1; ++y)
        for (int x = 1; x < side - 1; ++x) {
            if (letter.at(x, y) != T) continue;
            bool edge = letter.at(x - 1, y) != T || letter.at(x + 1, y) != T || letter.at(x, y - 1) != T ||
                        letter.at(x, y + 1) != T;
            if (edge && c.at(x, y) != PLUM) c.set(x, y, INK);
        }
    return c;
}

}  // namespace

bool writeIcons(const std::string& dir, const std::string& name) {
    const Canvas small = icon(16, 2), large = icon(32, 4);
    struct Size {
        int pixels;
        const Canvas* base;
    };
    const Size sizes[] = {{16, &small}, {32, &small}, {48, &small}, {64, &large}, {128, &large}, {256, &large}};
    for (const Size& s : sizes) {
        const std::string folder = std::to_string(s.pixels) + "x" + std::to_string(s.pixels);
        std::filesystem::path file = std::filesystem::path(dir) / "hicolor" / folder / "apps" / (name + ".png");
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (!writeFile(file.string(), encodePng(s.base->scaled(s.pixels / s.base->w())))) {
            std::fprintf(stderr, "artgen: cannot write %s\n", file.string().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace art

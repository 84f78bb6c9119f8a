// The game's one pixel font: 5x7 capitals and digits, lower case with two rows of descent.
#pragma once

#include "tools/artgen/Raster.h"

#include <string>

namespace art {

constexpr int kGlyphRows = 9;  // 7 above the baseline, 2 below

// Width in art pixels of one glyph (without outline), 0 for codes outside 32..126.
int glyphWidth(char c);
// Whether the glyph's pixel (x, row) is set; rows count from the top, row 7 is below the baseline.
bool glyphPixel(char c, int x, int row);

// Plain text: glyphs one pixel apart, top-left at (x, y), each art pixel drawn k x k.
int textWidth(const std::string& s, int k = 1);
void drawText(Canvas& dst, int x, int y, const std::string& s, uint8_t colour, int k = 1);
// Text with a one-pixel outline baked in, on a canvas of its own.
Canvas outlinedText(const std::string& s, uint8_t colour, uint8_t outline = INK, int k = 1);

}  // namespace art

/*
 * Draws a label either from a TrueType font, rendered as one whole texture, or from a bitmap font,
 * glyph by glyph. draw picks the path by the font's name; both measure the block in canvas units,
 * align it in the rectangle with place and send quads through the localToCanvas matrix, the glow
 * before the letters so that it lies underneath. The TrueType path keeps its textures in Cache,
 * which renderedSize and renderCount read; the bitmap path lays its glyphs out anew at each draw.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Same order as TextAlignment: parseTextAlignment casts the index found here straight to the enum.
const char* kAlignmentNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                 "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

// The glow: three rings of outline, widest faintest, for a soft edge.
constexpr int kGlowRings = 3;
constexpr float kGlowRingAlpha[kGlowRings] = {0.55f, 0.3f, 0.15f};

// The enum runs row by row, three columns to a row: MiddleRight is 5, so column 5 % 3 = 2 (right)
// and row 5 / 3 = 1 (middle).
int column(TextAlignment a) { return static_cast<int>(a) % 3; }
int row(TextAlignment a) { return static_cast<int>(a) / 3; }

/// Lower-left corner of a block of size (w, h) placed in r by the alignment (y upwards).
Vec2 place(Rect r, float w, float h, TextAlignment a) {
    // With r = (-50, -20, 100, 40) and a 60 x 10 block, UpperRight gives x = -50 + 100 - 60 = -10
    // and y = -20 + 40 - 10 = 10. A block larger than r sticks out on the side away from its
    // alignment.
    float x = column(a) == 0 ? r.x : column(a) == 1 ? r.x + (r.w - w) / 2 : r.x + r.w - w;
    float y = row(a) == 0 ? r.y + r.h - h : row(a) == 1 ? r.y + (r.h - h) / 2 : r.y;
    return {x, y};
}

std::shared_ptr<Texture> renderTTF(TTF_Font* font, const std::string& text, TextAlignment a) {
    if (!font || text.empty()) return nullptr;
    // The alignment is a setting of the font object, so it is set again before each render. It
    // shifts the lines against each other inside the texture; place then aligns the whole block.
    TTF_SetFontWrappedAlign(font, column(a) == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : column(a) == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                   : TTF_WRAPPED_ALIGN_RIGHT);
    // Rendered white so that the tint alone gives the colour. Wrap length 0 breaks lines at '\n'
    // only.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!s) return nullptr;
    auto texture = Texture::fromSurface(s, "text '" + text + "'");
    SDL_FreeSurface(s);
    return texture;
}

}  // namespace

bool parseTextAlignment(const std::string& name, TextAlignment& out) {
    for (int i = 0; i < 9; ++i)
        if (name == kAlignmentNames[i]) {
            // out is written on a match only, so a caller's value survives an unknown name.
            out = static_cast<TextAlignment>(i);
            return true;
        }
    return false;
}

// The TrueType textures together with the inputs they were made from; a difference in text, font,
// pixelSize or alignment makes them stale.
struct Text::Cache {
    std::string text, font;
    int pixelSize = 0;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    std::shared_ptr<Texture> main;
    std::shared_ptr<Texture> rings[kGlowRings];
    int ringWidth[kGlowRings] = {0, 0, 0};
    bool ringsMade = false;
    float scale = 1;
    int renders = 0;
};

Text::Text() : cache_(std::make_unique<Cache>()) {}
Text::~Text() = default;

Vec2 Text::renderedSize() const {
    if (!cache_->main) return {};
    // Texture pixels divided by pixels per canvas unit: 300 pixels at scale 1.5 are 200 units.
    return {cache_->main->width() / cache_->scale, cache_->main->height() / cache_->scale};
}

int Text::renderCount() const { return cache_->renders; }

void Text::draw(const UIDrawContext& ctx) {
    // Both draw paths use the RectTransform without checking it again.
    if (text.empty() || !rectTransform()) return;
    const std::string& path = font.empty() ? std::string(FontLibrary::kDefaultFont) : font;
    if (FontLibrary::isBitmap(path))
        drawBitmap(ctx);
    else
        drawTrueType(ctx);
}

void Text::drawTrueType(const UIDrawContext& ctx) {
    const std::string path = font.empty() ? std::string(FontLibrary::kDefaultFont) : font;
    // Rendered at the size it has on screen, at least 1 pixel: fontSize 40 at scale 0.5 gives 20.
    int px = std::max(1, static_cast<int>(std::lround(fontSize * ctx.scale)));
    Cache& c = *cache_;
    if (c.text != text || c.font != path || c.pixelSize != px || c.alignment != alignment) {
        // Replacing the whole cache also drops the old glow rings; only the render count carries
        // over. The key is stored even if the render fails, so a failing text is not tried again
        // at each draw.
        c = Cache{text, path, px, alignment, nullptr, {}, {0, 0, 0}, false, ctx.scale, c.renders + 1};
        c.main = renderTTF(FontLibrary::ttf(path, px), text, alignment);
    }
    // The scale can change while the rounded pixel size stays the same (40 x 1.01 still rounds to
    // 40), so it is refreshed on a cache hit too.
    c.scale = ctx.scale;
    if (!c.main) return;
    RectTransform* rt = rectTransform();
    Affine2 m = rt->localToCanvas();
    Vec2 size = renderedSize();
    Vec2 at = place(rt->rect(), size.x, size.y, alignment);
    auto drawBlock = [&](Texture* t, Vec2 lowerLeft, Vec2 s, Color tint) {
        Vec2 corners[4] = {m.apply(lowerLeft), m.apply({lowerLeft.x, lowerLeft.y + s.y}),
                           m.apply({lowerLeft.x + s.x, lowerLeft.y + s.y}), m.apply({lowerLeft.x + s.x, lowerLeft.y})};
        ctx.quad(t, corners, {0, 0, float(t->width()), float(t->height())}, tint);
    };
    float strength = clamp01(glow);
    if (strength > 0) {
        // Rings are made when a glow is first drawn, so labels without one don't pay for them. The
        // flag is set first, so a ring that fails stays null and is skipped below.
        if (!c.ringsMade) {
            c.ringsMade = true;
            int step = std::max(1, px / 20);
            for (int i = 0; i < kGlowRings; ++i) {
                // At 40 pixels step is 2 and the rings are 2, 4 and 6 pixels wide.
                c.ringWidth[i] = step * (i + 1);
                c.rings[i] = renderTTF(FontLibrary::ttf(path, px, c.ringWidth[i]), text, alignment);
            }
        }
        Color base = drawColor();
        // Widest first, so the narrower, stronger rings land on top.
        for (int i = kGlowRings - 1; i >= 0; --i) {
            if (!c.rings[i]) continue;
            // The outline widens the texture on each side, so its corner moves out by the ring's
            // width to keep the letters aligned.
            float w = c.ringWidth[i] / ctx.scale;
            Color tint = glowColor;
            tint.a *= strength * kGlowRingAlpha[i] * base.a;
            drawBlock(c.rings[i].get(), {at.x - w, at.y - w},
                      {c.rings[i]->width() / ctx.scale, c.rings[i]->height() / ctx.scale}, tint);
        }
    }
    drawBlock(c.main.get(), at, size, drawColor());
}

void Text::drawBitmap(const UIDrawContext& ctx) {
    auto sheet = FontLibrary::bitmap(font);
    if (!sheet) return;
    RectTransform* rt = rectTransform();
    const float lineH = static_cast<float>(FontLibrary::bitmapLineHeight(*sheet));
    // Whole screen pixels per glyph pixel keep the letters crisp.
    float pixel = fontSize * ctx.scale / lineH;
    // Below 1 it stays fractional, since rounding could give 0 and make the text vanish. Size 40
    // at scale 0.5 with 8-pixel lines gives 2.5, rounded to 3, then 3 / 0.5 = 6 canvas units per
    // glyph pixel.
    if (pixel >= 1) pixel = std::round(pixel);
    pixel /= ctx.scale;  // canvas units per glyph pixel
    struct Glyph {
        std::shared_ptr<Sprite> sprite;
        // x is in glyph pixels from the line's start; y is the line's index, not a distance.
        float x, y;
    };
    std::vector<Glyph> glyphs;
    std::vector<float> lineWidths(1, 0);
    // Sprites are named by the byte's decimal code, "65" for 'A'. The unsigned type keeps bytes
    // above 127 from becoming negative names.
    auto spriteOf = [&](unsigned char ch) { return sheet->find(std::to_string(static_cast<int>(ch))); };
    for (unsigned char ch : text) {
        if (ch == '\n') {
            lineWidths.push_back(0);
            continue;
        }
        auto s = spriteOf(ch);
        // One glyph pixel of gap follows each letter; a character without a sprite leaves a space
        // of half a line.
        float advance = s ? s->rect.w + 1 : lineH / 2;
        if (s) glyphs.push_back({s, lineWidths.back(), static_cast<float>(lineWidths.size() - 1)});
        lineWidths.back() += advance;
    }
    float blockW = 0;
    // The last letter's gap doesn't count: widths 5 and 3 add up to 6 + 4 = 10, less 1 is 9.
    // Starting from 0 keeps an empty line from making the width negative.
    for (float w : lineWidths) blockW = std::max(blockW, (w - 1) * pixel);
    const float lineStep = (lineH + 1) * pixel;
    float blockH = lineWidths.size() * lineStep - pixel;
    Vec2 at = place(rt->rect(), blockW, blockH, alignment);
    Affine2 m = rt->localToCanvas();
    auto drawGlyphs = [&](Vec2 offset, Color tint) {
        for (auto& g : glyphs) {
            int line = static_cast<int>(g.y);
            float lineW = (lineWidths[line] - 1) * pixel;
            float x0 = at.x + offset.x + g.x * pixel +
                       (column(alignment) == 1   ? (blockW - lineW) / 2
                        : column(alignment) == 2 ? blockW - lineW
                                                 : 0);
            // Lines go down from the block's top while y points upwards, and glyphs hang from the
            // top of their line.
            float top = at.y + blockH - line * lineStep + offset.y;
            float w = g.sprite->rect.w * pixel, h = g.sprite->rect.h * pixel;
            Vec2 corners[4] = {m.apply({x0, top - h}), m.apply({x0, top}), m.apply({x0 + w, top}),
                               m.apply({x0 + w, top - h})};
            ctx.quad(g.sprite->texture.get(), corners, g.sprite->rect, tint);
        }
    };
    if (float strength = clamp01(glow); strength > 0) {
        Color tint = glowColor;
        // Eight copies, each one glyph pixel away, form the outline; the label's own alpha fades
        // them along with the letters.
        tint.a *= strength * 0.6f * drawColor().a;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx || dy) drawGlyphs({dx * pixel, dy * pixel}, tint);
    }
    drawGlyphs({0, 0}, drawColor());
}

}  // namespace engine

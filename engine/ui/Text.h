#pragma once
// A text label: white glyphs tinted by its colour, placed in its rectangle by its alignment, with
// an optional glow (a soft outline whose strength runs from 0 to 1). The font is a TrueType file
// (default "Fonts/DejaVuSans-Bold") or a bitmap font ("Fonts/pixel"). The rendered glyphs are kept
// until the text, the font or the pixel size changes; colour and glow changes cost nothing.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// "UpperLeft" ... "LowerRight"; false for any other name.
bool parseTextAlignment(const std::string& name, TextAlignment& out);

class Text : public Graphic {
public:
    ENGINE_COMPONENT(Text)
    Text();
    ~Text() override;

    std::string text;
    /// Height of a line in canvas units.
    float fontSize = 40;
    /// 0 no glow, 1 full glow.
    float glow = 0;
    Color glowColor{1.0f, 0.85f, 0.3f, 1.0f};
    TextAlignment alignment = TextAlignment::MiddleCenter;
    std::string font;

    void draw(const UIDrawContext& ctx) override;
    /// Size of the rendered text in canvas units at the current screen scale (0 before first draw).
    Vec2 renderedSize() const;
    /// How many times the glyphs were rendered (the cache's misses; tests and benchmarks).
    int renderCount() const;

    struct Cache;

private:
    void drawTrueType(const UIDrawContext& ctx);
    void drawBitmap(const UIDrawContext& ctx);
    std::unique_ptr<Cache> cache_;
};

}  // namespace engine

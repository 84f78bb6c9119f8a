// Palette-indexed drawing surface for the art generator. Every pixel is an index into the
// game's fixed 32-colour palette (0 = transparent), so nothing off-palette can be drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// Palette indices, in the order of palette.hex beside this file (index = line + 1).
enum Col : uint8_t {
    T = 0,
    BLACK,     // 000000
    INK,       // 222034 outline and darkest night
    PLUM,      // 45283c darkest earth
    BROWN_D,   // 663931
    BROWN,     // 8f563b
    ORANGE,    // df7126
    TAN,       // d9a066
    SKIN,      // eec39a
    YELLOW,    // fbf236
    LIME,      // 99e550
    GREEN,     // 6abe30
    TEAL,      // 37946e
    MOSS,      // 4b692f
    OLIVE_DD,  // 524b24
    STEEL_DD,  // 323c39
    NAVY,      // 3f3f74
    SEA_D,     // 306082
    BLUE,      // 5b6ee1
    BLUE_L,    // 639bff
    CYAN,      // 5fcde4
    ICE,       // cbdbfc
    WHITE,     // ffffff
    STEEL_L,   // 9badb7
    STEEL,     // 847e87
    GREY,      // 696a6a
    STEEL_D,   // 595652
    PURPLE,    // 76428a
    RED_D,     // ac3232
    RED,       // d95763
    PINK,      // d77bba
    OLIVE_L,   // 8f974a
    KHAKI,     // 8a6f30
    COLOUR_COUNT
};

// Packed 0xRRGGBB of a palette index.
uint32_t rgbOf(uint8_t index);

// Three shading steps of one material: lit from the upper left.
struct Ramp {
    uint8_t light, base, shadow;
};

namespace ramp {
inline constexpr Ramp skin{SKIN, TAN, BROWN};
inline constexpr Ramp trousers{BLUE_L, BLUE, NAVY};
inline constexpr Ramp headband{RED, RED_D, BROWN_D};
inline constexpr Ramp olive{OLIVE_L, MOSS, OLIVE_DD};
inline constexpr Ramp khaki{TAN, KHAKI, OLIVE_DD};
inline constexpr Ramp helmet{STEEL_L, STEEL, STEEL_D};
inline constexpr Ramp steel{STEEL_L, STEEL, STEEL_D};
inline constexpr Ramp darkSteel{STEEL, STEEL_D, STEEL_DD};
inline constexpr Ramp gun{STEEL_D, STEEL_DD, INK};
inline constexpr Ramp jungle{LIME, GREEN, TEAL};
inline constexpr Ramp leaf{GREEN, TEAL, MOSS};
inline constexpr Ramp earth{BROWN, BROWN_D, PLUM};
inline constexpr Ramp wood{TAN, BROWN, BROWN_D};
inline constexpr Ramp water{CYAN, BLUE_L, SEA_D};
inline constexpr Ramp fire{YELLOW, ORANGE, RED_D};
inline constexpr Ramp stone{STEEL, GREY, STEEL_D};
inline constexpr Ramp hair{BROWN_D, PLUM, INK};
inline constexpr Ramp boot{BROWN_D, PLUM, INK};
inline constexpr Ramp concrete{STEEL_L, STEEL, GREY};
}  // namespace ramp

struct Pt {
    float x, y;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h);

    int w() const { return w_; }
    int h() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }
    uint8_t at(int x, int y) const;
    void set(int x, int y, uint8_t c);
    // Only over pixels already drawn (keeps shading inside a shape).
    void setIfOpaque(int x, int y, uint8_t c);
    const std::vector<uint8_t>& pixels() const { return px_; }

    void fill(uint8_t c);
    void rect(int x, int y, int w, int h, uint8_t c);
    void hline(int x0, int x1, int y, uint8_t c);
    void vline(int x, int y0, int y1, uint8_t c);
    void line(int x0, int y0, int x1, int y1, uint8_t c);
    void lineF(Pt a, Pt b, uint8_t c);
    void disc(float cx, float cy, float r, uint8_t c);
    void ellipse(float cx, float cy, float rx, float ry, uint8_t c);
    void ring(float cx, float cy, float rx, float ry, float thickness, uint8_t c);
    void poly(const std::vector<Pt>& pts, uint8_t c);
    // A round-ended thick line of the given radius.
    void capsule(Pt a, Pt b, float r, uint8_t c);

    // Copies the opaque pixels of src with its top-left at (dx, dy).
    void blit(const Canvas& src, int dx, int dy, bool flipX = false);
    void replace(uint8_t from, uint8_t to);
    Canvas flippedX() const;
    Canvas scaled(int k) const;
    Canvas crop(int x, int y, int w, int h) const;
    // Rotates by quarter turns clockwise.
    Canvas rotated90(int quarterTurns) const;

    // Rings every opaque region with one pixel of colour c on the transparent side.
    void outline(uint8_t c = INK);
    // Shades every opaque pixel: lit on the upper-left edges, shadow on the lower-right ones.
    void shade(const Ramp& r, int shadowDepth = 1);

    // Bounding box of opaque pixels; false if empty.
    bool bounds(int& x0, int& y0, int& x1, int& y1) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> px_;
};

// Draws a filled shape into a scratch mask, shades it with a ramp and composites it.
// The draw callback paints with any non-zero colour.
template <class F>
void shaded(Canvas& dst, const Ramp& r, F&& draw, int shadowDepth = 1) {
    Canvas m(dst.w(), dst.h());
    draw(m);
    m.shade(r, shadowDepth);
    dst.blit(m, 0, 0);
}

// Small deterministic random source (the output must be identical on every run).
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    int range(int lo, int hiExcl) { return lo + int(next() % uint32_t(hiExcl - lo)); }
    bool chance(int percent) { return range(0, 100) < percent; }

private:
    uint32_t s_;
};

// Encodes RGBA pixels as PNG bytes (zlib, fixed settings, no timestamps: deterministic).
std::vector<uint8_t> encodePng(const Canvas& c);
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace art

namespace art {
// Rotates about (cx, cy) by deg degrees counter-clockwise on screen, nearest-neighbour, same size.
Canvas rotated(const Canvas& src, float deg, float cx, float cy);
// Every opaque pixel becomes colour c.
Canvas silhouette(const Canvas& src, uint8_t c);
// The ramp one step darker, for limbs on the far side of a body.
inline Ramp darker(const Ramp& r) { return Ramp{r.base, r.shadow, r.shadow}; }
}  // namespace art

// The three worlds' tilesets, their parallax strips, sky backdrops and clouds.
#include "tools/artgen/Sheet.h"

#include <cmath>

namespace art {

namespace {
constexpr float kPi = 3.14159265f;
enum Edge { TOP = 1, LEFT = 2, RIGHT = 4, BOTTOM = 8 };
enum World { JUNGLE = 0, FALLS = 1, FORT = 2 };

// Body texture of the ground mass, seamless because nothing crosses the tile border.
void fillTexture(Canvas& c, World w, uint32_t seed) {
    Rng r(seed);
    if (w == JUNGLE) {
        c.fill(BROWN_D);
        for (int i = 0; i < 7; ++i) {
            int x = r.range(1, 14), y = r.range(1, 14);
            c.rect(x, y, 2, 1 + (i % 2), PLUM);
        }
        for (int i = 0; i < 3; ++i) {
            int x = r.range(1, 13), y = r.range(1, 13);
            c.rect(x, y, 2, 1, BROWN);
        }
        if (r.chance(60)) {
            int x = r.range(3, 12), y = r.range(3, 12);
            c.rect(x - 1, y - 1, 3, 2, GREY);
            c.rect(x - 1, y - 1, 2, 1, STEEL);
            c.rect(x + 1, y, 1, 1, STEEL_D);
        }
    } else if (w == FALLS) {
        // Wet stone courses: two staggered bricks a row, mortar darker, top-left edges lit.
        c.fill(STEEL_D);
        for (int row = 0; row < 2; ++row) {
            int off = row ? 4 : 0;
            for (int b = -1; b < 2; ++b) {
                int x0 = b * 8 + off, y0 = row * 8;
                for (int y = y0; y < y0 + 7; ++y)
                    for (int x = x0; x < x0 + 7; ++x) {
                        if (x < 0 || x > 15) continue;
                        uint8_t col = GREY;
                        if (y == y0 || x == x0) col = STEEL;
                        if (y == y0 + 6 || x == x0 + 6) col = STEEL_D;
                        c.set(x, y, col);
                    }
            }
            for (int x = 0; x < 16; ++x) c.set(x, row * 8 + 7, STEEL_DD);
        }
        int sx = r.range(2, 13);
        c.vline(sx, 2, 2 + r.range(3, 8), SEA_D); // trickle of water
        if (r.chance(50)) c.rect(r.range(1, 12), r.range(1, 12), 3, 2, MOSS);
    } else {
        // Concrete blocks with crisp mortar and the odd crack.
        c.fill(STEEL);
        for (int by = 0; by < 16; by += 8)
            for (int bx = 0; bx < 16; bx += 8) {
                c.hline(bx, bx + 6, by, STEEL_L);
                c.vline(bx, by, by + 6, STEEL_L);
                c.hline(bx, bx + 7, by + 7, GREY);
                c.vline(bx + 7, by, by + 7, GREY);
            }
        if (r.chance(50)) {
            int x = r.range(2, 12), y = r.range(2, 10);
            c.line(x, y, x + 2, y + 2, STEEL_D);
            c.set(x + 3, y + 2, STEEL_D);
        }
    }
}

// The walkable skin on top: grass, moss or a riveted steel plate.
void topSkin(Canvas& c, World w, uint32_t seed) {
    Rng r(seed);
    if (w == JUNGLE) {
        for (int x = 0; x < 16; ++x) {
            int depth = 4 + ((x * 7 + int(seed)) % 3) + (r.chance(25) ? 2 : 0);
            for (int y = 0; y < depth; ++y) c.set(x, y, y == 0 ? LIME : (y < 2 ? GREEN : (y < depth - 1 ? TEAL : MOSS)));
        }
        for (int i = 0; i < 3; ++i) c.set(r.range(0, 16), 1, LIME);
        for (int x = 0; x < 16; x += 5) c.set(x + int(seed % 3), 0, WHITE == 0 ? LIME : LIME);
    } else if (w == FALLS) {
        for (int x = 0; x < 16; ++x) {
            int depth = 3 + ((x * 5 + int(seed)) % 2) + (r.chance(20) ? 3 : 0);
            for (int y = 0; y < depth; ++y) c.set(x, y, y == 0 ? GREEN : (y < depth - 1 ? TEAL : MOSS));
        }
        c.set(r.range(1, 15), 0, LIME);
    } else {
        c.hline(0, 15, 0, STEEL_L);
        for (int y = 1; y < 4; ++y) c.hline(0, 15, y, STEEL);
        c.hline(0, 15, 4, STEEL_D);
        c.hline(0, 15, 5, STEEL_DD);
        c.set(3, 2, STEEL_L); c.set(3, 3, STEEL_D);
        c.set(11, 2, STEEL_L); c.set(11, 3, STEEL_D);
    }
}

Canvas groundTile(World w, int edges, uint32_t seed) {
    Canvas c(16, 16);
    fillTexture(c, w, seed);
    const uint8_t ink = w == FORT ? STEEL_DD : INK;
    if (edges & LEFT) {
        c.vline(0, 0, 15, ink);
        c.vline(1, 0, 15, w == JUNGLE ? BROWN : (w == FALLS ? STEEL : STEEL_L));
    }
    if (edges & RIGHT) {
        c.vline(15, 0, 15, ink);
        c.vline(14, 0, 15, w == JUNGLE ? PLUM : (w == FALLS ? STEEL_DD : GREY));
    }
    if (edges & BOTTOM) {
        c.hline(0, 15, 15, ink);
        c.hline(0, 15, 14, w == JUNGLE ? PLUM : (w == FALLS ? STEEL_DD : GREY));
        if (w == JUNGLE) { c.vline(5, 14, 15, BROWN); c.set(11, 15, BROWN_D); } // roots
    }
    if (edges & TOP) {
        topSkin(c, w, seed);
        if (edges & LEFT) { c.set(0, 0, T); c.set(0, 1, ink); c.set(1, 0, ink); }
        if (edges & RIGHT) { c.set(15, 0, T); c.set(15, 1, ink); c.set(14, 0, ink); }
    }
    if ((edges & BOTTOM) && (edges & LEFT)) c.set(0, 15, T);
    if ((edges & BOTTOM) && (edges & RIGHT)) c.set(15, 15, T);
    return c;
}

// One-way platform: a thin ledge whose walkable top is the tile's top edge.
Canvas platformTile(World w, bool left, bool right, uint32_t seed) {
    Canvas c(16, 16);
    Canvas body = groundTile(w, TOP | (left ? LEFT : 0) | (right ? RIGHT : 0), seed);
    const int depth = w == FORT ? 6 : 9;
    for (int y = 0; y < depth; ++y)
        for (int x = 0; x < 16; ++x) c.set(x, y, body.at(x, y));
    const uint8_t ink = w == FORT ? STEEL_DD : INK;
    if (w == FORT) {
        // Steel grating catwalk with a truss below.
        for (int x = 1; x < 16; x += 3) c.vline(x, 1, 3, STEEL_D);
        c.hline(0, 15, 6, STEEL_D);
        for (int x = 0; x < 16; x += 4) { c.line(x, 7, x + 3, 10, STEEL_D); c.set(x, 7, STEEL_DD); }
        c.hline(0, 15, 10, STEEL_DD);
    } else {
        // Ragged underside: deeper in the middle of the run.
        for (int x = 0; x < 16; ++x) {
            int d = depth - 1 - ((x * 3 + int(seed)) % 3 == 0 ? 1 : 0);
            if ((left && x < 3) || (right && x > 12)) d -= 2;
            for (int y = d + 1; y < 16; ++y) c.set(x, y, T);
            c.set(x, d, ink);
        }
    }
    return c;
}

Canvas waterTile(bool surface, int variant) {
    Canvas c(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) c.set(x, y, y < 6 ? BLUE_L : (y < 12 ? SEA_D : NAVY));
    if (surface) {
        for (int x = 0; x < 16; ++x) {
            int crest = 3 + int(std::lround(std::sin(x * 2 * kPi / 16) * 1.2f));
            for (int y = 0; y < crest; ++y) c.set(x, y, T);
            c.set(x, crest, (x + variant) % 8 < 3 ? WHITE : CYAN);
            c.set(x, crest + 1, CYAN);
        }
    } else {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) c.set(x, y, y < 8 ? SEA_D : NAVY);
    }
    c.hline(2 + variant, 6 + variant, surface ? 8 : 4, BLUE_L);
    c.hline(9, 12, surface ? 11 : 11, surface ? BLUE_L : SEA_D);
    return c;
}

Canvas cliffTile(World w, int variant) {
    Canvas c(16, 16);
    if (w == FORT) {
        // Steel wall panel with a seam and bolts.
        c.fill(STEEL_D);
        c.hline(0, 15, 0, STEEL);
        c.vline(0, 0, 15, STEEL);
        c.vline(15, 0, 15, STEEL_DD);
        c.hline(0, 15, 15, STEEL_DD);
        for (int p : {3, 12}) { c.set(2, p, STEEL_L); c.set(13, p, STEEL_L); }
        if (variant) { c.rect(4, 5, 8, 6, STEEL_DD); c.hline(4, 11, 5, GREY); for (int y = 7; y < 11; y += 2) c.hline(5, 10, y, STEEL_D); }
        return c;
    }
    const Ramp rk = w == JUNGLE ? ramp::stone : Ramp{GREY, STEEL_D, STEEL_DD};
    c.fill(rk.shadow);
    Rng r(uint32_t(31 + variant + w * 7));
    // Big fractured rock faces, each lit on its top-left.
    const int boxes[4][4] = {{0, 0, 9, 7}, {9, 0, 7, 9}, {0, 7, 7, 9}, {7, 9, 9, 7}};
    for (const auto& b : boxes) {
        int sx = variant ? 1 : 0;
        shaded(c, rk, [&](Canvas& m) { m.rect(b[0] + sx, b[1], b[2] - 1, b[3] - 1, 1); });
    }
    c.line(2, 3 + variant, 5, 5, rk.shadow);
    if (w == FALLS) { c.vline(4 + variant * 6, 0, 15, SEA_D); c.vline(5 + variant * 6, 2, 10, BLUE_L); }
    if (w == JUNGLE && variant) c.rect(10, 11, 3, 2, MOSS);
    (void)r;
    return c;
}

// Level one decorations: palms, bushes, ferns, rocks.
void jungleDecor(Tileset& t) {
    auto trunk = [](bool base) {
        Canvas c(16, 16);
        for (int y = 0; y < 16; ++y) {
            int x = 6 + (y < 8 ? 1 : 0);
            c.rect(x, y, 4, 1, BROWN);
            c.set(x, y, TAN);
            c.set(x + 3, y, BROWN_D);
            if (y % 4 == 0) c.hline(x, x + 3, y, BROWN_D);
        }
        c.outline();
        if (base) { c.rect(3, 14, 10, 2, TEAL); c.rect(4, 13, 2, 1, GREEN); c.rect(10, 13, 2, 1, GREEN); }
        return c;
    };
    t.add("palm_trunk", trunk(false));
    t.add("palm_trunk_base", trunk(true));
    auto frond = [](bool right, bool lower) {
        Canvas c(16, 16);
        auto leaf = [&](Pt a, Pt b, Pt d) {
            shaded(c, ramp::leaf, [&](Canvas& m) {
                m.capsule(a, b, 1.6f, 1);
                m.capsule(b, d, 1.0f, 1);
            });
        };
        if (!lower) {
            leaf({15, 12}, {8, 6}, {1, 9});
            leaf({15, 11}, {10, 3}, {4, 2});
            c.line(15, 12, 8, 7, LIME);
        } else {
            leaf({15, 1}, {9, 6}, {5, 14});
            leaf({15, 2}, {6, 3}, {1, 8});
        }
        c.outline();
        return right ? c.flippedX() : c;
    };
    t.add("palm_crown_tl", frond(false, false));
    t.add("palm_crown_tr", frond(true, false));
    t.add("palm_crown_bl", frond(false, true));
    t.add("palm_crown_br", frond(true, true));
    {
        Canvas c(16, 16);
        shaded(c, ramp::leaf, [&](Canvas& m) { m.disc(5, 11, 4.5f, 1); m.disc(10, 10, 5, 1); m.disc(8, 13, 4, 1); m.rect(1, 13, 14, 3, 1); }, 2);
        c.set(6, 8, LIME); c.set(11, 7, LIME);
        c.outline();
        t.add("bush", c);
    }
    {
        Canvas c(16, 16);
        for (int i = 0; i < 5; ++i) {
            float a = (200 + i * 35) * kPi / 180;
            c.lineF({8, 15}, {8 + 7 * std::cos(a), 15 + 9 * std::sin(a)}, i % 2 ? GREEN : TEAL);
        }
        c.outline();
        t.add("fern", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, ramp::stone, [&](Canvas& m) { m.ellipse(8, 12, 6, 4, 1); m.ellipse(11, 13, 4, 3, 1); }, 2);
        c.rect(4, 10, 3, 1, MOSS);
        c.outline();
        t.add("rock", c);
    }
    {
        Canvas c(16, 16);
        for (int i = 0; i < 4; ++i) {
            int x = 2 + i * 4, h = 4 + (i % 2) * 3;
            c.vline(x, 15 - h, 15, TEAL);
            c.rect(x - 1, 14 - h, 3, 2, i % 2 ? RED : YELLOW);
            c.set(x, 14 - h, WHITE);
        }
        c.outline();
        t.add("flowers", c);
    }
    for (int end = 0; end < 2; ++end) {
        Canvas c(16, 16);
        int len = end ? 9 : 16;
        for (int y = 0; y < len; ++y) c.set(7 + ((y / 3) % 2), y, MOSS);
        for (int y = 2; y < len; y += 4) { c.rect(8 + ((y / 3) % 2), y, 2, 2, GREEN); c.set(5, y + 1, TEAL); }
        c.outline();
        t.add(end ? "vine_end" : "vine", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, ramp::wood, [&](Canvas& m) { m.rect(0, 10, 16, 5, 1); });
        c.ellipse(14, 12.5f, 1.5f, 2.2f, TAN);
        c.set(14, 12, BROWN);
        c.outline();
        t.add("log", c);
    }
    {
        Canvas c(16, 16);
        for (int i = 0; i < 6; ++i) c.vline(1 + i * 3, 6 + (i * 5) % 5, 15, i % 2 ? OLIVE_L : MOSS);
        c.rect(4, 4, 1, 3, BROWN); c.rect(10, 3, 1, 4, BROWN);
        c.outline();
        t.add("reeds", c);
    }
    {
        Canvas c(16, 16);
        for (int i = 0; i < 5; ++i) c.vline(3 + i * 2, 12 - (i % 3), 15, i % 2 ? LIME : GREEN);
        c.outline();
        t.add("grass_tuft", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, ramp::wood, [&](Canvas& m) { m.rect(7, 5, 2, 11, 1); m.rect(2, 3, 12, 5, 1); });
        c.hline(4, 11, 5, BROWN_D);
        c.outline();
        t.add("sign", c);
    }
}

void fallsDecor(Tileset& t) {
    auto fall = [](int kind, int phase) {
        // Falling water: light streaks run down; the lip curls over at the top.
        Canvas c(16, 16);
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y) {
                int s = (x * 5 + y * 1 + phase * 7) % 11;
                c.set(x, y, s < 2 ? ICE : (s < 6 ? CYAN : BLUE_L));
            }
        for (int x = 1; x < 16; x += 4) c.vline(x, (phase * 3 + x) % 6, 15, WHITE);
        if (kind == 1) { c.hline(0, 15, 0, WHITE); c.hline(0, 15, 1, ICE); c.hline(0, 15, 2, CYAN); }
        if (kind == 2) {
            for (int x = 0; x < 16; ++x) {
                int h = 4 + int(2 * std::sin(x * 1.3f));
                for (int y = 16 - h; y < 16; ++y) c.set(x, y, (x + y) % 3 ? WHITE : ICE);
            }
        }
        return c;
    };
    t.add("fall_top", fall(1, 0));
    t.add("fall", fall(0, 0));
    t.add("fall_b", fall(0, 1));
    t.add("fall_foam", fall(2, 0));
    for (int v = 0; v < 2; ++v) {
        // Mist: soft ice clouds drawn as stacked clusters, no stray pixels.
        Canvas c(16, 16);
        c.ellipse(5 + v * 4, 9, 5, 3, ICE);
        c.ellipse(11 - v * 3, 11, 5, 3, ICE);
        c.ellipse(8, 10, 3, 2, WHITE);
        t.add(v ? "mist_b" : "mist", c);
    }
    for (int end = 0; end < 2; ++end) {
        Canvas c(16, 16);
        for (int x = 0; x < 16; ++x) {
            int len = end ? 2 + (x * 7) % 5 : 6 + (x * 5) % 9;
            c.vline(x, 0, len, x % 3 ? TEAL : MOSS);
            if (x % 4 == 1) c.set(x, len + 1, GREEN);
        }
        c.hline(0, 15, 0, GREEN);
        t.add(end ? "moss_hang_end" : "moss_hang", c);
    }
    {
        Canvas c(16, 16);
        for (int i = 0; i < 5; ++i) {
            float a = (205 + i * 32) * kPi / 180;
            c.lineF({8, 15}, {8 + 7 * std::cos(a), 15 + 8 * std::sin(a)}, i % 2 ? TEAL : GREEN);
        }
        c.outline();
        t.add("fern", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, Ramp{GREY, STEEL_D, STEEL_DD}, [&](Canvas& m) { m.ellipse(8, 12, 6, 4, 1); }, 2);
        c.hline(4, 9, 8, CYAN);
        c.rect(3, 9, 4, 1, MOSS);
        c.outline();
        t.add("wet_rock", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, Ramp{GREY, STEEL_D, STEEL_DD}, [&](Canvas& m) { m.poly({{3, 0}, {13, 0}, {9, 12}, {7, 12}}, 1); });
        c.set(8, 14, CYAN);
        c.outline();
        t.add("stalactite", c);
    }
    {
        Canvas c(16, 16);
        for (int i = 0; i < 3; ++i) {
            int x = 3 + i * 5, h = 4 + i % 2 * 2;
            c.rect(x, 15 - h, 1, h, TAN);
            shaded(c, Ramp{CYAN, TEAL, SEA_D}, [&](Canvas& m) { m.ellipse(x + 0.5f, 15.0f - h, 2.5f, 1.5f, 1); });
        }
        c.outline();
        t.add("glow_mushrooms", c);
    }
    {
        Canvas c(16, 16);
        for (int y = 0; y < 16; ++y) { c.set(4 + (y / 4) % 2, y, MOSS); c.set(11 - (y / 5) % 2, y, TEAL); }
        for (int y = 2; y < 16; y += 5) { c.rect(5, y, 2, 1, GREEN); c.rect(9, y + 2, 2, 1, GREEN); }
        c.outline();
        t.add("vines", c);
    }
    {
        Canvas c(16, 16);
        c.ellipse(8, 14, 7, 1.5f, SEA_D);
        c.hline(4, 8, 14, CYAN);
        t.add("puddle", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, ramp::stone, [&](Canvas& m) { m.rect(0, 0, 16, 4, 1); });
        for (int x = 1; x < 16; x += 3) c.vline(x, 4, 5 + x % 3, CYAN);
        t.add("ledge_drip", c);
    }
    {
        Canvas c(16, 16);
        c.line(0, 4, 8, 9, BROWN_D); c.line(8, 9, 15, 7, BROWN_D); c.line(8, 9, 10, 15, BROWN_D);
        c.line(0, 5, 8, 10, BROWN);
        c.outline();
        t.add("root", c);
    }
}

void fortDecor(Tileset& t) {
    const Ramp pipe{STEEL_L, STEEL, STEEL_D};
    {
        Canvas c(16, 16);
        shaded(c, pipe, [&](Canvas& m) { m.rect(0, 5, 16, 6, 1); });
        c.rect(12, 4, 2, 8, STEEL_D); c.set(12, 4, STEEL_L);
        c.hline(0, 15, 4, INK); c.hline(0, 15, 11, INK);
        t.add("pipe_h", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, pipe, [&](Canvas& m) { m.rect(5, 0, 6, 16, 1); });
        c.rect(4, 12, 8, 2, STEEL_D); c.set(4, 12, STEEL_L);
        c.vline(4, 0, 15, INK); c.vline(11, 0, 15, INK);
        t.add("pipe_v", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, pipe, [&](Canvas& m) { m.rect(5, 5, 11, 6, 1); m.rect(5, 5, 6, 11, 1); m.disc(8, 8, 4, 1); });
        c.outline();
        t.add("pipe_elbow", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, pipe, [&](Canvas& m) { m.rect(0, 5, 16, 6, 1); });
        shaded(c, ramp::headband, [&](Canvas& m) { m.disc(8, 8, 4, 1); });
        c.hline(5, 11, 8, RED_D); c.vline(8, 5, 11, RED_D);
        c.outline();
        t.add("pipe_valve", c);
    }
    for (int edge = 0; edge < 2; ++edge) {
        // Yellow and black hazard stripes, diagonal, period 8 so they tile.
        Canvas c(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) c.set(x, y, ((x + y) / 4) % 2 ? INK : YELLOW);
        if (edge) { c.rect(0, 0, 16, 8, T); c.hline(0, 15, 8, STEEL_L); }
        t.add(edge ? "stripes_edge" : "stripes", c);
    }
    {
        // Searchlight head: a lamp housing with a bright lens.
        Canvas c(16, 16);
        shaded(c, ramp::darkSteel, [&](Canvas& m) { m.rect(2, 4, 10, 8, 1); m.rect(4, 12, 4, 3, 1); });
        c.rect(11, 3, 3, 10, STEEL_L);
        c.rect(12, 4, 2, 8, YELLOW);
        c.rect(12, 6, 2, 3, WHITE);
        c.outline();
        t.add("searchlight", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, ramp::darkSteel, [&](Canvas& m) { m.rect(6, 0, 4, 16, 1); });
        for (int y = 2; y < 16; y += 5) c.line(6, y, 9, y + 3, STEEL_DD);
        c.outline();
        t.add("searchlight_pole", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, ramp::darkSteel, [&](Canvas& m) { m.rect(1, 3, 14, 10, 1); });
        for (int y = 5; y < 12; y += 2) c.hline(3, 12, y, STEEL_DD);
        c.outline();
        t.add("vent", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, ramp::wood, [&](Canvas& m) { m.rect(1, 2, 14, 14, 1); });
        c.line(2, 3, 13, 14, BROWN_D); c.line(13, 3, 2, 14, BROWN_D);
        c.hline(1, 14, 8, BROWN_D);
        c.outline();
        t.add("crate", c);
    }
    for (int side = 0; side < 2; ++side) {
        // Concrete stairs: two steps a tile, rising to the right (or to the left).
        Canvas c(16, 16);
        for (int s = 0; s < 2; ++s) {
            int y0 = 8 - s * 8, x0 = s * 8;
            shaded(c, ramp::concrete, [&](Canvas& m) { m.rect(x0, y0, 16 - x0, 16 - y0, 1); });
            c.hline(x0, 15, y0, YELLOW);
        }
        t.add(side ? "stairs_left" : "stairs_right", side ? c.flippedX() : c);
    }
    {
        Canvas c(16, 16);
        for (int x = 0; x < 16; ++x) c.set(x, 10 + int(std::lround(std::sin(x * kPi / 4) * 2)), STEEL);
        for (int x = 2; x < 16; x += 4) { c.set(x, 8, STEEL_L); c.set(x + 1, 9, STEEL_L); c.set(x - 1, 9, STEEL_L); }
        c.outline();
        t.add("barbed_wire", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, ramp::darkSteel, [&](Canvas& m) { m.rect(6, 2, 4, 3, 1); });
        c.rect(5, 5, 6, 3, RED_D); c.rect(6, 5, 4, 2, RED); c.set(7, 5, PINK);
        c.outline();
        t.add("alarm_lamp", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, pipe, [&](Canvas& m) { m.rect(0, 0, 16, 16, 1); }, 2);
        for (int p : {3, 12}) for (int q : {3, 12}) { c.set(p, q, STEEL_L); c.set(p + 1, q + 1, STEEL_D); }
        t.add("plate", c);
    }
    {
        Canvas c(16, 16);
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 3; ++i)
                shaded(c, ramp::khaki, [&](Canvas& m) { m.ellipse(3.0f + i * 5 + row * 2.5f, 13.0f - row * 4, 3, 2, 1); });
        c.outline();
        t.add("sandbags", c);
    }
}

void addLevelTileset(ArtSet& set, World w, const std::string& file) {
    Tileset& t = set.tileset("Images/Tiles/Level_1/" + file, 8);
    uint32_t s = uint32_t(w) * 100 + 1;
    t.add("empty", Canvas(16, 16));
    t.add("top_left", groundTile(w, TOP | LEFT, s + 1));
    t.add("top", groundTile(w, TOP, s + 2));
    t.add("top_right", groundTile(w, TOP | RIGHT, s + 3));
    t.add("platform_left", platformTile(w, true, false, s + 4));
    t.add("platform", platformTile(w, false, false, s + 5));
    t.add("platform_right", platformTile(w, false, true, s + 6));
    t.add("platform_single", platformTile(w, true, true, s + 7));
    t.add("left", groundTile(w, LEFT, s + 8));
    t.add("fill", groundTile(w, 0, s + 9));
    t.add("right", groundTile(w, RIGHT, s + 10));
    t.add("fill_b", groundTile(w, 0, s + 11));
    t.add("water_top", waterTile(true, 0));
    t.add("water", waterTile(false, 0));
    t.add("top_b", groundTile(w, TOP, s + 14));
    t.add("pillar_top", groundTile(w, TOP | LEFT | RIGHT, s + 15));
    t.add("bottom_left", groundTile(w, BOTTOM | LEFT, s + 16));
    t.add("bottom", groundTile(w, BOTTOM, s + 17));
    t.add("bottom_right", groundTile(w, BOTTOM | RIGHT, s + 18));
    t.add("pillar", groundTile(w, LEFT | RIGHT, s + 19));
    t.add("wall", cliffTile(w, 0));
    t.add("wall_b", cliffTile(w, 1));
    t.add("water_top_b", waterTile(true, 4));
    t.add("pillar_bottom", groundTile(w, BOTTOM | LEFT | RIGHT, s + 23));
    if (w == JUNGLE) jungleDecor(t);
    else if (w == FALLS) fallsDecor(t);
    else fortDecor(t);
    while (t.tiles.size() % 8) t.add("empty", Canvas(16, 16));
}

// --- Parallax strips: 8 tiles wide, seamless left to right, darker and hazier than the play field.

struct Strip {
    int w = 128, h = 64;
    Canvas c{128, 64};
};

float wave(float x, float w, std::initializer_list<std::pair<int, float>> parts) {
    float v = 0;
    for (auto [k, a] : parts) v += a * std::sin(x * 2 * kPi * k / w + k * 1.7f);
    return v;
}

Canvas ridge(int w, int h, float base, std::initializer_list<std::pair<int, float>> parts, uint8_t fill,
             uint8_t rim) {
    Canvas c(w, h);
    for (int x = 0; x < w; ++x) {
        int top = int(std::lround(base + wave(float(x), float(w), parts)));
        for (int y = std::max(0, top); y < h; ++y) c.set(x, y, fill);
        if (top >= 0 && top < h) c.set(x, top, rim);
    }
    return c;
}

void stripTiles(ArtSet& set, const std::string& name, const Canvas& img) {
    Tileset& t = set.tileset("Images/Tiles/Level_1/" + name, img.w() / 16);
    for (int ty = 0; ty < img.h() / 16; ++ty)
        for (int tx = 0; tx < img.w() / 16; ++tx)
            t.add(name + "_" + std::to_string(ty * (img.w() / 16) + tx), img.crop(tx * 16, ty * 16, 16, 16));
}

void addBackgrounds(ArtSet& set) {
    const int W = 128, H = 64;
    // Level 1: far blue mountains, mid jungle hills, near dark canopy.
    stripTiles(set, "bg1_far", ridge(W, H, 30, {{1, 6}, {3, 4}, {5, 2}}, NAVY, SEA_D));
    {
        Canvas c = ridge(W, H, 34, {{2, 5}, {4, 3}}, MOSS, TEAL);
        for (int x = 4; x < W; x += 16) {
            // Distant palms as silhouettes.
            int top = 34 + int(wave(float(x), float(W), {{2, 5}, {4, 3}}));
            c.vline(x, top - 14, top, OLIVE_DD);
            c.vline(x + 1, top - 14, top, OLIVE_DD);
            for (int k = -5; k <= 5; ++k) c.set(x + k, top - 14 + std::abs(k) / 2, MOSS);
        }
        stripTiles(set, "bg1_mid", c);
    }
    {
        Canvas c(W, H);
        for (int i = 0; i < 16; ++i) {
            float x = i * 8.0f + 4;
            float cy = 40 + 6 * std::sin(i * 1.3f);
            // Each blob is drawn a strip's width to either side as well, so the strip tiles.
            for (float shift : {-float(W), 0.0f, float(W)}) {
                c.disc(x + shift, cy, 9, MOSS);
                c.disc(x + shift - 2, cy - 2, 5, TEAL);
            }
        }
        c.rect(0, 44, W, H - 44, OLIVE_DD);
        for (int x = 0; x < W; ++x) if (c.at(x, 20) == T && c.at(x, 21) != T) c.set(x, 20, TEAL);
        stripTiles(set, "bg1_near", c);
    }
    // Level 2: far cliffs with waterfalls, mid rocks with mist, near ferns.
    {
        Canvas c = ridge(W, H, 20, {{1, 8}, {2, 5}, {6, 2}}, NAVY, STEEL_DD);
        for (int x : {20, 70, 105}) {
            int top = 20 + int(wave(float(x), float(W), {{1, 8}, {2, 5}, {6, 2}}));
            c.rect(x, top + 1, 3, H - top, SEA_D);
            c.vline(x + 1, top + 1, H - 1, BLUE);
        }
        stripTiles(set, "bg2_far", c);
    }
    {
        Canvas c = ridge(W, H, 32, {{2, 7}, {3, 4}, {8, 1}}, STEEL_DD, STEEL_D);
        for (int x = 0; x < W; ++x) if (x % 32 < 20) c.hline(x, x, 52 + (x % 7 == 0 ? 1 : 0), SEA_D);
        c.rect(0, 54, W, 10, SEA_D);
        for (int x = 0; x < W; x += 8) c.hline(x, x + 4, 54, BLUE);
        stripTiles(set, "bg2_mid", c);
    }
    {
        Canvas c(W, H);
        for (int i = 0; i < 8; ++i) {
            int x = i * 16 + 8;
            for (int k = 0; k < 5; ++k) {
                float a = (200 + k * 35) * kPi / 180;
                c.lineF({float(x), 63}, {x + 12 * std::cos(a), 63 + 20 * std::sin(a)}, k % 2 ? MOSS : OLIVE_DD);
            }
        }
        c.rect(0, 58, W, 6, OLIVE_DD);
        stripTiles(set, "bg2_near", c);
    }
    // Level 3: far city of towers, mid fortress wall with searchlight beams, near fence and pipes.
    {
        Canvas c(W, H);
        for (int i = 0; i < 8; ++i) {
            int x = i * 16 + 2, h = 18 + (i * 7) % 20;
            c.rect(x, H - h, 11, h, NAVY);
            for (int y = H - h + 3; y < H - 2; y += 4) if ((y + i) % 3) c.set(x + 3 + (y % 5), y, STEEL_D);
        }
        stripTiles(set, "bg3_far", c);
    }
    {
        Canvas c(W, H);
        c.rect(0, 28, W, 36, STEEL_DD);
        for (int x = 0; x < W; x += 16) { c.rect(x, 24, 10, 4, STEEL_DD); c.vline(x + 15, 28, 63, INK); }
        c.hline(0, W - 1, 28, STEEL_D);
        for (int b : {30, 94}) {
            // A searchlight beam: a narrow wedge of ice blue.
            c.poly({{float(b), 27}, {float(b - 14), 0}, {float(b - 6), 0}}, NAVY);
            c.rect(b - 2, 24, 4, 4, YELLOW);
        }
        stripTiles(set, "bg3_mid", c);
    }
    {
        Canvas c(W, H);
        for (int x = 0; x < W; x += 8) c.vline(x, 36, 63, STEEL_D);
        for (int y = 38; y < 60; y += 5) c.hline(0, W - 1, y, STEEL_DD);
        c.rect(0, 56, W, 8, STEEL_DD);
        c.rect(0, 48, W, 4, GREY);
        c.hline(0, W - 1, 48, STEEL_D);
        stripTiles(set, "bg3_near", c);
    }
}

void addSkyAndClouds(ArtSet& set) {
    Sheet& sky = set.sheet("Images/Games/Background/sky");
    auto bands = [](std::initializer_list<uint8_t> cols) {
        // Stretched to cover the view: flat bands, no gradient.
        Canvas c(16, 64);
        int n = int(cols.size()), i = 0;
        for (uint8_t col : cols) {
            c.rect(0, i * 64 / n, 16, 64 / n + 1, col);
            ++i;
        }
        return c;
    };
    sky.addCentered("sky_1", bands({SEA_D, BLUE, BLUE_L, CYAN}));
    sky.addCentered("sky_2", bands({NAVY, SEA_D, SEA_D, BLUE}));
    sky.addCentered("sky_3", bands({INK, NAVY, NAVY, PURPLE}));
    Sheet& clouds = set.sheet("Images/Games/Background/clouds");
    for (int k = 0; k < 3; ++k) {
        Canvas c(64, 24);
        Rng r(uint32_t(9 + k));
        int n = 4 + k;
        for (int i = 0; i < n; ++i) {
            float x = 10 + i * (44.0f / float(n - 1)), y = 14 - r.range(0, 5);
            float rad = 5 + r.range(0, 4);
            c.disc(x, y, rad, ICE);
        }
        c.rect(6, 14, 52, 6, ICE);
        for (int x = 6; x < 58; ++x) { c.set(x, 19, STEEL_L); c.set(x, 18, STEEL_L); }
        // Lit tops.
        Canvas lit(64, 24);
        for (int y = 1; y < 24; ++y)
            for (int x = 0; x < 64; ++x)
                if (c.at(x, y) != T && c.at(x, y - 1) == T) { lit.set(x, y, WHITE); lit.set(x, y + 1, WHITE); }
        c.blit(lit, 0, 0);
        clouds.addCentered("cloud_" + std::to_string(k), c);
    }
}
} // namespace

void addTiles(ArtSet& set) {
    addLevelTileset(set, JUNGLE, "level1");
    addLevelTileset(set, FALLS, "level2");
    addLevelTileset(set, FORT, "level3");
    addBackgrounds(set);
    addSkyAndClouds(set);
}

} // namespace art

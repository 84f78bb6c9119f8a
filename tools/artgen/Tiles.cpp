// The three worlds' tilesets, their parallax strips, sky backdrops and clouds.
#include "tools/artgen/Sheet.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {
constexpr float kPi = 3.14159265f;
enum Edge { TOP = 1, LEFT = 2, RIGHT = 4, BOTTOM = 8 };
enum World { JUNGLE = 0, FALLS = 1, FORT = 2 };

// A pebble: lit on its upper left, a dark underside (3 x 2, or 4 x 3 when big).
void pebble(Canvas& c, int x, int y, bool big) {
    const int w = big ? 4 : 3, h = big ? 3 : 2;
    c.rect(x, y, w, h, GREY);
    c.hline(x, x + w - 2, y, STEEL);
    c.hline(x + 1, x + w - 1, y + h - 1, STEEL_D);
    if (big) c.set(x, y + 1, STEEL);
    c.hline(x, x + w - 1, y + h, PLUM);  // its shadow in the earth
}

// A root winding across the earth: a lit upper edge over a dark body, kept off the tile border.
void root(Canvas& c, Rng& r, int y) {
    int x = 1, len = r.range(7, 13), yy = y;
    const int dir = r.chance(50) ? 1 : -1;
    for (int i = 0; i < len && x < 15; ++i, ++x) {
        if (i > 0 && i % 3 == 0) yy = std::clamp(yy + (r.chance(50) ? dir : 0), 2, 13);
        c.set(x, yy, BROWN);
        c.set(x, yy + 1, PLUM);
    }
    // A side shoot curling down from the middle.
    int sx = 3 + len / 2;
    if (sx < 14) {
        c.set(sx, yy + 2, PLUM);
        c.set(sx + 1, yy + 3, PLUM);
    }
}

// Body texture of the ground mass, seamless because nothing crosses the tile border.
// variant 1 is the "_b" look: a little busier, so a run of fill does not read as a grid.
void fillTexture(Canvas& c, World w, uint32_t seed, int variant = 0) {
    Rng r(seed);
    if (w == JUNGLE) {
        c.fill(BROWN_D);
        // Clods of darker earth and crumbs of lighter soil, two pixels at least (no lone specks).
        for (int i = 0; i < 6; ++i) {
            int x = r.range(1, 13), y = r.range(1, 14);
            c.rect(x, y, 2 + (i % 3 == 0), 1 + (i % 2), PLUM);
        }
        for (int i = 0; i < 3; ++i) {
            int x = r.range(1, 13), y = r.range(1, 13);
            c.hline(x, x + 1, y, BROWN);
        }
        // Roots in some tiles, a pebble or two in most, a buried stone in the variant.
        if (variant || r.chance(45)) root(c, r, r.range(3, 11));
        int pebbles = variant ? 2 : r.range(0, 3);
        for (int i = 0; i < pebbles; ++i) {
            // Drawn one by one, last argument first: a call's arguments are evaluated in another
            // order on ARM than on x86-64, and the art must come out the same on both.
            const bool big = i == 0 && r.chance(40);
            const int y = r.range(2, 12), x = r.range(1, 11);
            pebble(c, x, y, big);
        }
        if (variant) {
            int x = r.range(3, 8), y = r.range(7, 10);
            shaded(c, ramp::stone, [&](Canvas& m) { m.ellipse(x + 3.0f, y + 2.0f, 3.5f, 2.5f, 1); });
            c.hline(x + 1, x + 5, y + 5, PLUM);
        }
    } else if (w == FALLS) {
        // Wet stone courses: two staggered bricks a row, mortar darker, top-left edges lit.
        // Each brick is dry, dark with wet, or mossy along its top; water seeps out of the joints.
        c.fill(STEEL_D);
        for (int row = 0; row < 2; ++row) {
            int off = row ? 4 : 0;
            for (int b = -1; b < 2; ++b) {
                int x0 = b * 8 + off, y0 = row * 8;
                int kind = r.range(0, variant ? 3 : 4);  // 0 wet, 1 mossy, 2-3 dry
                Ramp st = kind == 0 ? Ramp{GREY, STEEL_D, STEEL_DD} : Ramp{STEEL, GREY, STEEL_D};
                for (int y = y0; y < y0 + 7; ++y)
                    for (int x = x0; x < x0 + 7; ++x) {
                        if (x < 0 || x > 15) continue;
                        uint8_t col = st.base;
                        if (y == y0 || x == x0) col = st.light;
                        if (y == y0 + 6 || x == x0 + 6) col = st.shadow;
                        c.set(x, y, col);
                    }
                if (kind == 0) {  // a wet sheen on the lit corner
                    for (int x = x0 + 1; x < x0 + 3; ++x)
                        if (x >= 0 && x <= 15) c.set(x, y0 + 1, STEEL);
                }
                if (kind == 1) {  // moss on the brick's top, creeping down at one end
                    for (int x = x0; x < x0 + 6; ++x)
                        if (x >= 0 && x <= 15) c.set(x, y0, MOSS);
                    int mx = std::clamp(x0 + 1 + r.range(0, 3), 0, 14);
                    c.hline(mx, mx + 1, y0, TEAL);
                    c.hline(mx, mx + 1, y0 + 1, MOSS);
                }
            }
            for (int x = 0; x < 16; ++x) c.set(x, row * 8 + 7, STEEL_DD);
        }
        // Seeps: a dark streak from a joint down the face, a bright drop where it gathers.
        int seeps = variant ? 2 : 1;
        for (int i = 0; i < seeps; ++i) {
            int sx = r.range(2, 14), y0 = r.chance(50) ? 0 : 8, len = r.range(3, 6);
            c.vline(sx, y0, y0 + len, SEA_D);
            c.vline(sx, y0 + len + 1, y0 + len + 2, BLUE_L);
            c.set(sx, y0 + len + 1, CYAN);
        }
        if (r.chance(40)) {  // a crack across one brick
            int x = r.range(2, 10), y = r.chance(50) ? 2 : 10;
            c.line(x, y, x + 2, y + 2, STEEL_DD);
            c.set(x + 3, y + 2, STEEL_DD);
        }
    } else {
        // Concrete blocks with crisp mortar; stains, chips and a bolted anchor plate here and there.
        c.fill(STEEL);
        for (int by = 0; by < 16; by += 8)
            for (int bx = 0; bx < 16; bx += 8) {
                c.hline(bx, bx + 6, by, STEEL_L);
                c.vline(bx, by, by + 6, STEEL_L);
                c.hline(bx, bx + 7, by + 7, GREY);
                c.vline(bx + 7, by, by + 7, GREY);
                int k = r.range(0, 5);
                if (k == 0) {
                    c.rect(bx + 3, by + 3, 3, 2, GREY);
                    c.hline(bx + 4, bx + 5, by + 5, GREY);
                }  // stain
                if (k == 1) {
                    c.set(bx + 6, by + 6, STEEL_D);
                    c.set(bx + 5, by + 6, STEEL_D);
                    c.set(bx + 6, by + 5, STEEL_D);
                }  // chipped corner
            }
        if (variant) {
            // A riveted steel plate bolted over the blocks, a warning band across it.
            c.rect(2, 3, 12, 10, STEEL_D);
            c.hline(2, 13, 3, STEEL_L);
            c.vline(2, 3, 12, STEEL_L);
            c.hline(3, 13, 12, STEEL_DD);
            c.vline(13, 4, 12, STEEL_DD);
            for (int x = 3; x < 13; ++x)
                for (int y = 6; y < 9; ++y) c.set(x, y, ((x + y) / 2) % 2 ? YELLOW : INK);
            c.hline(3, 12, 5, STEEL_DD);
            c.hline(3, 12, 9, STEEL);
            for (int px : {4, 11})
                for (int py : {4, 10}) {
                    c.set(px, py, STEEL_L);
                    c.set(px + 1, py + 1, STEEL_DD);
                }
        } else if (r.chance(50)) {
            int x = r.range(2, 12), y = r.range(2, 10);
            c.line(x, y, x + 2, y + 2, STEEL_D);
            c.set(x + 3, y + 2, STEEL_D);
        }
    }
}

// The walkable skin on top: grass with tufts, moss with drips, or a riveted steel plate.
void topSkin(Canvas& c, World w, uint32_t seed, int variant = 0) {
    Rng r(seed);
    if (w == JUNGLE) {
        for (int x = 0; x < 16; ++x) {
            int depth = 4 + ((x * 7 + int(seed)) % 3) + (r.chance(25) ? 2 : 0);
            for (int y = 0; y < depth; ++y)
                c.set(x, y, y == 0 ? LIME : (y < 2 ? GREEN : (y < depth - 1 ? TEAL : MOSS)));
        }
        // Tufts: bright blades rising in the turf, each with a dark blade beside it.
        int tufts = 2 + (variant ? 1 : 0);
        for (int i = 0; i < tufts; ++i) {
            int x = 1 + i * (14 / tufts) + r.range(0, 3);
            c.vline(x, 1, 2, LIME);
            c.set(x + 1, 2, LIME);
            c.vline(x + 2, 2, 3, TEAL);
        }
        // Strands of grass hanging over the earth, and the odd root where the turf ends.
        for (int i = 0; i < 2; ++i) {
            int x = r.range(1, 14), d = 5 + ((x * 7 + int(seed)) % 3);
            c.vline(x, d, d + 1, MOSS);
        }
        if (variant) {
            c.rect(9, 1, 2, 1, YELLOW);
            c.set(9, 2, TEAL);
            c.set(10, 2, TEAL);
        }  // a flower in the grass
    } else if (w == FALLS) {
        for (int x = 0; x < 16; ++x) {
            int depth = 3 + ((x * 5 + int(seed)) % 2) + (r.chance(20) ? 3 : 0);
            for (int y = 0; y < depth; ++y) c.set(x, y, y == 0 ? GREEN : (y < depth - 1 ? TEAL : MOSS));
        }
        const int x1 = r.range(7, 14), x0 = r.range(1, 6);  // in this order on every machine
        c.hline(x0, x1, 0, LIME);
        // Drips: water running off the moss, a bright bead at the end.
        for (int i = 0; i < 1 + variant; ++i) {
            int x = r.range(2, 14), d = 4 + ((x * 5 + int(seed)) % 2);
            c.vline(x, d, d + 1, SEA_D);
            c.set(x, d + 2, CYAN);
        }
    } else {
        c.hline(0, 15, 0, STEEL_L);
        for (int y = 1; y < 4; ++y) c.hline(0, 15, y, STEEL);
        c.hline(0, 15, 4, STEEL_D);
        c.hline(0, 15, 5, STEEL_DD);
        if (variant) {
            // Tread plate: raised diagonal bars, lit on the top-left.
            for (int x = 1; x < 14; x += 4) {
                c.set(x + 1, 1, STEEL_L);
                c.set(x, 2, STEEL_L);
                c.set(x + 1, 2, STEEL_D);
                c.set(x, 3, STEEL_D);
            }
            c.hline(0, 15, 6, GREY);
        } else {
            c.set(3, 2, STEEL_L);
            c.set(3, 3, STEEL_D);
            c.set(11, 2, STEEL_L);
            c.set(11, 3, STEEL_D);
            c.set(7, 4, STEEL_DD);
            c.set(15, 4, STEEL_DD);  // plate joints
        }
    }
}

Canvas groundTile(World w, int edges, uint32_t seed, int variant = 0) {
    Canvas c(16, 16);
    fillTexture(c, w, seed, (edges & TOP) ? 0 : variant);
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
        if (w == JUNGLE) {
            c.vline(5, 14, 15, BROWN);
            c.set(11, 15, BROWN_D);
        }  // roots
    }
    if (edges & TOP) {
        topSkin(c, w, seed, variant);
        if (edges & LEFT) {
            c.set(0, 0, T);
            c.set(0, 1, ink);
            c.set(1, 0, ink);
        }
        if (edges & RIGHT) {
            c.set(15, 0, T);
            c.set(15, 1, ink);
            c.set(14, 0, ink);
        }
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
        for (int x = 0; x < 16; x += 4) {
            c.line(x, 7, x + 3, 10, STEEL_D);
            c.set(x, 7, STEEL_DD);
        }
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
        for (int p : {3, 12}) {
            c.set(2, p, STEEL_L);
            c.set(13, p, STEEL_L);
        }
        if (variant) {
            c.rect(4, 5, 8, 6, STEEL_DD);
            c.hline(4, 11, 5, GREY);
            for (int y = 7; y < 11; y += 2) c.hline(5, 10, y, STEEL_D);
        }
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
    if (w == FALLS) {
        c.vline(4 + variant * 6, 0, 15, SEA_D);
        c.vline(5 + variant * 6, 2, 10, BLUE_L);
    }
    if (w == JUNGLE && variant) c.rect(10, 11, 3, 2, MOSS);
    (void)r;
    return c;
}

// The waterfall's cliff face far behind the ledges: the wet rock drawn two steps darker, so the
// ledges, the hero and the shots stand out against it.
Canvas cliffBack(int variant) {
    Canvas c(16, 16);
    const Ramp rk{STEEL_D, STEEL_DD, INK};
    c.fill(rk.shadow);
    const int boxes[4][4] = {{0, 0, 9, 7}, {9, 0, 7, 9}, {0, 7, 7, 9}, {7, 9, 9, 7}};
    for (const auto& b : boxes) {
        int sx = variant == 1 ? 1 : 0;
        shaded(c, rk, [&](Canvas& m) { m.rect(b[0] + sx, b[1], b[2] - 1, b[3] - 1, 1); });
    }
    if (variant == 1) c.vline(10, 0, 15, NAVY);
    if (variant == 2) {
        // Moss creeping over the top of the stones.
        for (int x = 0; x < 16; ++x) c.vline(x, 0, 1 + (x * 7) % 3, x % 3 ? MOSS : TEAL);
    }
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
        if (base) {
            c.rect(3, 14, 10, 2, TEAL);
            c.rect(4, 13, 2, 1, GREEN);
            c.rect(10, 13, 2, 1, GREEN);
        }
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
        shaded(
            c, ramp::leaf,
            [&](Canvas& m) {
                m.disc(5, 11, 4.5f, 1);
                m.disc(10, 10, 5, 1);
                m.disc(8, 13, 4, 1);
                m.rect(1, 13, 14, 3, 1);
            },
            2);
        c.set(6, 8, LIME);
        c.set(11, 7, LIME);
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
        shaded(
            c, ramp::stone,
            [&](Canvas& m) {
                m.ellipse(8, 12, 6, 4, 1);
                m.ellipse(11, 13, 4, 3, 1);
            },
            2);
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
        for (int y = 2; y < len; y += 4) {
            c.rect(8 + ((y / 3) % 2), y, 2, 2, GREEN);
            c.set(5, y + 1, TEAL);
        }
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
        c.rect(4, 4, 1, 3, BROWN);
        c.rect(10, 3, 1, 4, BROWN);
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
        shaded(c, ramp::wood, [&](Canvas& m) {
            m.rect(7, 5, 2, 11, 1);
            m.rect(2, 3, 12, 5, 1);
        });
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
        if (kind == 1) {
            c.hline(0, 15, 0, WHITE);
            c.hline(0, 15, 1, ICE);
            c.hline(0, 15, 2, CYAN);
        }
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
        shaded(
            c, Ramp{GREY, STEEL_D, STEEL_DD}, [&](Canvas& m) { m.ellipse(8, 12, 6, 4, 1); }, 2);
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
        for (int y = 0; y < 16; ++y) {
            c.set(4 + (y / 4) % 2, y, MOSS);
            c.set(11 - (y / 5) % 2, y, TEAL);
        }
        for (int y = 2; y < 16; y += 5) {
            c.rect(5, y, 2, 1, GREEN);
            c.rect(9, y + 2, 2, 1, GREEN);
        }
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
        c.line(0, 4, 8, 9, BROWN_D);
        c.line(8, 9, 15, 7, BROWN_D);
        c.line(8, 9, 10, 15, BROWN_D);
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
        c.rect(12, 4, 2, 8, STEEL_D);
        c.set(12, 4, STEEL_L);
        c.hline(0, 15, 4, INK);
        c.hline(0, 15, 11, INK);
        t.add("pipe_h", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, pipe, [&](Canvas& m) { m.rect(5, 0, 6, 16, 1); });
        c.rect(4, 12, 8, 2, STEEL_D);
        c.set(4, 12, STEEL_L);
        c.vline(4, 0, 15, INK);
        c.vline(11, 0, 15, INK);
        t.add("pipe_v", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, pipe, [&](Canvas& m) {
            m.rect(5, 5, 11, 6, 1);
            m.rect(5, 5, 6, 11, 1);
            m.disc(8, 8, 4, 1);
        });
        c.outline();
        t.add("pipe_elbow", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, pipe, [&](Canvas& m) { m.rect(0, 5, 16, 6, 1); });
        shaded(c, ramp::headband, [&](Canvas& m) { m.disc(8, 8, 4, 1); });
        c.hline(5, 11, 8, RED_D);
        c.vline(8, 5, 11, RED_D);
        c.outline();
        t.add("pipe_valve", c);
    }
    for (int edge = 0; edge < 2; ++edge) {
        // Yellow and black hazard stripes, diagonal, period 8 so they tile.
        Canvas c(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) c.set(x, y, ((x + y) / 4) % 2 ? INK : YELLOW);
        if (edge) {
            c.rect(0, 0, 16, 8, T);
            c.hline(0, 15, 8, STEEL_L);
        }
        t.add(edge ? "stripes_edge" : "stripes", c);
    }
    {
        // Searchlight head: a lamp housing with a bright lens.
        Canvas c(16, 16);
        shaded(c, ramp::darkSteel, [&](Canvas& m) {
            m.rect(2, 4, 10, 8, 1);
            m.rect(4, 12, 4, 3, 1);
        });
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
        c.line(2, 3, 13, 14, BROWN_D);
        c.line(13, 3, 2, 14, BROWN_D);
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
        for (int x = 2; x < 16; x += 4) {
            c.set(x, 8, STEEL_L);
            c.set(x + 1, 9, STEEL_L);
            c.set(x - 1, 9, STEEL_L);
        }
        c.outline();
        t.add("barbed_wire", c);
    }
    {
        Canvas c(16, 16);
        shaded(c, ramp::darkSteel, [&](Canvas& m) { m.rect(6, 2, 4, 3, 1); });
        c.rect(5, 5, 6, 3, RED_D);
        c.rect(6, 5, 4, 2, RED);
        c.set(7, 5, PINK);
        c.outline();
        t.add("alarm_lamp", c);
    }
    {
        Canvas c(16, 16);
        shaded(
            c, pipe, [&](Canvas& m) { m.rect(0, 0, 16, 16, 1); }, 2);
        for (int p : {3, 12})
            for (int q : {3, 12}) {
                c.set(p, q, STEEL_L);
                c.set(p + 1, q + 1, STEEL_D);
            }
        t.add("plate", c);
    }
    {
        Canvas c(16, 16);
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 3; ++i)
                shaded(c, ramp::khaki,
                       [&](Canvas& m) { m.ellipse(3.0f + i * 5 + row * 2.5f, 13.0f - row * 4, 3, 2, 1); });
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
    t.add("fill_b", groundTile(w, 0, s + 11, 1));
    t.add("water_top", waterTile(true, 0));
    t.add("water", waterTile(false, 0));
    t.add("top_b", groundTile(w, TOP, s + 14, 1));
    t.add("pillar_top", groundTile(w, TOP | LEFT | RIGHT, s + 15));
    t.add("bottom_left", groundTile(w, BOTTOM | LEFT, s + 16));
    t.add("bottom", groundTile(w, BOTTOM, s + 17));
    t.add("bottom_right", groundTile(w, BOTTOM | RIGHT, s + 18));
    t.add("pillar", groundTile(w, LEFT | RIGHT, s + 19));
    t.add("wall", cliffTile(w, 0));
    t.add("wall_b", cliffTile(w, 1));
    t.add("water_top_b", waterTile(true, 4));
    t.add("pillar_bottom", groundTile(w, BOTTOM | LEFT | RIGHT, s + 23));
    if (w == JUNGLE)
        jungleDecor(t);
    else if (w == FALLS)
        fallsDecor(t);
    else
        fortDecor(t);
    if (w == FALLS) {
        t.add("cliff_back", cliffBack(0));
        t.add("cliff_back_b", cliffBack(1));
        t.add("cliff_back_moss", cliffBack(2));
    }
    while (t.tiles.size() % 8) t.add("empty", Canvas(16, 16));
}

// --- Parallax strips: 8 tiles wide, seamless left to right, darker and hazier than the play field.

constexpr int SW = 128, SH = 64;

float wave(float x, float w, std::initializer_list<std::pair<int, float>> parts) {
    float v = 0;
    for (auto [k, a] : parts) v += a * std::sin(x * 2 * kPi * k / w + k * 1.7f);
    return v;
}

// Stable per-position noise for textures (integer hash, the same on every run).
uint32_t noise(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// A strip is drawn three times side by side on a wide canvas and cut out of the middle: anything
// crossing an edge comes back on the other side, and edge shading sees the neighbouring copy.
struct Wide {
    Canvas c{3 * SW, SH};
    // Calls f(canvas, x offset) once per copy.
    template <class F>
    void each(F&& f) {
        for (int k = 0; k < 3; ++k) f(c, float(k * SW));
    }
    // One shaded layer: a mask drawn once per copy, shaded as a whole, then composited.
    template <class F>
    void layer(const Ramp& r, F&& f, int depth = 1) {
        Canvas m(3 * SW, SH);
        for (int k = 0; k < 3; ++k) f(m, float(k * SW));
        m.shade(r, depth);
        c.blit(m, 0, 0);
    }
    // A per-pixel pass; f gets the wide x, the strip x (0..127) and y.
    template <class F>
    void pixels(F&& f) {
        for (int y = 0; y < SH; ++y)
            for (int x = 0; x < 3 * SW; ++x) f(x, x % SW, y);
    }
    uint8_t at(int x, int y) const { return c.at(x, y); }
    Canvas strip() const { return c.crop(SW, 0, SW, SH); }
};

// Height of a periodic ridge at strip x.
int ridgeTop(int x, float base, std::initializer_list<std::pair<int, float>> parts) {
    return int(std::lround(base + wave(float(x % SW), float(SW), parts)));
}

// A round clump lit from the upper left, clipped to where the clip canvas is drawn (if given).
void clump(Canvas& dst, float cx, float cy, float rad, const Ramp& r, const Canvas* clip = nullptr) {
    Canvas m(dst.w(), dst.h());
    m.disc(cx, cy, rad, 1);
    m.shade(r, rad > 4 ? 2 : 1);
    for (int y = std::max(0, int(cy - rad - 1)); y < std::min(dst.h(), int(cy + rad + 2)); ++y)
        for (int x = std::max(0, int(cx - rad - 1)); x < std::min(dst.w(), int(cx + rad + 2)); ++x)
            if (m.at(x, y) != T && (!clip || clip->at(x, y) != T)) dst.set(x, y, m.at(x, y));
}

void stripTiles(ArtSet& set, const std::string& name, const Canvas& img) {
    Tileset& t = set.tileset("Images/Tiles/Level_1/" + name, img.w() / 16);
    for (int ty = 0; ty < img.h() / 16; ++ty)
        for (int tx = 0; tx < img.w() / 16; ++tx)
            t.add(name + "_" + std::to_string(ty * (img.w() / 16) + tx), img.crop(tx * 16, ty * 16, 16, 16));
}

// A palm seen from afar: a leaning two-pixel trunk and drooping fronds.
void palm(Canvas& c, float x, float foot, int height, float lean, uint8_t trunk, uint8_t leaf, uint8_t leafDark) {
    float tx = x + lean, ty = foot - float(height);
    for (int i = 0; i <= height; ++i) {
        float t = float(i) / float(height);
        float px = x + lean * t * t;
        c.rect(int(std::lround(px)), int(foot) - i, 2, 1, trunk);
    }
    // Fronds arc out and droop; each is a leaf-coloured stroke over a darker underside.
    const float ang[6] = {195, 222, 255, 290, 318, 345};
    for (int k = 0; k < 6; ++k) {
        float a = ang[k] * kPi / 180, len = (k == 2 || k == 3) ? 5.0f : 8.0f;
        Pt a0{tx + 1, ty}, mid{tx + 1 + len * 0.55f * std::cos(a), ty + len * 0.55f * std::sin(a) - 1};
        Pt end{tx + 1 + len * std::cos(a), ty + len * std::sin(a) + 3.0f};
        c.lineF({a0.x, a0.y + 1}, {mid.x, mid.y + 1}, leafDark);
        c.lineF({mid.x, mid.y + 1}, {end.x, end.y + 1}, leafDark);
        c.lineF(a0, mid, leaf);
        c.lineF(mid, end, leaf);
    }
    c.rect(int(tx), int(ty) - 1, 3, 2, leaf);
}

// A fern frond: a curved stem with leaflets that shorten towards the tip.
void frond(Canvas& c, Pt base, float angDeg, float len, float bend, uint8_t lit, uint8_t body, uint8_t dark) {
    Pt p = base;
    float a = angDeg * kPi / 180;
    int steps = int(len);
    for (int i = 0; i < steps; ++i) {
        float t = float(i) / float(steps);
        Pt q{p.x + std::cos(a), p.y + std::sin(a)};
        c.lineF(p, q, body);
        if (i % 2 == 0 && i > 1) {
            float leaflet = 4.5f * (1 - t) + 1;
            float n1 = a - kPi / 2 - 0.5f, n2 = a + kPi / 2 + 0.5f;
            c.lineF(q, {q.x + leaflet * std::cos(n1), q.y + leaflet * std::sin(n1)}, lit);
            c.lineF(q, {q.x + leaflet * std::cos(n2), q.y + leaflet * std::sin(n2) + 1}, dark);
        }
        p = q;
        a += bend;
    }
}

// A range of sharp peaks (x, height, left and right slope), seamless because distances wrap.
struct Peak {
    float x, y, sl, sr;
};
int peakTop(int sx, const std::vector<Peak>& peaks, int* which = nullptr) {
    float best = 1e9f;
    for (size_t i = 0; i < peaks.size(); ++i) {
        const Peak& p = peaks[i];
        float d = float(sx) - p.x;
        d -= std::round(d / SW) * SW;
        float t = p.y + (d < 0 ? -d * p.sl : d * p.sr);
        if (t < best) {
            best = t;
            if (which) *which = int(i);
        }
    }
    return int(best) + int(noise(sx / 2, 0, 91) % 2);
}

void range(Wide& s, const std::vector<Peak>& peaks, const Ramp& r, bool facets) {
    s.pixels([&](int x, int sx, int y) {
        int which = 0, t = peakTop(sx, peaks, &which);
        if (y < t) return;
        uint8_t col = r.base;
        if (facets) {
            // The face left of the crest line (which runs from the peak down and to the right) is lit.
            const Peak& p = peaks[size_t(which)];
            float d = float(sx) - p.x;
            d -= std::round(d / SW) * SW;
            if (d < (float(y) - p.y) * 0.35f && y < t + 7 + int(noise(sx / 3, 1, 92) % 3)) col = r.light;
            if (y == t) col = r.light;
        }
        s.c.set(x, y, col);
    });
}

Canvas jungleFar() {
    Wide s;
    // The farthest range is a flat shape lost in the blue; the nearer one is faceted.
    range(s, {{10, 16, 0.9f, 0.7f}, {52, 10, 0.7f, 0.9f}, {95, 14, 0.8f, 0.6f}}, Ramp{BLUE, BLUE, BLUE}, false);
    range(s, {{28, 19, 0.8f, 1.0f}, {72, 15, 0.9f, 0.7f}, {112, 23, 0.7f, 0.9f}}, Ramp{SEA_D, NAVY, NAVY}, true);
    // Haze in the valleys, the colour of the farthest range: soft banks over a band that
    // settles into a darker solid fill.
    s.each([](Canvas& c, float o) {
        for (int i = 0; i < 8; ++i) {
            float x = o + i * 16.0f + 5 * std::sin(i * 2.1f);
            c.ellipse(x, 40.0f + 2 * std::sin(i * 1.3f), 9.0f + (i % 3) * 2, 2.5f, BLUE);
        }
        c.rect(int(o), 42, SW, 8, BLUE);
        c.rect(int(o), 50, SW, SH - 50, SEA_D);
    });
    s.pixels([&](int x, int sx, int y) {
        if ((y == 44 || y == 45) && (sx / 5 + y) % 7 < 3) s.c.set(x, y, SEA_D);  // streaks in the haze
        if (y == 49 && (sx / 3) % 2) s.c.rect(x, y, 1, 1, SEA_D);
    });
    return s.strip();
}

Canvas jungleMid() {
    Wide s;
    const Ramp hill{TEAL, MOSS, OLIVE_DD};
    auto top = [](int x) { return ridgeTop(x, 36, {{2, 5}, {4, 3}}); };
    // The hill and its bumpy canopy edge: every crown a little disc on the ridge.
    s.layer(
        hill,
        [&](Canvas& m, float o) {
            for (int x = 0; x < SW; ++x) m.vline(int(o) + x, top(x), SH - 1, 1);
            for (int x = 2; x < SW; x += 6) m.disc(o + x, float(top(x)) + 1, 3.0f + float(x % 4) / 2, 1);
        },
        2);
    // Tree crowns inside the mass, overlapping row by row like scales.
    Canvas mass = s.c;
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < 19; ++i) {
            int sx = i * 7 + (row % 2) * 3 + int(noise(i, row, 7) % 3);
            int y = top(sx % SW) + 6 + row * 5 + int(noise(i, row, 8) % 2);
            if (y > 55) continue;
            const Ramp r{MOSS, MOSS, OLIVE_DD};  // only their shaded sides show: the light is on the ridge
            s.each([&](Canvas& c, float o) { clump(c, o + sx, float(y), 3.2f, r, &mass); });
        }
    // Distant palms over the ridge.
    const int px[6] = {6, 27, 49, 70, 93, 114};
    const int ph[6] = {14, 11, 16, 12, 15, 10};
    for (int i = 0; i < 6; ++i)
        s.each([&](Canvas& c, float o) {
            palm(c, o + px[i], float(top(px[i]) + 2), ph[i], i % 2 ? 2.5f : -2.0f, OLIVE_DD, TEAL, MOSS);
        });
    s.each([](Canvas& c, float o) { c.rect(int(o), 58, SW, SH - 58, OLIVE_DD); });
    return s.strip();
}

Canvas jungleNear() {
    Wide s;
    const Ramp leaf{TEAL, MOSS, OLIVE_DD};
    // Bushes back to front, each its own lit clump so they read apart.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 12; ++i) {
            float x = i * 10.7f + pass * 5 + 3 * std::sin(i * 1.9f);
            float cy = (pass ? 44.0f : 38.0f) + 4 * std::sin(i * 1.3f + pass);
            float r = (pass ? 7.5f : 9.0f) + float(i % 3);
            s.each([&](Canvas& c, float o) { clump(c, o + x, cy, r, leaf); });
        }
    // Leaf clusters: small lit chevrons on the upper left of the mass, dark ones lower down.
    Canvas mass = s.c;
    s.pixels([&](int x, int sx, int y) {
        if (sx % 5 != 0 || y % 4 != 0 || y < 24) return;
        int jx = x + int(noise(sx, y, 21) % 3), jy = y + int(noise(sx, y, 22) % 2);
        if (jx + 2 >= 3 * SW || mass.at(jx, jy) == T || mass.at(jx, jy - 2) == T || mass.at(jx + 2, jy + 1) == T)
            return;
        uint8_t col = y < 40 ? TEAL : OLIVE_DD;
        if (noise(sx, y, 23) % 3 == 0) col = y < 40 ? OLIVE_DD : TEAL;
        s.c.set(jx, jy, col);
        s.c.set(jx + 1, jy + 1, col);
        s.c.set(jx + 2, jy, col);
    });
    // A few pointed leaves breaking the top line.
    const int lx[5] = {9, 34, 58, 83, 107};
    for (int i = 0; i < 5; ++i)
        s.each([&](Canvas& c, float o) {
            float bx = o + lx[i];
            int by = 40;
            while (by > 0 && mass.at(int(bx), by - 1) != T) --by;
            float dir = i % 2 ? 1.0f : -1.0f;
            c.capsule({bx, float(by + 3)}, {bx + dir * 4, float(by - 4)}, 1.0f, MOSS);
            c.lineF({bx, float(by + 2)}, {bx + dir * 4, float(by - 5)}, TEAL);
        });
    s.each([](Canvas& c, float o) {
        c.rect(int(o), 49, SW, SH - 49, OLIVE_DD);
        for (int x = 0; x < SW; x += 3) c.vline(int(o) + x, 46 + x % 2, 49, OLIVE_DD);  // grass on the edge
    });
    return s.strip();
}

Canvas fallsFar() {
    Wide s;
    // Flat-topped cliffs: the ridge is stepped, so the faces stand upright.
    auto top = [](int x) {
        int t = ridgeTop(x, 20, {{1, 8}, {2, 5}, {6, 2}});
        return (t / 3) * 3;
    };
    const Ramp rock{SEA_D, NAVY, INK};
    s.layer(
        rock,
        [&](Canvas& m, float o) {
            for (int x = 0; x < SW; ++x) m.vline(int(o) + x, top(x), SH - 1, 1);
        },
        2);
    // Lit left faces of every step; long fissures split the faces into columns.
    s.pixels([&](int x, int sx, int y) {
        int t = top(sx), tl = top((sx + SW - 1) % SW), tl2 = top((sx + SW - 2) % SW);
        if ((tl > t || tl2 > t) && y > t && y < t + 14) s.c.set(x, y, SEA_D);
    });
    for (int i = 0; i < 10; ++i) {
        int fx = int(noise(i, 0, 71) % SW), len = 10 + int(noise(i, 1, 71) % 14);
        int fy = top(fx) + 3 + int(noise(i, 2, 71) % 8);
        s.each([&](Canvas& c, float o) {
            for (int y = fy; y < std::min(44, fy + len); ++y) {
                int x = int(o) + fx + ((y - fy) / 5) % 2;
                c.set(x, y, INK);
                if (c.at(x - 1, y) == NAVY) c.set(x - 1, y, SEA_D);
            }
        });
    }
    // Thin falls from the cliff lips into the mist.
    for (int fx : {18, 61, 103}) {
        int t = top(fx);
        s.each([&](Canvas& c, float o) {
            int x = int(o) + fx;
            c.rect(x - 1, t, 4, 1, BLUE_L);
            for (int y = t + 1; y < 48; ++y) {
                c.set(x, y, BLUE);
                c.set(x + 1, y, (y + fx) % 6 < 3 ? BLUE_L : BLUE);
            }
        });
    }
    // Mist banks where the water lands, over a hazy floor; spray rises off each fall's foot.
    s.each([&](Canvas& c, float o) {
        for (int i = 0; i < 9; ++i) c.ellipse(o + i * 14.2f + 4, 47.0f + 2 * std::sin(i * 2.3f), 8, 3, SEA_D);
        c.rect(int(o), 49, SW, SH - 49, SEA_D);
    });
    for (int fx : {18, 61, 103})
        s.layer(
            Ramp{BLUE, SEA_D, SEA_D},
            [&](Canvas& m, float o) {
                m.ellipse(o + fx + 1, 48, 7, 2.5f, 1);
                m.ellipse(o + fx - 2, 46, 3.5f, 2, 1);
                m.ellipse(o + fx + 4, 45.5f, 3, 2, 1);
            },
            1);
    s.pixels([&](int x, int sx, int y) {
        if (y == 53 && (sx / 4) % 5 < 2) s.c.set(x, y, BLUE);
        if (y >= 57 && (sx / 5 + y) % 8 == 0) s.c.set(x, y, NAVY);
    });
    return s.strip();
}

Canvas fallsMid() {
    Wide s;
    const Ramp rock{STEEL_D, STEEL_DD, INK};
    struct Boulder {
        float x, y, rx, ry;
    };
    const Boulder rocks[] = {{8, 46, 13, 14},   {34, 50, 11, 10}, {55, 44, 14, 17}, {80, 50, 10, 9},
                             {101, 45, 13, 15}, {122, 51, 9, 8},  {68, 53, 9, 6},   {20, 54, 8, 5}};
    Canvas mass(3 * SW, SH);
    for (const Boulder& b : rocks) {
        Canvas one(3 * SW, SH);
        for (int k = 0; k < 3; ++k) {
            float o = float(k * SW);
            // A rough boulder: an ellipse with a flattened, tilted top.
            one.ellipse(o + b.x, b.y, b.rx, b.ry, 1);
            one.poly({{o + b.x - b.rx, b.y},
                      {o + b.x - b.rx * 0.4f, b.y - b.ry * 0.8f},
                      {o + b.x + b.rx * 0.5f, b.y - b.ry * 0.9f},
                      {o + b.x + b.rx, b.y}},
                     1);
        }
        one.shade(rock, 2);
        s.c.blit(one, 0, 0);
        mass.blit(one, 0, 0);
    }
    // Wet sheen down the lit faces and moss on the crowns.
    s.pixels([&](int x, int sx, int y) {
        if (mass.at(x, y) == T) return;
        bool topEdge = y > 0 && mass.at(x, y - 1) == T;
        if (topEdge) {
            int d = 2 + int(noise(sx / 2, 0, 41) % 3);
            for (int k = 0; k < d; ++k) s.c.set(x, y + k, k == 0 ? TEAL : MOSS);
            if (sx % 7 == 3) s.c.vline(x, y + d, y + d + 2 + int(sx % 3), MOSS);  // moss hanging over the edge
        }
        if (sx % 9 == 4 && y % 11 > 6 && s.c.at(x, y) == STEEL_DD) s.c.set(x, y, SEA_D);
    });
    // The misty pool: ripples, dark reflections of the rocks, a mist band on the water.
    s.each([](Canvas& c, float o) {
        c.rect(int(o), 55, SW, SH - 55, SEA_D);
        for (int i = 0; i < 10; ++i) c.ellipse(o + i * 13.0f + 6, 55, 7, 1.5f, SEA_D);
    });
    s.pixels([&](int x, int sx, int y) {
        if (y < 56) return;
        int m = mass.at(x, 54) != T ? 1 : 0;
        if (m && (y % 2 == 0) && (sx / 3 + y) % 4 != 0 && y < 61) s.c.set(x, y, NAVY);
        if (!m && y % 3 == 1 && (sx / 4 + y) % 6 == 0) s.c.set(x, y, BLUE);
        if (y >= 62) s.c.set(x, y, NAVY);
    });
    return s.strip();
}

Canvas fallsNear() {
    Wide s;
    // Two leaning trees with dark crowns; vines hang from the crowns' undersides.
    struct Tree {
        float x, lean, topY;
    };
    const Tree trees[2] = {{24, 9, 10}, {90, -7, 14}};
    const Ramp bark{BROWN_D, PLUM, INK};
    const Ramp crown{MOSS, OLIVE_DD, INK};
    s.layer(
        bark,
        [&](Canvas& m, float o) {
            for (const Tree& t : trees) {
                // A curved trunk, thick at the foot, thin under the crown.
                Pt prev{o + t.x, 62};
                for (int i = 1; i <= 12; ++i) {
                    float f = float(i) / 12;
                    Pt p{o + t.x + t.lean * f * f, 62 - (62 - t.topY) * f};
                    m.capsule(prev, p, 2.6f - 1.4f * f, 1);
                    prev = p;
                }
                m.capsule({o + t.x - 1, 60}, {o + t.x - 5, 63}, 1.2f, 1);  // roots
                m.capsule({o + t.x + 2, 60}, {o + t.x + 6, 63}, 1.2f, 1);
            }
        },
        1);
    for (const Tree& t : trees) {
        float cx = t.x + t.lean;
        const float dx[5] = {-13, -6, 0, 7, 13}, dy[5] = {3, -1, -3, 0, 4}, rr[5] = {5, 6, 6.5f, 6, 4.5f};
        for (int k = 0; k < 5; ++k)
            s.each([&](Canvas& c, float o) { clump(c, o + cx + dx[k], t.topY + dy[k], rr[k], crown); });
        s.each([&](Canvas& c, float o) {
            for (int v = 0; v < 6; ++v) {
                int vx = int(o + cx) - 14 + v * 5 + int(noise(v, int(t.x), 52) % 3);
                int vy = int(t.topY) + 4;
                while (vy < 40 && c.at(vx, vy + 1) != T) ++vy;
                int len = 10 + int(noise(v, int(t.x), 51) % 18);
                for (int y = 0; y < len; ++y) {
                    int sway = (y / 5) % 2;
                    c.set(vx + sway, vy + y, MOSS);
                    if (y % 4 == 2) c.rect(vx + sway + 1, vy + y, 2, 1, y < len / 2 ? TEAL : MOSS);  // leaves
                    if (y % 4 == 0 && y > 0) c.rect(vx + sway - 2, vy + y, 2, 1, OLIVE_DD);
                }
            }
        });
    }
    // Fern clumps along the ground, back fronds darker.
    for (int i = 0; i < 9; ++i) {
        float x = i * 14.3f + 4;
        for (int k = 0; k < 6; ++k) {
            bool back = k < 2;
            float ang = back ? (k ? 290.0f : 250.0f) : 205.0f + k * 26.0f - 26.0f;
            float len = back ? 17.0f : 13.0f + float((i + k) % 3) * 2;
            float bend = (ang < 270 ? -1.0f : 1.0f) * 0.06f;
            s.each([&](Canvas& c, float o) {
                if (back)
                    frond(c, {o + x, 58}, ang, len, bend, MOSS, OLIVE_DD, OLIVE_DD);
                else
                    frond(c, {o + x, 58}, ang, len, bend, k % 2 ? TEAL : MOSS, MOSS, OLIVE_DD);
            });
        }
    }
    s.each([](Canvas& c, float o) { c.rect(int(o), 57, SW, SH - 57, OLIVE_DD); });
    s.pixels([&](int x, int sx, int y) {
        if (y >= 60 && (sx / 3 + y) % 5 == 0) s.c.set(x, y, PLUM);
    });
    return s.strip();
}

Canvas fortFar() {
    Wide s;
    struct Tower {
        int x, w, h, roof;
    };
    // Back row: hazier, plain; front row: lit edges, window grids, a few lit rooms.
    const Tower back[] = {{0, 14, 30, 0},  {20, 10, 38, 1}, {40, 16, 26, 0},
                          {62, 12, 42, 2}, {84, 14, 32, 0}, {106, 12, 36, 1}};
    const Tower front[] = {{8, 12, 24, 0},  {29, 14, 34, 2}, {50, 10, 20, 1},
                           {70, 16, 28, 0}, {93, 11, 40, 2}, {114, 12, 22, 0}};
    auto drawTower = [](Canvas& m, float o, const Tower& t) {
        int x = int(o) + t.x, y = SH - t.h;
        m.rect(x, y, t.w, t.h, 1);
        if (t.roof == 1) m.rect(x + 2, y - 4, t.w - 4, 4, 1);
        if (t.roof == 2) {
            m.poly({{float(x), float(y)}, {x + t.w / 2.0f, float(y - 8)}, {float(x + t.w), float(y)}}, 1);
        }
    };
    s.layer(
        Ramp{NAVY, NAVY, INK},
        [&](Canvas& m, float o) {
            for (const Tower& t : back) drawTower(m, o, t);
        },
        2);
    const Ramp face{STEEL_D, STEEL_DD, INK};
    s.layer(
        face,
        [&](Canvas& m, float o) {
            for (const Tower& t : front) drawTower(m, o, t);
        },
        2);
    int n = 0;
    for (const Tower& t : front) {
        ++n;
        s.each([&](Canvas& c, float o) {
            int x0 = int(o) + t.x;
            for (int y = SH - t.h + 3; y < SH - 4; y += 4)
                for (int x = x0 + 2; x < x0 + t.w - 3; x += 3) {
                    uint32_t h = noise(x - int(o), y, 61);
                    uint8_t col = h % 11 == 0 ? KHAKI : (h % 37 == 1 ? ORANGE : INK);
                    c.rect(x, y, 1, 2, col);
                }
            if (t.roof == 2) {
                // An antenna with a warning lamp.
                int ax = x0 + t.w / 2, ay = SH - t.h - 8;
                c.vline(ax, ay - 6, ay, STEEL_DD);
                c.rect(ax - 1 + (n % 2), ay - 7, 2, 2, RED_D);
            }
        });
    }
    s.each([](Canvas& c, float o) { c.rect(int(o), 58, SW, SH - 58, INK); });
    return s.strip();
}

Canvas fortMid() {
    Wide s;
    // Searchlight beams behind the wall, dimming as they climb (they end below the strip's top).
    const int lamps[2] = {30, 94};
    const float tilt[2] = {-16, 13};
    for (int i = 0; i < 2; ++i)
        s.each([&](Canvas& c, float o) {
            float b = o + lamps[i], tx = b + tilt[i];
            float sl = tilt[i] > 0 ? 3.0f : -3.0f;  // the beam's end sits square to it
            c.poly({{b - 1, 24}, {tx - 7, 5 + sl}, {tx + 7, 5 - sl}, {b + 2, 24}}, NAVY);
            c.poly({{b, 24}, {tx - 3, 10 + sl / 2}, {tx + 3, 10 - sl / 2}, {b + 1, 24}}, SEA_D);
        });
    const Ramp wall{STEEL_D, STEEL_DD, INK};
    s.layer(
        wall,
        [](Canvas& m, float o) {
            m.rect(int(o), 28, SW, SH - 28, 1);
            for (int x = 0; x < SW; x += 16) m.rect(int(o) + x + 2, 22, 10, 6, 1);        // battlements
            for (int x = 0; x < SW; x += 32) m.rect(int(o) + x + 14, 26, 8, SH - 26, 1);  // buttresses
        },
        1);
    s.pixels([&](int x, int sx, int y) {
        if (y < 30 || y > 57) return;
        // Block courses; the buttresses stand out with their own edges.
        bool butt = sx % 32 >= 14 && sx % 32 < 22;
        if (butt) {
            if (sx % 32 == 14) s.c.set(x, y, STEEL_D);
            if (sx % 32 == 21) s.c.set(x, y, INK);
            return;
        }
        if (y % 6 == 0)
            s.c.set(x, y, INK);
        else if ((sx + (y / 6 % 2) * 6) % 12 == 0)
            s.c.set(x, y, INK);
        else if (y % 6 == 1 && (sx + (y / 6 % 2) * 6) % 12 < 6)
            s.c.set(x, y, STEEL_D);
    });
    s.each([&](Canvas& c, float o) {
        // Hazard stripes in the dark half: khaki on black.
        for (int y = 46; y < 50; ++y)
            for (int x = 0; x < SW; ++x)
                if (!(x % 32 >= 14 && x % 32 < 22)) c.set(int(o) + x, y, ((x + y) / 3) % 2 ? INK : KHAKI);
        // Gun slits with a dull red glow and the searchlight housings.
        for (int x : {6, 46, 70, 110}) {
            c.rect(int(o) + x, 35, 3, 5, INK);
            c.rect(int(o) + x + 1, 36, 1, 3, RED_D);
        }
        for (int l : lamps) {
            c.rect(int(o) + l - 3, 22, 6, 5, STEEL_D);
            c.rect(int(o) + l - 2, 23, 4, 3, STEEL_DD);
            c.rect(int(o) + l - 1, 23, 3, 2, YELLOW);
            c.hline(int(o) + l - 3, int(o) + l + 2, 27, INK);
        }
        c.rect(int(o), 58, SW, SH - 58, INK);
    });
    return s.strip();
}

Canvas fortNear() {
    Wide s;
    const Ramp steel{STEEL_D, STEEL_DD, INK};
    // Lattice girder towers behind the fence.
    for (int gx : {18, 82}) {
        s.layer(steel, [&](Canvas& m, float o) {
            int x = int(o) + gx;
            m.rect(x, 10, 2, 46, 1);
            m.rect(x + 12, 10, 2, 46, 1);
            m.rect(x - 1, 8, 16, 3, 1);
            for (int y = 12; y < 52; y += 10) {
                m.line(x + 2, y, x + 11, y + 9, 1);
                m.line(x + 11, y, x + 2, y + 9, 1);
                m.hline(x + 2, x + 11, y, 1);
            }
        });
        s.each([&](Canvas& c, float o) {
            c.rect(int(o) + gx + 5, 6, 4, 2, RED_D);
            c.rect(int(o) + gx + 6, 4, 2, 2, STEEL_DD);
        });
    }
    // A girder beam across the whole strip, riveted.
    s.layer(
        steel, [](Canvas& m, float o) { m.rect(int(o), 26, SW, 4, 1); }, 1);
    s.pixels([&](int x, int sx, int y) {
        if (y == 27 && sx % 8 == 3) s.c.rect(x, y, 2, 1, INK);
    });
    // Chain-link fence with posts and barbed wire.
    s.pixels([&](int x, int sx, int y) {
        if (y < 36 || y > 54) return;
        if ((sx + y) % 5 == 0 || (sx - y + 640) % 5 == 0) s.c.set(x, y, STEEL_DD);
    });
    s.layer(
        steel,
        [](Canvas& m, float o) {
            for (int x = 0; x < SW; x += 16) m.rect(int(o) + x + 6, 33, 3, 24, 1);
            m.rect(int(o), 35, SW, 1, 1);
        },
        1);
    s.each([](Canvas& c, float o) {
        for (int x = 0; x < SW; ++x) c.set(int(o) + x, 32 + ((x / 2) % 2), STEEL_DD);
        for (int x = 2; x < SW; x += 6) c.rect(int(o) + x, 31, 2, 1, STEEL_D);
    });
    // A fat pipe along the bottom with flanges and a valve wheel.
    s.each([](Canvas& c, float o) {
        c.rect(int(o), 46, SW, 1, STEEL_D);
        c.rect(int(o), 47, SW, 4, STEEL_DD);
        c.rect(int(o), 51, SW, 2, INK);
        for (int x = 10; x < SW; x += 32) {
            c.rect(int(o) + x, 45, 3, 9, STEEL_DD);
            c.vline(int(o) + x, 45, 53, STEEL_D);
            c.vline(int(o) + x + 2, 45, 53, INK);
        }
        c.ring(o + 60, 45, 4, 4, 1, RED_D);
        c.rect(int(o) + 59, 45, 2, 5, STEEL_DD);
        c.rect(int(o), 54, SW, SH - 54, STEEL_DD);
        c.hline(int(o), int(o) + SW - 1, 54, INK);
        for (int x = 0; x < SW; x += 16) c.rect(int(o) + x + 4, 56, 8, 1, INK);
    });
    return s.strip();
}

void addBackgrounds(ArtSet& set) {
    stripTiles(set, "bg1_far", jungleFar());
    stripTiles(set, "bg1_mid", jungleMid());
    stripTiles(set, "bg1_near", jungleNear());
    stripTiles(set, "bg2_far", fallsFar());
    stripTiles(set, "bg2_mid", fallsMid());
    stripTiles(set, "bg2_near", fallsNear());
    stripTiles(set, "bg3_far", fortFar());
    stripTiles(set, "bg3_mid", fortMid());
    stripTiles(set, "bg3_near", fortNear());
}

void addSkyAndClouds(ArtSet& set) {
    Sheet& sky = set.sheet("Images/Games/Background/sky");
    // Stretched to cover the view: flat bands, no gradient. The camera sees only the middle rows
    // (the top band above the horizon), so the main change of colour sits there; boundaries away
    // from it step over one interleaved row.
    struct Band {
        uint8_t col;
        int end;
    };
    auto bands = [](std::initializer_list<Band> list) {
        Canvas c(16, 64);
        std::vector<Band> v(list);
        int y0 = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            c.rect(0, y0, 16, v[i].end - y0, v[i].col);
            bool far = v[i].end < 28 || v[i].end > 36;
            if (i + 1 < v.size() && far) c.hline(0, 15, v[i].end - 2, v[i + 1].col);
            y0 = v[i].end;
        }
        return c;
    };
    sky.addCentered("sky_1", bands({{SEA_D, 16}, {BLUE, 31}, {BLUE_L, 42}, {CYAN, 64}}));
    sky.addCentered("sky_2", bands({{INK, 12}, {NAVY, 31}, {SEA_D, 44}, {BLUE, 64}}));
    sky.addCentered("sky_3", bands({{INK, 20}, {NAVY, 32}, {PURPLE, 64}}));
    Sheet& clouds = set.sheet("Images/Games/Background/clouds");
    for (int k = 0; k < 3; ++k) {
        // Puffs drawn back to front, each lit on its upper left, over a flat shaded base.
        Canvas c(64, 24);
        Rng r(uint32_t(9 + k));
        int n = 4 + k;
        const Ramp puff{WHITE, ICE, STEEL_L};
        Canvas base(64, 24);
        base.rect(6, 14, 52, 6, 1);
        base.shade(puff, 2);
        c.blit(base, 0, 0);
        for (int i = 0; i < n; ++i) {
            float x = 10 + i * (44.0f / float(n - 1)), y = 14 - r.range(0, 5);
            float rad = 5 + r.range(0, 4);
            Canvas p(64, 24);
            p.disc(x, y, rad, 1);
            p.rect(6, 17, 52, 3, 0);
            p.shade(puff, 2);
            for (int yy = 0; yy < 24; ++yy)
                for (int xx = 0; xx < 64; ++xx)
                    if (p.at(xx, yy) != T && yy < 17) c.set(xx, yy, p.at(xx, yy));
        }
        for (int x = 7; x < 57; ++x) c.set(x, 19, STEEL_L);
        clouds.addCentered("cloud_" + std::to_string(k), c);
    }
}
}  // namespace

void addTiles(ArtSet& set) {
    addLevelTileset(set, JUNGLE, "level1");
    addLevelTileset(set, FALLS, "level2");
    addLevelTileset(set, FORT, "level3");
    addBackgrounds(set);
    addSkyAndClouds(set);
}

}  // namespace art

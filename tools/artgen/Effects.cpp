// Bullets, explosions, splashes, sparks, the water strip and the power-up sheet.
#include "tools/artgen/Font.h"
#include "tools/artgen/Sheet.h"

#include <cmath>

namespace art {

namespace {
// Draws the effect and item sprites in code and files them in named sheets. addEffects fetches
// each sheet by path, loops over the frame numbers, has a helper paint a fresh Canvas, and adds
// the result under a name with a pivot. Most solid parts are drawn as a mask of 1s in a lambda and
// coloured from a three-tone ramp by shaded(); flat details then go on top, so the order of the
// drawing calls decides what covers what. The helpers keep no state between calls, and random
// jitter comes from fixed seeds, so each run paints the same art.
constexpr float kPi = 3.14159265f;

// A shaded disc. Radii above 3 pass 2 as the last argument of shaded() and smaller ones pass 1, so
// tiny blobs are shaded differently from large ones.
void blob(Canvas& c, float x, float y, float r, const Ramp& rp) {
    shaded(
        c, rp, [&](Canvas& m) { m.disc(x, y, r, 1); }, r > 3 ? 2 : 1);
}

// Builds a shot from three nested discs on a canvas with 2 spare pixels on each side. Only the
// shadow tone of rim is used.
Canvas roundShot(int size, const Ramp& rim, uint8_t core, uint8_t hot) {
    Canvas c(size + 4, size + 4);
    float m = (size + 4) / 2.0f;
    c.disc(m, m, size / 2.0f, rim.shadow);
    c.disc(m - 0.3f, m - 0.3f, size / 2.0f - 1, core);
    // Each inner disc sits a little further up and left, which puts the light there. The 0.8 floor
    // keeps a hot spot in small shots: for size 4 the formula gives 2 - 2.2 = -0.2, so 0.8 is
    // used.
    c.disc(m - 0.8f, m - 0.8f, std::max(0.8f, size / 2.0f - 2.2f), hot);
    c.outline();
    return c;
}

// A burst of fire blobs (and later smoke) for frame f of n, deterministic per seed.
Canvas burst(int size, int f, int n, uint32_t seed) {
    Canvas c(size, size);
    const float cx = size / 2.0f, cy = size / 2.0f, R = size / 2.0f - 2;
    // Runs from 0 on the first frame to 1 on the last, so n must be at least 2. With n = 8, frames
    // 1-3 are the fire ball, 4-5 the break-up and 6-7 the smoke. With n = 6 they are 1-2, 3 and
    // 4-5.
    const float t = float(f) / float(n - 1);
    // The generator restarts from the same seed on each frame. All fire ball frames therefore draw
    // the same seven angles, and the blobs grow in place instead of jumping about.
    Rng rng(seed);
    if (f == 0) {
        c.disc(cx, cy, R * 0.45f, YELLOW);
        c.disc(cx, cy, R * 0.32f, WHITE);
        c.outline();
        return c;
    }
    if (t < 0.45f) {
        // Growing fire ball: orange rim, yellow body, white-hot heart.
        float r = R * (0.55f + t);
        for (int i = 0; i < 7; ++i) {
            // The blob centres lie at 0.55 r and their radius is 0.45 r, so the ball reaches
            // exactly r. For size 44, R is 20 and r grows from about 13.9 in frame 1 to 19.6 in
            // frame 3, still inside the canvas.
            float a = rng.range(0, 360) * kPi / 180, d = r * 0.55f;
            blob(c, cx + d * std::cos(a), cy + d * std::sin(a), r * 0.45f, ramp::fire);
        }
        blob(c, cx, cy, r * 0.7f, ramp::fire);
        blob(c, cx - 1, cy - 1, r * 0.45f, Ramp{WHITE, YELLOW, ORANGE});
        if (f == 1) c.disc(cx - 1, cy - 1, r * 0.3f, WHITE);
    } else if (t < 0.8f) {
        // Break-up: smoke puffs push out, fire shrinks into separate tongues.
        float r = R * 0.9f;
        for (int i = 0; i < 6; ++i) {
            // Each puff has its own 60 degree sector and the jitter moves it by about half of that
            // at most, so the puffs stay spread around the circle. Distance grows with t, and
            // subtracting t * 3 from y lifts them, as y runs downwards.
            float a = (i * 60 + rng.range(0, 30)) * kPi / 180, d = r * (0.35f + 0.4f * t);
            blob(c, cx + d * std::cos(a), cy + d * std::sin(a) - t * 3, r * 0.38f, Ramp{STEEL, GREY, STEEL_D});
        }
        for (int i = 0; i < 4; ++i) {
            float a = (i * 90 + 45 + rng.range(0, 40)) * kPi / 180, d = r * 0.3f;
            // The tongues shrink as t rises: for size 44 the radius falls from about 5.8 in frame
            // 4 to 4.8 in frame 5.
            blob(c, cx + d * std::cos(a), cy + d * std::sin(a), r * (0.55f - 0.4f * t), Ramp{YELLOW, ORANGE, RED_D});
        }
    } else {
        // Smoke drifting up and thinning.
        float r = R * (1.1f - 0.5f * t);
        for (int i = 0; i < 5; ++i) {
            float a = (i * 72 + rng.range(0, 30)) * kPi / 180, d = R * 0.55f;
            blob(c, cx + d * std::cos(a), cy + d * std::sin(a) - 3, r * 0.3f, Ramp{GREY, STEEL_D, STEEL_DD});
        }
        // A last ember in the middle, which the ring of puffs leaves open.
        c.set(int(cx), int(cy), ORANGE);
    }
    c.outline();
    return c;
}

// One frame of a splash; f must be 0 to 5, as it indexes the height table. The column exists only
// up to frame 3, and after that the height just places the drops.
Canvas splash(int f) {
    Canvas c(32, 30);
    const int base = 27;
    const Ramp w{WHITE, CYAN, BLUE_L};
    static const int height[6] = {4, 12, 20, 18, 10, 2};
    int h = height[f];
    if (f <= 3) {
        // A crown column rising and widening.
        shaded(c, w, [&](Canvas& m) {
            // The foot spreads by one pixel a side per frame, from 11-21 to 8-24, while the top
            // stays 13 to 19 wide and only moves up or down.
            m.poly({{11.0f - f, float(base)},
                    {13.0f, float(base - h)},
                    {19.0f, float(base - h)},
                    {21.0f + f, float(base)}},
                   1);
            m.disc(16, base - h + 1.0f, 3.0f + f * 0.5f, 1);
        });
        // A highlight down the column, starting 3 pixels below its top. It relies on h being more
        // than 3 in the column frames; the smallest is 4, in frame 0.
        c.rect(14, base - h + 3, 2, h - 3, WHITE);
    }
    // Seeded per frame, unlike burst(), so the drops scatter afresh each time.
    Rng rng(77 + uint32_t(f));
    int drops = f == 0 ? 0 : (f < 3 ? 4 : 6);
    for (int i = 0; i < drops; ++i) {
        float spread = 4.0f + f * 2.5f;
        // Even drops go left and odd ones right, further out as f grows.
        int x = 16 + int((i % 2 ? 1 : -1) * (spread - rng.range(0, 3)));
        // Drops start around half the column's height; from frame 3 the added f * 2 pulls them
        // down.
        int y = base - h / 2 - rng.range(0, 6) + (f >= 3 ? f * 2 : 0);
        c.rect(x, y, 2, 2, i % 3 ? CYAN : WHITE);
    }
    // The surface ring widens as the water settles.
    float rx = 6 + f * 2.0f;
    c.ellipse(16, base + 0.5f, rx, 2, BLUE_L);
    c.ellipse(16, base - 0.2f, rx - 1.5f, 1.2f, WHITE);
    // Refilling the middle with blue leaves only a thin white line of the ring on the last frame.
    if (f == 5) c.ellipse(16, base - 0.2f, rx - 3.5f, 1.0f, BLUE_L);
    c.outline();
    return c;
}

// One frame of a four-pointed spark; f must be 0 to 3. The longest arm is 6 pixels from the centre
// at 7, so it spans 1 to 13 on the 14 pixel canvas.
Canvas spark(int f) {
    Canvas c(14, 14);
    const int m = 7;
    static const int len[4] = {2, 5, 6, 4};
    int l = len[f];
    uint8_t arm = f < 2 ? YELLOW : ORANGE;
    c.hline(m - l, m + l, m, arm);
    c.vline(m, m - l, m + l, arm);
    if (f >= 1 && f <= 2)
        for (int i = 1; i < l - 1; ++i) {
            c.set(m - i, m - i, ORANGE);
            c.set(m + i, m + i, ORANGE);
            c.set(m + i, m - i, ORANGE);
            c.set(m - i, m + i, ORANGE);
        }
    // Painted over the inner ends of the arms and diagonals. The last frame has no core block,
    // just the white centre pixel below.
    if (f < 3) c.rect(m - 1, m - 1, 3, 3, f == 0 ? WHITE : YELLOW);
    c.set(m, m, WHITE);
    c.outline();
    return c;
}

Canvas waterStrip() {
    // 64 wide so it repeats seamlessly; every wave period divides 64.
    Canvas c(64, 12);
    for (int x = 0; x < 64; ++x) {
        float a = x * 2 * kPi / 64;
        // The sines here and below make 2, 5, 4 and 3 whole cycles over the 64 columns, so the
        // right edge runs on into the left; a fractional count would show a step at the joint. The
        // sum lies between -0.1 and 3.1, so crest rounds to 0 to 3 and stays on the canvas.
        int crest = int(std::lround(1.5f + std::sin(a * 2) * 1.0f + std::sin(a * 5 + 1) * 0.6f));
        // Two light rows under the crest, mid blue down to row 7, navy below. The crest pixel is
        // then overdrawn.
        for (int y = crest; y < 12; ++y) c.set(x, y, y < crest + 2 ? BLUE_L : (y < 8 ? SEA_D : NAVY));
        c.set(x, crest, CYAN);
        if (std::sin(a * 4 + 0.5f) > 0.75f) c.set(x, crest, WHITE);
        if (std::sin(a * 3 + 2) > 0.85f) c.set(x, crest + 4, BLUE_L);
    }
    return c;
}

// What tells one weapon's emblem and medal from another's: the letter drawn on it and the ramp of
// its body or badge.
struct Weapon {
    char letter;
    Ramp colour;
};

// The falcon emblem that flies to the hero, wings up or down, with the weapon's letter.
Canvas falcon(const Weapon& w, int flap) {
    Canvas c(30, 20);
    const int cx = 15, cy = 10;
    // Shifts the wing tips 3 pixels: up for flap 0, down otherwise. Halving it for the trailing
    // edge truncates towards zero, giving 1 or -1, so both poses bend equally.
    int wy = flap ? 3 : -3;
    shaded(c, ramp::steel, [&](Canvas& m) {
        m.poly({{float(cx - 2), float(cy - 1)},
                {float(cx - 12), float(cy - 4 + wy)},
                {float(cx - 14), float(cy + wy)},
                {float(cx - 9), float(cy + 2 + wy / 2)},
                {float(cx - 3), float(cy + 3)}},
               1);
        m.poly({{float(cx + 2), float(cy - 1)},
                {float(cx + 12), float(cy - 4 + wy)},
                {float(cx + 14), float(cy + wy)},
                {float(cx + 9), float(cy + 2 + wy / 2)},
                {float(cx + 3), float(cy + 3)}},
               1);
    });
    // Feather lines on the wings.
    for (int s : {-1, 1}) {
        // The outer end follows wy and the inner end stays put, so the line tilts with the wing.
        c.line(cx + s * 5, cy + 1, cx + s * 11, cy - 2 + wy, STEEL_D);
        c.set(cx + s * 13, cy - 1 + wy, WHITE);
    }
    shaded(c, Ramp{YELLOW, ORANGE, RED_D}, [&](Canvas& m) {
        m.poly({{float(cx - 2), float(cy + 5)}, {float(cx), float(cy + 9)}, {float(cx + 2), float(cy + 5)}}, 1);
    });
    // The body goes over the wing roots and the top of the tail, and the letter over the body.
    shaded(c, w.colour, [&](Canvas& m) {
        m.rect(cx - 4, cy - 6, 9, 11, 1);
        m.set(cx - 4, cy - 6, T);
        m.set(cx + 4, cy - 6, T);
    });
    drawText(c, cx - 2, cy - 5, std::string(1, w.letter), WHITE);
    c.outline();
    return c;
}

// The HUD medal: a ribbon and a round badge with the letter.
Canvas medal(const Weapon& w) {
    Canvas c(16, 20);
    shaded(c, ramp::headband, [&](Canvas& m) {
        // Two strips meet at x = 8, each with a notch cut up to y = 6. The badge is drawn
        // afterwards and covers most of their lower ends.
        m.poly({{4, 1}, {8, 1}, {8, 8}, {6, 6}, {4, 8}}, 1);
        m.poly({{8, 1}, {12, 1}, {12, 8}, {10, 6}, {8, 8}}, 1);
    });
    shaded(c, Ramp{YELLOW, TAN, KHAKI}, [&](Canvas& m) { m.disc(8, 12.5f, 6.5f, 1); });
    // Radius 5 inside 6.5 leaves a gold rim 1.5 pixels wide.
    shaded(c, w.colour, [&](Canvas& m) { m.disc(8, 12.5f, 5, 1); });
    drawText(c, 6, 9, std::string(1, w.letter), WHITE);
    c.outline();
    return c;
}

// The lit and unlit bodies differ only in the lamp, which is a pixel larger in radius and brighter
// when lit.
Canvas boxBody(bool lit) {
    // The wall sensor pod that hides a weapon: a steel frame around a dark chamber.
    Canvas c(26, 24);
    shaded(
        c, ramp::steel, [&](Canvas& m) { m.rect(1, 1, 24, 22, 1); }, 2);
    // Starting at 4 with size 18 by 16 leaves a steel frame 3 pixels wide. boxLid() uses the same
    // opening, so the two must change together.
    shaded(c, ramp::darkSteel, [&](Canvas& m) { m.rect(4, 4, 18, 16, 1); });
    c.rect(5, 5, 16, 14, STEEL_DD);
    for (int i = 0; i < 4; ++i) c.set(3 + i * 6, 2, STEEL_D);  // rivets
    if (lit) {
        c.disc(13, 12, 5, RED_D);
        c.disc(12.5f, 11.5f, 3.5f, RED);
        c.rect(11, 10, 2, 2, PINK);
    } else {
        c.disc(13, 12, 4, STEEL_D);
        c.disc(12.5f, 11.5f, 2.5f, RED_D);
    }
    c.outline();
    return c;
}

Canvas boxLid(int f) {
    // Two shutters sliding apart (frame 0 closed, frame 5 almost gone).
    Canvas c(26, 24);
    int gap = f * 18 / 10;
    // Width of each shutter. Integer division gives gaps of 0, 1, 3, 5, 7, 9 and so widths of 9,
    // 8, 6, 4, 2, 0. Closed, the two fill the 18 pixel opening exactly; frame 5 is an empty
    // canvas.
    int half = 9 - gap;
    if (half > 0) {
        shaded(c, ramp::darkSteel, [&](Canvas& m) {
            m.rect(4, 4, half, 16, 1);
            // The right shutter keeps its outer edge at x = 21 and the left one at x = 4, so the
            // gap opens from the middle.
            m.rect(22 - half, 4, half, 16, 1);
        });
        for (int y = 6; y < 20; y += 3) {
            // A slat needs a shutter wider than 2: at width 2 the line would run from 5 back to 4.
            // The right side is the same.
            if (half > 2) c.hline(5, 4 + half - 2, y, STEEL_DD);
            if (half > 2) c.hline(22 - half + 1, 20, y, STEEL_DD);
        }
        c.outline();
    }
    return c;
}

Canvas capsule(int f) {
    Canvas c(28, 16);
    // Odd frames fold both wing tips 2 pixels inwards, so four frames give two wing beats but a
    // single change of the nose lamp.
    int flap = (f % 2) ? 2 : 0;
    shaded(c, ramp::steel, [&](Canvas& m) {
        m.poly({{9, 7}, {4, float(1 + flap)}, {12, 4}}, 1);
        m.poly({{9, 9}, {4, float(15 - flap)}, {12, 12}}, 1);
    });
    // Drawn after the wings so that the hull hides their roots.
    shaded(
        c, ramp::concrete, [&](Canvas& m) { m.ellipse(15, 8, 10, 4.5f, 1); }, 2);
    c.rect(12, 4, 3, 9, RED_D);
    c.vline(12, 4, 12, RED);
    c.rect(20, 6, 3, 2, f >= 2 ? YELLOW : ORANGE);  // blinking nose lamp
    c.outline();
    return c;
}
}  // namespace

// Fills all the effect sheets in set. Where the last argument of add() is false, the sprite keeps
// its full canvas instead of being trimmed.
void addEffects(ArtSet& set) {
    Sheet& hb = set.sheet("Images/Games/Bullets/hero_bullet");
    hb.addCentered("n", roundShot(4, Ramp{YELLOW, YELLOW, YELLOW}, YELLOW, WHITE));
    hb.addCentered("s", roundShot(5, Ramp{YELLOW, YELLOW, ORANGE}, YELLOW, WHITE));
    for (int f = 0; f < 4; ++f) {
        // The fire ball spins: a hot head with a curled tail, turned a quarter each frame.
        Canvas c(16, 16);
        blob(c, 9, 8, 3.6f, Ramp{WHITE, YELLOW, ORANGE});
        c.disc(4.5f, 6.5f, 2.2f, ORANGE);
        c.disc(2.5f, 4.5f, 1.2f, RED_D);
        c.rect(8, 7, 2, 2, WHITE);
        c.outline();
        // The finished, outlined picture is turned as a whole, lighting included. The square
        // canvas keeps its size through the turns.
        hb.addCentered("f_" + std::to_string(f), c.rotated90(f));
    }
    for (int f = 0; f < 4; ++f) {
        // Laser: grows out of the muzzle, then flickers at full length.
        static const int len[4] = {20, 44, 72, 72};
        Canvas c(len[f] + 2, 9);
        // The last frame has the same length as the one before but is thinner, 3 rows instead of
        // 5, which makes the flicker.
        int th = f == 3 ? 1 : 2;
        c.rect(1, 4 - th, len[f], 2 * th + 1, YELLOW);
        c.rect(1, 4 - th + 1, len[f], 2 * th - 1, WHITE);
        // Glints every 9 pixels along the upper edge. Their start moves 3 pixels right each frame,
        // so they seem to run along the beam.
        for (int x = 6 + f * 3; x < len[f] - 3; x += 9) c.set(x, 4 - th, WHITE);
        c.rect(len[f] - 2, 3, 2, 3, WHITE);
        c.outline();
        // The pivot is the beam's left end on its middle row, so the beam lengthens to the right
        // from a fixed point.
        hb.add("l_" + std::to_string(f), c, 1, 4, false);
    }

    Sheet& eb = set.sheet("Images/Games/Bullets/enemy_bullet");
    {
        // Enemy rounds are bigger than the hero's and red-orange with a dark red ring, so friend
        // and foe read apart against sky, jungle and water alike.
        Canvas c(11, 11);
        c.disc(5.5f, 5.5f, 3.9f, RED_D);
        c.disc(5.2f, 5.2f, 2.9f, ORANGE);
        c.disc(4.6f, 4.6f, 1.3f, YELLOW);
        c.outline();
        eb.addCentered("round", c);
    }
    for (int f = 0; f < 2; ++f) {
        Canvas c(12, 12);
        c.disc(6, 6, 4.5f, RED_D);
        c.disc(5.6f, 5.6f, 3.4f, ORANGE);
        // The glint moves from (4, 5) to (5, 4), so the shell seems to turn.
        c.rect(4 + f, 4 - f + 1, 2, 2, YELLOW);
        c.outline();
        eb.addCentered("shell_" + std::to_string(f), c);
    }
    for (int f = 0; f < 2; ++f) {
        // Bomb: dark iron ball, a red band, a sparking fuse.
        Canvas c(14, 14);
        shaded(c, ramp::darkSteel, [&](Canvas& m) { m.disc(7, 8, 4.5f, 1); });
        c.hline(3, 11, 8, RED_D);
        c.rect(7, 2, 1, 2, BROWN);
        // The spark hops from one side of the fuse at x = 7 to the other and changes colour.
        c.set(f ? 8 : 6, 1, f ? YELLOW : ORANGE);
        c.outline();
        eb.addCentered("bomb_" + std::to_string(f), c);
    }
    for (int f = 0; f < 2; ++f) {
        Canvas c(18, 18);
        blob(c, 9, 9, 6.5f, ramp::fire);
        c.ring(9, 9, 6.5f, 6.5f, 1.2f, RED_D);
        // The white heart swells from radius 2.5 to 3.2, so the two frames pulse when alternated.
        c.disc(8, 8, 2.5f + f * 0.7f, WHITE);
        c.outline();
        eb.addCentered("boss1_shell_" + std::to_string(f), c);
    }

    Sheet& ex = set.sheet("Images/Games/Effects/explosion");
    // The loop bound and the n passed to burst() must agree, or the sequence stops short of its
    // last smoke frame or runs past it. The seed must be the same for all frames.
    for (int f = 0; f < 8; ++f) ex.addCentered("explosion_" + std::to_string(f), burst(44, f, 8, 11));
    Sheet& bx = set.sheet("Images/Games/Effects/bullet_ex");
    for (int f = 0; f < 6; ++f) bx.addCentered("burst_" + std::to_string(f), burst(26, f, 6, 5));
    Sheet& sp = set.sheet("Images/Games/Effects/hit_spark");
    for (int f = 0; f < 4; ++f) sp.addCentered("spark_" + std::to_string(f), spark(f));
    Sheet& sl = set.sheet("Images/Games/Effects/splash");
    // A fixed pivot beside the surface row keeps the waterline still while the height of the
    // splash changes.
    for (int f = 0; f < 6; ++f) sl.add("splash_" + std::to_string(f), splash(f), 16, 28);
    Sheet& ws = set.sheet("Images/Games/Effects/water_surface");
    ws.add("water_surface", waterStrip(), 32, 6, false);

    const Weapon B{'B', Ramp{BLUE_L, BLUE, NAVY}}, F{'F', ramp::fire}, L{'L', Ramp{CYAN, SEA_D, NAVY}},
        M{'M', Ramp{RED, RED_D, BROWN_D}}, S{'S', Ramp{LIME, GREEN, TEAL}};
    // The trailing numbers follow the order of the add calls, so inserting or moving a sprite
    // renumbers those after it. The order is not uniform: icon_M sits between the two M pickups.
    Sheet& pu = set.sheet("Images/Games/Effects/PowerUp");
    pu.addCentered("box_body", boxBody(false));                                              // 0
    pu.addCentered("box_body_lit", boxBody(true));                                           // 1
    for (int f = 0; f < 4; ++f) pu.addCentered("capsule_" + std::to_string(f), capsule(f));  // 2-5
    pu.addCentered("pickup_B_0", falcon(B, 0));                                              // 6
    pu.addCentered("pickup_B_1", falcon(B, 1));                                              // 7
    {
        Canvas closed = boxBody(false);
        // Body and lid share a 26 by 24 canvas, so no offset is needed.
        closed.blit(boxLid(0), 0, 0);
        pu.addCentered("box_closed", closed);  // 8
    }
    // Untrimmed, with the pivot at the canvas centre, so each lid lines up with the body as the
    // shutters shrink.
    for (int f = 0; f < 6; ++f) pu.add("lid_" + std::to_string(f), boxLid(f), 13, 12, false);  // 9-14
    pu.addCentered("pickup_F_0", falcon(F, 0));                                                // 15
    pu.addCentered("pickup_F_1", falcon(F, 1));                                                // 16
    pu.addCentered("icon_F", medal(F));                                                        // 17
    pu.addCentered("icon_B", medal(B));                                                        // 18
    pu.addCentered("pickup_L_0", falcon(L, 0));                                                // 19
    pu.addCentered("pickup_L_1", falcon(L, 1));                                                // 20
    pu.addCentered("icon_L", medal(L));                                                        // 21
    pu.addCentered("pickup_M_0", falcon(M, 0));                                                // 22
    pu.addCentered("icon_M", medal(M));                                                        // 23
    pu.addCentered("pickup_M_1", falcon(M, 1));                                                // 24
    pu.addCentered("pickup_S_0", falcon(S, 0));                                                // 25
    pu.addCentered("pickup_S_1", falcon(S, 1));                                                // 26
    pu.addCentered("icon_S", medal(S));                                                        // 27
}

}  // namespace art

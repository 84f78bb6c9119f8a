// The three bosses: dark steel machines with glowing red weak points.
#include "tools/artgen/Sheet.h"

#include <cmath>

namespace art {

namespace {
const Ramp kSteel = ramp::darkSteel;
const Ramp kCore{PINK, RED, RED_D};

void plate(Canvas& c, int x, int y, int w, int h, const Ramp& r = kSteel) {
    shaded(c, r, [&](Canvas& m) { m.rect(x, y, w, h, 1); }, 2);
    for (int i = x + 3; i < x + w - 2; i += 6) {
        c.set(i, y + 2, r.light);
        c.set(i, y + h - 3, r.shadow);
    }
}

void stripes(Canvas& c, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) c.set(x + i, y + j, ((i + j) / 3) % 2 ? INK : YELLOW);
}

// A glowing eye: red rings around a hot centre; phase brightens it.
void core(Canvas& c, float cx, float cy, float r, int phase) {
    c.disc(cx, cy, r + 2, STEEL_DD);
    c.disc(cx, cy, r, RED_D);
    c.disc(cx - 0.5f, cy - 0.5f, r * 0.72f, phase ? PINK : RED);
    c.disc(cx - 1, cy - 1, r * 0.35f, phase ? WHITE : PINK);
}

void scorch(Canvas& c, uint32_t seed) {
    Rng r(seed);
    c.replace(STEEL, STEEL_D);
    c.replace(STEEL_L, STEEL);
    for (int i = 0; i < 10; ++i) {
        int x = r.range(4, c.w() - 8), y = r.range(4, c.h() - 8);
        if (c.at(x, y) == T) continue;
        c.rect(x, y, 3 + r.range(0, 4), 2, INK);
        if (i % 3 == 0) c.set(x + 1, y, ORANGE);
    }
}

Canvas cannon(int state) {
    // state 0 idle, 1 recoil with flash, 2 smoke, 3 wreck. Barrel points left.
    Canvas c(56, 24);
    int back = state == 1 ? 2 : 0;
    plate(c, 30, 4, 22, 16);
    shaded(c, ramp::steel, [&](Canvas& m) { m.rect(4 + back, 9, 28, 6, 1); });
    c.rect(2 + back, 8, 4, 8, STEEL_D);
    c.hline(8 + back, 28, 10, STEEL_L);
    c.rect(40, 10, 4, 4, RED);
    if (state == 1) {
        c.disc(2, 12, 4, YELLOW);
        c.disc(2, 12, 2, WHITE);
    }
    if (state == 2) { c.disc(3, 8, 3, GREY); c.disc(6, 5, 2, STEEL_D); }
    if (state == 3) {
        scorch(c, 3);
        for (int x = 4; x < 14; ++x) c.set(x, 9 + (x % 3), T);
        c.rect(40, 10, 4, 4, INK);
    }
    c.outline();
    return c;
}
} // namespace

void addBosses(ArtSet& set) {
    // Boss 1: the river war machine. 0 hull, 1 hull damaged, 2 wreck (shown when it falls).
    Sheet& b1 = set.sheet("Images/Games/Enemies/boss_1");
    auto hull = [](int damage) {
        Canvas c(112, 96);
        plate(c, 8, 20, 96, 62);
        plate(c, 20, 6, 70, 18);
        plate(c, 0, 78, 112, 18, Ramp{STEEL_D, STEEL_DD, INK});
        for (int x = 8; x < 108; x += 12) {
            c.disc(float(x), 87, 5, STEEL_D);
            c.disc(float(x), 87, 2, STEEL_DD);
        }
        stripes(c, 8, 72, 96, 5);
        for (int y = 30; y < 70; y += 10) c.hline(12, 100, y, STEEL_DD);
        c.rect(60, 30, 30, 36, STEEL_DD); // the bay where the core sits
        c.rect(61, 31, 28, 34, INK);
        for (int i = 0; i < 3; ++i) c.rect(26 + i * 10, 10, 6, 3, RED_D);
        if (damage >= 1) scorch(c, 11);
        if (damage >= 2) {
            scorch(c, 12);
            c.poly({{20, 6}, {50, 6}, {30, 22}}, T);
            c.rect(61, 31, 28, 34, PLUM);
            c.rect(70, 50, 8, 4, ORANGE);
            c.rect(72, 51, 3, 2, YELLOW);
        }
        c.outline();
        return c;
    };
    for (int d = 0; d < 3; ++d) b1.add(d == 2 ? "hull_wreck" : "hull_" + std::to_string(d), hull(d), 56, 96);
    b1.add("cannon_idle", cannon(0), 44, 12);
    b1.add("cannon_fire_0", cannon(1), 44, 12);
    b1.add("cannon_fire_1", cannon(2), 44, 12);
    b1.add("cannon_wreck", cannon(3), 44, 12);
    for (int p = 0; p < 2; ++p) {
        Canvas c(32, 36);
        plate(c, 2, 2, 28, 32);
        core(c, 16, 18, 9, p);
        c.outline();
        b1.addCentered("core_" + std::to_string(p), c);
    }
    {
        Canvas c(32, 36);
        plate(c, 2, 2, 28, 32);
        c.disc(16, 18, 10, WHITE);
        c.outline();
        b1.addCentered("core_hit", c);
    }

    // Boss 2: the waterfall core and its four ring guns.
    Sheet& b2 = set.sheet("Images/Games/Enemies/boss_2");
    for (int p = 0; p < 2; ++p) {
        Canvas c(64, 64);
        shaded(c, kSteel, [&](Canvas& m) { m.disc(32, 32, 28, 1); }, 2);
        for (int a = 0; a < 8; ++a) {
            float t = a * 3.14159265f / 4;
            c.disc(32 + 23 * std::cos(t), 32 + 23 * std::sin(t), 2, STEEL_DD);
        }
        c.ring(32, 32, 20, 20, 2, STEEL_DD);
        core(c, 32, 32, 13 - p, p);
        c.outline();
        b2.addCentered(p ? "center_2" : "center_1", c);
    }
    {
        Canvas c(64, 64);
        shaded(c, kSteel, [&](Canvas& m) { m.disc(32, 34, 26, 1); }, 2);
        scorch(c, 21);
        c.disc(32, 34, 12, INK);
        c.disc(32, 36, 7, PLUM);
        c.poly({{10, 10}, {26, 18}, {14, 26}}, T);
        c.outline();
        b2.addCentered("deathGO", c);
    }
    for (int s = 0; s < 4; ++s) {
        // The ring gun points left; 1 and 2 fire, 3 is the wreck.
        Canvas c(36, 24);
        shaded(c, kSteel, [&](Canvas& m) { m.disc(24, 12, 9, 1); }, 2);
        int back = s == 1 ? 2 : 0;
        shaded(c, ramp::steel, [&](Canvas& m) { m.rect(5 + back, 10, 14, 4, 1); });
        c.rect(22, 10, 4, 4, s == 3 ? INK : RED);
        if (s == 1) { c.disc(4, 12, 3.5f, YELLOW); c.disc(4, 12, 1.5f, WHITE); }
        if (s == 2) c.disc(4, 10, 2.5f, GREY);
        if (s == 3) scorch(c, 5);
        c.outline();
        static const char* names[4] = {"gun_idle", "gun_fire_0", "gun_fire_1", "gun_wreck"};
        b2.add(names[s], c, 24, 12);
    }

    // Boss 3: the fortress with a gate and four turrets.
    Sheet& b3 = set.sheet("Images/Games/Enemies/boss_3");
    for (int w = 0; w < 2; ++w) {
        Canvas c(144, 112);
        plate(c, 0, 24, 144, 88);
        plate(c, 12, 8, 120, 20);
        for (int x = 12; x < 132; x += 16) c.rect(x, 2, 10, 8, STEEL_D);
        for (int y = 36; y < 110; y += 12) c.hline(2, 141, y, STEEL_DD);
        stripes(c, 0, 104, 144, 6);
        c.rect(50, 58, 44, 50, INK); // gate opening
        c.rect(52, 60, 40, 48, PLUM);
        for (int x : {20, 116}) { c.rect(x, 44, 8, 12, RED_D); c.rect(x + 2, 46, 4, 6, w ? INK : RED); }
        if (w) { scorch(c, 31); c.poly({{0, 24}, {30, 24}, {0, 60}}, T); }
        c.outline();
        b3.add(w ? "body_wreck" : "body", c, 72, 112);
    }
    {
        Canvas c(40, 48);
        plate(c, 0, 0, 40, 48, ramp::steel);
        for (int y = 4; y < 46; y += 6) c.hline(3, 36, y, STEEL_D);
        stripes(c, 0, 0, 40, 3);
        c.outline();
        b3.add("door", c, 20, 48);
    }
    {
        Canvas c(28, 20);
        shaded(c, kSteel, [&](Canvas& m) { m.rect(2, 8, 24, 12, 1); m.disc(14, 9, 9, 1); }, 2);
        c.outline();
        b3.add("turret_base", c, 14, 10);
    }
    for (int s = 0; s < 4; ++s) {
        // The turret barrel points left (its rotation plus 180 is the firing direction).
        Canvas c(40, 20);
        shaded(c, ramp::steel, [&](Canvas& m) { m.disc(28, 10, 6, 1); }, 2);
        int back = s == 1 ? 2 : 0;
        shaded(c, ramp::steel, [&](Canvas& m) { m.rect(6 + back, 8, 20, 4, 1); });
        c.rect(26, 8, 4, 4, s == 3 ? INK : RED);
        c.set(27, 8, s == 3 ? INK : PINK);
        if (s == 1) { c.disc(5, 10, 3.5f, YELLOW); c.disc(5, 10, 1.5f, WHITE); }
        if (s == 2) c.disc(5, 8, 2.5f, GREY);
        if (s == 3) scorch(c, 9);
        c.outline();
        static const char* names[4] = {"barrel_idle", "barrel_fire_0", "barrel_fire_1", "barrel_wreck"};
        b3.add(names[s], c, 28, 10);
    }
}

} // namespace art

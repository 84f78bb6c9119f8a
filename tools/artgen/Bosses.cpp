// The three bosses: dark steel machines with glowing red weak points.
#include "tools/artgen/Sheet.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
const Ramp kSteel = ramp::darkSteel;
const Ramp kTread{STEEL_D, STEEL_DD, INK};
constexpr float kPi = 3.14159265f;

// A rivet: a lit head with its shadow below right.
void rivet(Canvas& c, int x, int y) {
    c.set(x, y, STEEL);
    c.set(x + 1, y + 1, STEEL_DD);
}

// An armour plate: three-step shaded, with rivet rows just inside its top and bottom edges.
void plate(Canvas& c, int x, int y, int w, int h, const Ramp& r = kSteel) {
    shaded(
        c, r, [&](Canvas& m) { m.rect(x, y, w, h, 1); }, 2);
    for (int i = x + 3; i < x + w - 3; i += 6) {
        c.set(i, y + 2, r.light);
        c.set(i + 1, y + 3, r.shadow);
        if (h > 10) {
            c.set(i, y + h - 4, r.light);
            c.set(i + 1, y + h - 3, r.shadow);
        }
    }
}

// Inner seams one shade darker than the fill, only over the plate's base colour.
void seamH(Canvas& c, int x0, int x1, int y, uint8_t over = STEEL_D, uint8_t col = STEEL_DD) {
    for (int x = x0; x <= x1; ++x)
        if (c.at(x, y) == over) c.set(x, y, col);
}
void seamV(Canvas& c, int x, int y0, int y1, uint8_t over = STEEL_D, uint8_t col = STEEL_DD) {
    for (int y = y0; y <= y1; ++y)
        if (c.at(x, y) == over) c.set(x, y, col);
}

void stripes(Canvas& c, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) c.set(x + i, y + j, ((i + j) / 3) % 2 ? INK : YELLOW);
}

// A glowing red slit: dark red rim, red body, a hot streak along its top.
void slit(Canvas& c, int x, int y, int w, int h, bool lit = true) {
    c.rect(x, y, w, h, RED_D);
    if (!lit) {
        c.rect(x, y, w, h, INK);
        return;
    }
    c.rect(x + 1, y, w - 2, h - 1, RED);
    c.hline(x + 1, x + std::max(1, w / 2), y, PINK);
}

// Louvres of a vent grille.
void grille(Canvas& c, int x, int y, int w, int h) {
    c.rect(x, y, w, h, STEEL_DD);
    for (int j = y + 1; j < y + h - 1; j += 2) c.hline(x + 1, x + w - 2, j, INK);
}

// A glowing eye: a bolted steel ring around red rings and a hot centre; phase brightens it.
void core(Canvas& c, float cx, float cy, float r, int phase) {
    c.disc(cx, cy, r + 2, STEEL_DD);
    c.ring(cx, cy, r + 2, r + 2, 1, INK);
    for (int a = 0; a < 8; ++a) {
        float t = a * kPi / 4 + kPi / 8;
        int bx = int(std::lround(cx + (r + 1.2f) * std::cos(t))), by = int(std::lround(cy + (r + 1.2f) * std::sin(t)));
        c.set(bx, by, STEEL);
    }
    c.disc(cx, cy, r, RED_D);
    c.disc(cx - 0.5f, cy - 0.5f, r * 0.75f, phase ? RED : RED_D);
    c.disc(cx - 0.5f, cy - 0.5f, r * 0.55f, phase ? PINK : RED);
    c.disc(cx - 1, cy - 1, r * 0.3f, phase ? WHITE : PINK);
    c.rect(int(cx - r * 0.55f), int(cy - r * 0.5f), 2, 1, phase ? WHITE : PINK);  // the glint
}

void scorch(Canvas& c, uint32_t seed) {
    Rng r(seed);
    c.replace(STEEL, STEEL_D);
    c.replace(STEEL_L, STEEL);
    for (int i = 0; i < 10; ++i) {
        int x = r.range(4, c.w() - 8), y = r.range(4, c.h() - 8);
        if (c.at(x, y) == T) continue;
        int w = 3 + r.range(0, 4);
        c.rect(x, y, w, 2, INK);
        if (i % 3 == 0) c.rect(x + 1, y, 2, 1, ORANGE);  // embers in the burn
    }
}

// A shaded barrel pointing left from x0 to x1, with dark bands and a slotted muzzle brake.
void barrel(Canvas& c, int x0, int x1, int y, int h, int brakeX) {
    shaded(c, ramp::steel, [&](Canvas& m) { m.rect(x0, y, x1 - x0, h, 1); });
    c.hline(x0 + 1, x1 - 2, y + 1, STEEL_L);
    for (int x = x0 + 6; x < x1 - 2; x += 7) c.vline(x, y, y + h - 1, STEEL_D);
    c.rect(brakeX, y - 1, 4, h + 2, STEEL_D);
    c.hline(brakeX, brakeX + 3, y - 1, STEEL);
    c.vline(brakeX + 2, y, y + h - 1, INK);
}

// Muzzle flash: white core, yellow body, orange tongues.
void flash(Canvas& c, float x, float y, float r) {
    c.disc(x, y, r, ORANGE);
    c.disc(x + 0.5f, y, r * 0.75f, YELLOW);
    c.disc(x + 0.5f, y, r * 0.38f, WHITE);
}

// Smoke after a shot: two shaded puffs.
void smoke(Canvas& c, float x, float y, float r) {
    shaded(c, Ramp{STEEL, GREY, STEEL_D}, [&](Canvas& m) {
        m.disc(x, y, r, 1);
        m.disc(x + r, y - r, r * 0.66f, 1);
    });
}

Canvas cannon(int state) {
    // state 0 idle, 1 recoil with flash, 2 smoke, 3 wreck, 4 charging (the tell before a shot).
    // Barrel points left.
    Canvas c(56, 24);
    int back = state == 1 ? 2 : 0;
    barrel(c, 4 + back, 32 + back, 9, 6, 2 + back);
    plate(c, 30, 4, 22, 16);
    c.rect(32, 6, 6, 1, STEEL_L);
    seamV(c, 47, 6, 17);
    grille(c, 48, 8, 3, 9);
    // The mount's eye, a weak point.
    c.rect(38, 8, 8, 8, STEEL_DD);
    c.rect(39, 9, 6, 6, RED_D);
    c.rect(40, 10, 4, 4, RED);
    c.rect(40, 10, 2, 1, PINK);
    if (state == 4) {
        // Charging: the eye burns white-hot and the muzzle glows, so a player sees the shot coming.
        c.rect(39, 9, 6, 6, ORANGE);
        c.rect(40, 10, 4, 4, YELLOW);
        c.rect(41, 11, 2, 2, WHITE);
        c.disc(5, 12, 3.2f, RED);
        c.disc(5, 12, 2.2f, ORANGE);
        c.disc(5, 12, 1.1f, YELLOW);
        for (int x = 14; x < 30; x += 5) c.rect(x, 10, 2, 1, ORANGE);  // heat along the barrel
    }
    if (state == 1) flash(c, 2, 12, 4);
    if (state == 2) smoke(c, 3, 8, 3);
    if (state == 3) {
        scorch(c, 3);
        for (int x = 4; x < 14; ++x) c.set(x, 9 + (x % 3), T);
        c.rect(39, 9, 6, 6, INK);
        c.rect(40, 11, 2, 2, BROWN_D);
    }
    c.outline();
    return c;
}

// A small turret gun for bosses 2 and 3: a hub with a red eye and a banded barrel.
Canvas hubGun(int s, int w, int h, float hubX, float hubY, float hubR, int barrelX, int barrelW, int barrelH,
              const Ramp& hub, uint32_t seed) {
    Canvas c(w, h);
    int back = s == 1 ? 2 : 0;
    int by = int(hubY) - barrelH / 2;
    barrel(c, barrelX + back, barrelX + back + barrelW, by, barrelH, barrelX + back);
    shaded(
        c, hub, [&](Canvas& m) { m.disc(hubX, hubY, hubR, 1); }, 2);
    c.ring(hubX, hubY, hubR - 1.5f, hubR - 1.5f, 1, hub.shadow);
    c.rect(int(hubX - hubR * 0.6f), int(hubY - hubR * 0.6f), 2, 1, STEEL_L);
    int ex = int(hubX) - 2, ey = int(hubY) - 2;
    c.rect(ex, ey, 4, 4, s == 3 ? INK : RED_D);
    if (s != 3) {
        c.rect(ex + 1, ey, 2, 3, RED);
        c.set(ex + 1, ey, PINK);
    }
    if (s == 1) flash(c, float(barrelX - 1), hubY, 3.5f);
    if (s == 2) smoke(c, float(barrelX - 1), hubY - 2, 2.5f);
    if (s == 3) scorch(c, seed);
    c.outline();
    return c;
}
}  // namespace

void addBosses(ArtSet& set) {
    // Boss 1: the river war machine. 0 hull, 1 hull damaged, 2 wreck (shown when it falls).
    Sheet& b1 = set.sheet("Images/Games/Enemies/boss_1");
    auto hull = [](int damage) {
        Canvas c(112, 96);
        plate(c, 8, 20, 96, 62);
        plate(c, 20, 6, 70, 18);
        // Armour courses with staggered joints on the body.
        for (int y = 30; y < 70; y += 10) {
            seamH(c, 12, 100, y);
            for (int x = 20 + (y / 10 % 2) * 12; x < 100; x += 24) seamV(c, x, y + 1, y + 9);
        }
        seamV(c, 55, 8, 21);
        c.rect(11, 23, 14, 1, STEEL_L);  // sheen on the lit shoulder
        c.rect(22, 9, 10, 1, STEEL_L);
        // The prow's row of red eyes and the gun deck's glowing vents.
        for (int i = 0; i < 3; ++i) slit(c, 14 + i * 14, 36, 10, 3, damage < 2);
        for (int i = 0; i < 3; ++i) slit(c, 26 + i * 10, 10, 6, 3, damage < 2);
        grille(c, 64, 10, 20, 9);
        grille(c, 14, 48, 36, 9);
        for (int x = 16; x < 48; x += 8) rivet(c, x, 60);
        // Exhaust stacks at the back.
        plate(c, 92, 14, 8, 10, kTread);
        c.rect(93, 15, 6, 2, INK);
        stripes(c, 8, 72, 96, 5);
        c.rect(60, 30, 30, 36, STEEL_DD);  // the bay where the core sits
        c.rect(61, 31, 28, 34, INK);
        c.vline(64, 31, 64, STEEL_DD);
        c.vline(85, 31, 64, STEEL_DD);
        c.rect(66, 61, 18, 3, RED_D);  // the core's glow spilling on the bay floor
        // Treads: a heavy belt over road wheels.
        plate(c, 0, 78, 112, 18, kTread);
        for (int x = 2; x < 110; x += 4) {
            c.rect(x, 78, 2, 1, STEEL_DD);
            c.rect(x, 94, 2, 1, INK);
        }
        for (int x = 8; x < 108; x += 12) {
            shaded(
                c, kSteel, [&](Canvas& m) { m.disc(float(x), 87, 5, 1); }, 1);
            c.disc(float(x), 87, 2, STEEL_DD);
            c.rect(x - 1, 86, 2, 1, STEEL);
        }
        if (damage >= 1) {
            scorch(c, 11);
            c.rect(40, 26, 3, 3, ORANGE);  // a fire on the deck
            c.rect(41, 25, 1, 3, YELLOW);
            c.rect(39, 28, 5, 1, RED_D);
        }
        if (damage >= 2) {
            scorch(c, 12);
            c.poly({{20, 6}, {50, 6}, {30, 22}}, T);
            c.rect(61, 31, 28, 34, PLUM);
            c.rect(70, 50, 8, 4, ORANGE);
            c.rect(72, 51, 3, 2, YELLOW);
            c.line(60, 40, 70, 48, INK);
            c.line(18, 44, 30, 58, INK);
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
        for (int x : {5, 25})
            for (int y : {5, 29}) rivet(c, x, y);
        core(c, 16, 18, 9, p);
        c.outline();
        b1.addCentered("core_" + std::to_string(p), c);
    }
    {
        Canvas c(32, 36);
        plate(c, 2, 2, 28, 32);
        c.disc(16, 18, 11, ICE);
        c.disc(16, 18, 9, WHITE);
        c.outline();
        b1.addCentered("core_hit", c);
    }
    // Added last so the sprites before it keep their numbers.
    b1.add("cannon_charge", cannon(4), 44, 12);

    // Boss 2: the waterfall core and its four ring guns.
    Sheet& b2 = set.sheet("Images/Games/Enemies/boss_2");
    for (int p = 0; p < 2; ++p) {
        Canvas c(64, 64);
        shaded(
            c, kSteel, [&](Canvas& m) { m.disc(32, 32, 28, 1); }, 2);
        // Eight armour segments with a bolt each, a sheen on the lit rim.
        for (int a = 0; a < 8; ++a) {
            float t = a * kPi / 4 + kPi / 8;
            for (float rr = 15; rr < 27; rr += 0.5f)
                if (c.at(int(32 + rr * std::cos(t)), int(32 + rr * std::sin(t))) == STEEL_D)
                    c.set(int(32 + rr * std::cos(t)), int(32 + rr * std::sin(t)), STEEL_DD);
            float u = t - kPi / 8;
            rivet(c, int(std::lround(32 + 23 * std::cos(u))), int(std::lround(32 + 23 * std::sin(u))));
        }
        for (int a = 0; a < 10; ++a) {
            float t = (200 + a * 5) * kPi / 180;
            c.rect(int(32 + 25 * std::cos(t)), int(32 + 25 * std::sin(t)), 2, 1, STEEL_L);
        }
        c.ring(32, 32, 20, 20, 2, STEEL_DD);
        c.ring(32, 32, 17, 17, 1, STEEL);
        core(c, 32, 32, 13 - p, p);
        c.outline();
        b2.addCentered(p ? "center_2" : "center_1", c);
    }
    {
        Canvas c(64, 64);
        shaded(
            c, kSteel, [&](Canvas& m) { m.disc(32, 34, 26, 1); }, 2);
        scorch(c, 21);
        c.disc(32, 34, 12, INK);
        c.disc(32, 36, 7, PLUM);
        c.rect(29, 37, 5, 2, RED_D);  // the last embers of the core
        c.line(20, 44, 28, 40, INK);
        c.line(44, 22, 38, 30, INK);
        c.poly({{10, 10}, {26, 18}, {14, 26}}, T);
        c.outline();
        b2.addCentered("deathGO", c);
    }
    for (int s = 0; s < 4; ++s) {
        // The ring gun points left; 1 and 2 fire, 3 is the wreck.
        Canvas c = hubGun(s, 36, 24, 24, 12, 9, 5, 14, 4, kSteel, 5);
        static const char* names[4] = {"gun_idle", "gun_fire_0", "gun_fire_1", "gun_wreck"};
        b2.add(names[s], c, 24, 12);
    }

    // Boss 3: the fortress with a gate and four turrets.
    Sheet& b3 = set.sheet("Images/Games/Enemies/boss_3");
    for (int w = 0; w < 2; ++w) {
        Canvas c(144, 112);
        plate(c, 0, 24, 144, 88);
        plate(c, 12, 8, 120, 20);
        for (int x = 12; x < 132; x += 16) {
            c.rect(x, 2, 10, 8, STEEL_D);
            c.hline(x, x + 8, 2, STEEL);
            c.vline(x + 9, 3, 9, STEEL_DD);
        }
        // Wall courses with staggered joints, lighter blocks here and there.
        for (int y = 36; y < 104; y += 12) {
            seamH(c, 2, 141, y);
            for (int x = 8 + (y / 12 % 2) * 12; x < 140; x += 24) seamV(c, x, y + 1, y + 11);
        }
        c.rect(3, 27, 30, 1, STEEL_L);  // sheen along the lit top edge
        stripes(c, 0, 104, 144, 6);
        // Pipes down the flanks.
        for (int x : {36, 104}) {
            shaded(c, kTread, [&](Canvas& m) { m.rect(x, 30, 4, 72, 1); });
            for (int y = 40; y < 100; y += 16) c.rect(x - 1, y, 6, 2, STEEL_D);
        }
        c.rect(50, 58, 44, 50, INK);  // gate opening
        c.rect(52, 60, 40, 48, PLUM);
        c.rect(54, 100, 36, 4, RED_D);  // glow from inside the gate
        // The red eye over the gate and the lamp windows.
        c.rect(62, 32, 20, 20, STEEL_DD);
        core(c, 72, 42, 6, w ? 0 : 1);
        if (w) c.disc(72, 42, 6, INK);
        for (int x : {20, 116}) {
            c.rect(x, 44, 8, 12, RED_D);
            slit(c, x + 2, 46, 4, 6, !w);
        }
        grille(c, 12, 70, 20, 12);
        grille(c, 112, 70, 20, 12);
        if (w) {
            scorch(c, 31);
            c.poly({{0, 24}, {30, 24}, {0, 60}}, T);
        }
        c.outline();
        b3.add(w ? "body_wreck" : "body", c, 72, 112);
    }
    {
        Canvas c(40, 48);
        plate(c, 0, 0, 40, 48, ramp::steel);
        for (int y = 4; y < 46; y += 6) {
            c.hline(3, 36, y, STEEL_D);
            c.hline(3, 36, y + 1, STEEL_L);
        }
        c.vline(19, 3, 45, STEEL_D);
        for (int y = 8; y < 44; y += 12) {
            rivet(c, 4, y);
            rivet(c, 34, y);
        }
        stripes(c, 0, 0, 40, 3);
        c.outline();
        b3.add("door", c, 20, 48);
    }
    {
        Canvas c(28, 20);
        shaded(
            c, kSteel,
            [&](Canvas& m) {
                m.rect(2, 8, 24, 12, 1);
                m.disc(14, 9, 9, 1);
            },
            2);
        c.rect(8, 4, 3, 1, STEEL_L);
        seamH(c, 3, 24, 14);
        for (int x = 5; x < 24; x += 6) rivet(c, x, 16);
        c.rect(12, 6, 4, 3, RED_D);
        c.rect(13, 6, 2, 2, RED);
        c.outline();
        b3.add("turret_base", c, 14, 10);
    }
    for (int s = 0; s < 4; ++s) {
        // The turret barrel points left (its rotation plus 180 is the firing direction).
        Canvas c = hubGun(s, 40, 20, 28, 10, 6, 6, 20, 4, ramp::steel, 9);
        static const char* names[4] = {"barrel_idle", "barrel_fire_0", "barrel_fire_1", "barrel_wreck"};
        b3.add(names[s], c, 28, 10);
    }
}

}  // namespace art

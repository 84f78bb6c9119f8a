// Foot soldiers, riflemen, hazards, the bridge and the three tanks.
#include "tools/artgen/Figure.h"
#include "tools/artgen/Sheet.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// An armour plate: shaded, with a panel seam and rivets.
void plate(Canvas& c, int x, int y, int w, int h, const Ramp& r) {
    shaded(
        c, r, [&](Canvas& m) { m.rect(x, y, w, h, 1); }, 2);
    for (int i = x + 2; i < x + w - 2; i += 5) c.set(i, y + 1, r.light == STEEL_L ? uint8_t(WHITE) : r.light);
}

// Adds a sprite cut to a fixed frame box (x0, y0, w, h in canvas pixels) instead of trimming it:
// the game's templates were laid out on these rectangles and pivots, so redrawn art keeps them.
void addIn(Sheet& s, const std::string& name, const Canvas& img, int pivotX, int pivotY, int x0, int y0, int w, int h) {
    s.add(name, img.crop(x0, y0, w, h), pivotX - x0, pivotY - y0, false);
}

// A limp soldier posed by its joints, for the death frames: every part is a shaded capsule, so
// tilted poses stay clean (a rotated standing sprite breaks up into stray pixels).
struct Rag {
    Pt head, neck, hip;
    Pt kneeF, footF, kneeB, footB;
    Pt elbowF, handF, elbowB, handB;
};

void drawRag(Canvas& c, const Rag& g) {
    const Look look = soldierLook();
    auto part = [&](const Ramp& r, Pt a, Pt b, float rad) {
        shaded(c, r, [&](Canvas& m) { m.capsule(a, b, rad, 1); });
    };
    auto legOf = [&](Pt knee, Pt foot, bool back) {
        Ramp tr = back ? darker(look.trousers) : look.trousers, bt = back ? darker(look.boots) : look.boots;
        part(tr, g.hip, knee, 1.6f);
        Pt shin{knee.x + (foot.x - knee.x) * 0.6f, knee.y + (foot.y - knee.y) * 0.6f};
        part(tr, knee, shin, 1.3f);
        part(bt, shin, foot, 1.3f);
    };
    auto armOf = [&](Pt elbow, Pt hand, bool back) {
        Ramp sl = back ? darker(look.sleeve) : look.sleeve, sk = back ? darker(look.skin) : look.skin;
        part(sl, g.neck, elbow, 1.1f);
        part(sk, elbow, hand, 0.9f);
    };
    armOf(g.elbowB, g.handB, true);
    legOf(g.kneeB, g.footB, true);
    part(look.torso, g.neck, g.hip, 2.6f);
    c.set(int(g.hip.x), int(g.hip.y), BROWN_D);  // belt
    legOf(g.kneeF, g.footF, false);
    // Head: a skin ball with the helmet's dome on the side away from the neck.
    float dx = g.head.x - g.neck.x, dy = g.head.y - g.neck.y, d = std::max(0.1f, std::sqrt(dx * dx + dy * dy));
    dx /= d;
    dy /= d;
    shaded(c, look.skin, [&](Canvas& m) { m.disc(g.head.x, g.head.y, 2.6f, 1); });
    shaded(c, ramp::helmet, [&](Canvas& m) {
        for (int y = int(g.head.y) - 5; y <= int(g.head.y) + 5; ++y)
            for (int x = int(g.head.x) - 5; x <= int(g.head.x) + 5; ++x) {
                float px = x + 0.5f - g.head.x, py = y + 0.5f - g.head.y;
                if (px * px + py * py <= 3.3f * 3.3f && px * dx + py * dy > -0.3f) m.set(x, y, 1);
            }
    });
    armOf(g.elbowF, g.handF, false);
}

Canvas ragCanvas(int w, int h, const Rag& g) {
    Canvas c(w, h);
    drawRag(c, g);
    c.outline();
    return c;
}

Canvas soldier(const LowerPose& legs, const UpperPose& up, int kneel = 0) {
    Canvas c(48, 48);
    LowerPose l = legs;
    l.kneel = kneel;
    const Look look = soldierLook();
    drawLower(c, 22, 44, look, l);
    drawUpper(c, 22, 28 + kneel, look, up);
    c.outline();
    return c;
}

// Hit, thrown back, on the ground: the common death of a soldier (pivot at the feet). Drawn facing
// right; the thrower's copy is mirrored. Frame boxes stay those the templates were made with.
void deathFrames(Sheet& s, const std::string& prefix, const Canvas& hit, bool faceLeft) {
    const int px = faceLeft ? 48 - 22 : 22;
    s.add(prefix + "_0", faceLeft ? hit.flippedX() : hit, px, 44);
    // Knocked off his feet: arched back in the air, arms flung over the head, a leg kicking up.
    Rag air{{5.0f, 17.0f},  {8.5f, 22.0f},  {14.0f, 31.0f}, {18.0f, 36.0f}, {20.5f, 42.0f}, {19.5f, 29.5f},
            {22.0f, 33.5f}, {13.0f, 18.0f}, {16.5f, 14.5f}, {12.0f, 21.0f}, {16.0f, 19.5f}};
    Canvas tilt = ragCanvas(48, 48, air);
    addIn(s, prefix + "_1", faceLeft ? tilt.flippedX() : tilt, px, 44, faceLeft ? 23 : 0, 9, 25, 35);
    // Flat on his back, one knee still raised, an arm thrown out past the head.
    Rag down{{4.5f, 39.5f},  {8.0f, 40.0f},  {14.0f, 40.5f}, {16.5f, 36.5f}, {19.5f, 41.0f}, {17.5f, 41.0f},
             {20.0f, 41.5f}, {11.0f, 37.0f}, {14.0f, 37.5f}, {5.0f, 42.0f},  {1.5f, 41.5f}};
    Canvas flat = ragCanvas(48, 48, down);
    addIn(s, prefix + "_2", faceLeft ? flat.flippedX() : flat, px, 44, faceLeft ? 26 : 0, 33, 22, 11);
}

// Tank armour: dark steel, lit from the upper left; tracks one step darker still.
const Ramp kArmour = ramp::darkSteel;
const Ramp kTrack{STEEL_D, STEEL_DD, INK};

// A rivet: a lit head with its shadow below right.
void rivet(Canvas& c, int x, int y) {
    c.set(x, y, STEEL);
    c.set(x + 1, y + 1, STEEL_DD);
}

// An inner seam one shade darker than the fill, drawn only over armour.
void seam(Canvas& c, int x0, int x1, int y) {
    for (int x = x0; x <= x1; ++x)
        if (c.at(x, y) == STEEL_D || c.at(x, y) == STEEL) c.set(x, y, STEEL_DD);
}

// A glowing red slit: dark red rim, red body, a hot streak along the top. level 0..2 dims it.
void glow(Canvas& c, int x, int y, int w, int h, int level = 2) {
    c.rect(x, y, w, h, RED_D);
    if (level >= 1 && w > 2 && h > 1)
        c.rect(x + 1, y, w - 2, h - 1, RED);
    else if (level >= 1)
        c.rect(x, y, w, 1, RED);
    if (level >= 2) c.hline(x + 1, x + std::max(1, w / 2), y, PINK);
}

// A track run with road wheels: belt links along the top and bottom, shaded wheels with hubs.
void track(Canvas& c, int x0, int y0, int w, int h, int wheels) {
    shaded(
        c, kTrack,
        [&](Canvas& m) {
            m.rect(x0 + 1, y0, w - 2, h, 1);
            m.rect(x0, y0 + 1, w, h - 2, 1);
        },
        1);
    for (int x = x0 + 2; x < x0 + w - 2; x += 3) {
        c.set(x, y0, STEEL_DD);
        c.set(x, y0 + h - 1, INK);
    }
    float r = (h - 3) / 2.0f, cy = y0 + h / 2.0f;
    for (int i = 0; i < wheels; ++i) {
        float cx = x0 + r + 2 + i * (w - 2 * r - 4) / float(wheels - 1);
        shaded(c, kArmour, [&](Canvas& m) { m.disc(cx, cy, r, 1); });
        c.rect(int(cx) - 1, int(cy) - 1, 2, 2, STEEL_DD);  // hub
    }
}

Canvas hatch(int f) {
    // Tank_1's hatch lid: unlatched (lifted a pixel), then slid back off the opening in even steps.
    Canvas c(48, 32);
    int shift = int(std::lround(f * 14 / 9.0));
    int lift = f > 0 ? 1 : 0;
    int x = 17 - shift, y = 6 - lift;
    plate(c, x, y, 14, 4, ramp::steel);
    c.hline(x + 2, x + 11, y + 2, STEEL_D);
    rivet(c, x + 1, y + 1);
    rivet(c, x + 11, y + 1);
    c.rect(x + 5, y - 1, 4, 1, STEEL_D);  // handle
    c.outline();
    return c;
}

Canvas gunBall(int rise, int variant, int recoil = 0) {
    // A ball mount with a barrel pointing left; rise > 0 sinks it under the hatch line.
    // variant 1: short barrel; 2: long barrel; 3: twin short barrels.
    Canvas c(36, 24);
    const int cx = 20, cy = 12;
    int len = variant == 2 ? 18 : 14;
    int bx = cx - len + recoil;
    if (variant == 3) {
        shaded(c, ramp::steel, [&](Canvas& m) {
            m.rect(bx, cy - 3, len, 2, 1);
            m.rect(bx, cy + 1, len, 2, 1);
        });
        c.rect(bx - 1, cy - 4, 3, 3, STEEL_D);
        c.rect(bx - 1, cy + 1, 3, 3, STEEL_D);
    } else {
        shaded(c, ramp::steel, [&](Canvas& m) { m.rect(bx, cy - 1, len, 3, 1); });
        c.rect(bx - 1, cy - 2, 3, 5, STEEL_D);  // muzzle brake
        c.vline(bx, cy - 2, cy + 2, STEEL_DD);
        c.hline(bx + 4, bx + 5, cy - 1, STEEL_D);  // barrel band
        c.hline(bx + 4, bx + 5, cy + 1, STEEL_DD);
    }
    shaded(
        c, kArmour, [&](Canvas& m) { m.disc(cx, cy, 5.5f, 1); }, 2);
    c.rect(cx - 3, cy - 3, 2, 1, STEEL_L);  // sheen on the lit side
    c.ring(cx, cy, 5.5f, 5.5f, 1, STEEL_DD);
    c.rect(cx - 1, cy - 4, 3, 1, STEEL);
    glow(c, cx + 1, cy - 2, 3, 2);  // the sensor eye
    c.outline();
    if (rise > 0) {
        Canvas o(36, 24);
        o.blit(c, 0, rise);
        for (int y = cy + 6; y < 24; ++y) o.hline(0, 35, y, T);
        return o;
    }
    return c;
}
}  // namespace

void addEnemies(ArtSet& set) {
    // Runner: faces right at scale +1, rifle level.
    Sheet& run = set.sheet("Images/Games/Enemies/runner");
    for (int f = 0; f < 8; ++f) {
        UpperPose up;
        up.band = f;
        up.lean = 1;
        run.add("run_" + std::to_string(f), soldier(runPose(f), up), 22, 44);
    }
    {
        LowerPose tuck;
        tuck.front = {60, 110};
        tuck.back = {20, 80};
        run.add("jump_0", soldier(tuck, UpperPose{}), 22, 44);
        tuck.front = {40, 70};
        tuck.back = {-10, 40};
        run.add("jump_1", soldier(tuck, UpperPose{}), 22, 44);
    }
    for (int f = 0; f < 3; ++f) {
        UpperPose up;
        up.recoil = f == 1 ? 1 : 0;
        run.add("fire_" + std::to_string(f), soldier(standPose(), up), 22, 44);
    }
    {
        UpperPose hit;
        hit.armsUp = true;
        hit.gun = false;
        deathFrames(run, "death", soldier(standPose(), hit), false);
    }

    // Prone rifleman: looks left at scale +1.
    Sheet& lie = set.sheet("Images/Games/Enemies/lie");
    auto prone = [](int recoil) {
        Canvas c(52, 24);
        drawProne(c, 20, 22, soldierLook(), recoil, true, true);
        c.outline();
        return c.flippedX();
    };
    lie.add("aim_0", prone(0), 26, 22);
    lie.add("aim_1", prone(0), 26, 22);
    for (int f = 0; f < 3; ++f) lie.add("fire_" + std::to_string(f), prone(f == 1 ? 1 : 0), 26, 22);
    {
        Canvas p = prone(0);
        Canvas d0(52, 24);
        d0.blit(p, 0, -3);
        lie.add("death_0", d0, 26, 22);
        // The shot rears him up off the ground: chest lifted, head thrown back, the rifle gone.
        Rag rear{{32.5f, 8.5f}, {28.5f, 13.0f}, {20.0f, 18.5f}, {12.0f, 20.0f}, {4.5f, 20.0f}, {12.5f, 17.5f},
                 {5.5f, 17.0f}, {33.0f, 15.0f}, {37.5f, 12.5f}, {31.5f, 11.0f}, {35.0f, 6.5f}};
        addIn(lie, "death_1", ragCanvas(52, 24, rear).flippedX(), 26, 22, 7, 5, 43, 19);
        Canvas d2(52, 24);
        d2.blit(p.crop(0, 0, 52, 24), 0, 1);
        for (int y = 21; y < 24; ++y) d2.hline(0, 51, y, T);
        lie.add("death_2", d2, 26, 22);
    }

    // Water rifleman: the torso rises out of the water, throws, ducks. Looks left.
    Sheet& sea = set.sheet("Images/Games/Enemies/sea");
    auto torso = [](int sink, float throwAngle) {
        Canvas c(48, 40);
        UpperPose up;
        up.gun = false;
        up.throwArm = throwAngle;
        drawUpper(c, 22, 30 + sink, soldierLook(), up);
        for (int y = 31; y < 40; ++y) c.hline(0, 47, y, T);
        c.outline();
        for (int y = 31; y < 40; ++y) c.hline(0, 47, y, T);
        return c.flippedX();
    };
    const int rise[4] = {16, 11, 6, 0};
    for (int f = 0; f < 4; ++f) sea.add("rise_" + std::to_string(f), torso(rise[f], 250), 25, 31);
    const float throwA[3] = {200, 120, 20};
    for (int f = 0; f < 3; ++f) sea.add("throw_" + std::to_string(f), torso(0, throwA[f]), 25, 31);
    for (int f = 0; f < 3; ++f)
        sea.add("duck_" + std::to_string(f), torso(rise[f + 1 > 3 ? 3 : 2 - f + 1], 250), 25, 31);
    {
        Canvas c = torso(0, -1);
        UpperPose hit;
        hit.armsUp = true;
        hit.gun = false;
        Canvas d(48, 40);
        drawUpper(d, 22, 30, soldierLook(), hit);
        for (int y = 31; y < 40; ++y) d.hline(0, 47, y, T);
        d.outline();
        sea.add("death_0", d.flippedX(), 25, 31);
        sea.add("death_1", torso(8, -1), 25, 31);
        (void)c;
    }
    for (int f = 0; f < 3; ++f) {
        Canvas c(36, 12);
        c.ellipse(18, 6, 14 - f, 3.5f, BLUE_L);
        c.ellipse(18, 5.5f, 12 - f, 2.5f, CYAN);
        c.ellipse(18, 5.5f, 7, 1.5f, SEA_D);
        for (int i = 0; i < 3; ++i) c.rect(6 + ((i * 9 + f * 3) % 24), 4 + (i % 2) * 3, 2, 1, WHITE);
        c.outline();
        sea.addCentered("ring_" + std::to_string(f), c);
    }

    // Wall turret: five looks (right, up-right, up, down-right, down), each with a firing frame, and
    // closed. It looks right at scale +1 and is mirrored to face a hero on its left.
    Sheet& spin = set.sheet("Images/Games/Enemies/spinner");
    auto turret = [](float angle, bool fire, bool closed) {
        Canvas c(40, 40);
        const float cx = 20, cy = 20;
        plate(c, 6, 6, 28, 28, ramp::darkSteel);
        shaded(
            c, ramp::steel, [&](Canvas& m) { m.disc(cx, cy, 10, 1); }, 2);
        if (closed) {
            c.hline(11, 29, 20, STEEL_D);
            c.vline(20, 11, 29, STEEL_D);
            c.outline();
            return c;
        }
        shaded(c, ramp::darkSteel, [&](Canvas& m) { m.disc(cx, cy, 6, 1); });
        float a = angle * 3.14159265f / 180, dx = std::cos(a), dy = -std::sin(a);
        Canvas b(40, 40);
        b.capsule({cx, cy}, {cx + dx * 16, cy + dy * 16}, 1.8f, 1);
        b.shade(ramp::steel);
        c.blit(b, 0, 0);
        c.rect(int(cx) - 1, int(cy) - 1, 2, 2, RED);
        if (fire) {
            c.disc(cx + dx * 18.5f, cy + dy * 18.5f, 2.5f, YELLOW);
            c.disc(cx + dx * 18.5f, cy + dy * 18.5f, 1.2f, WHITE);
        }
        c.outline();
        return c;
    };
    const float looks[5] = {0, 45, 90, 315, 270};
    for (int i = 0; i < 5; ++i) spin.addCentered("look_" + std::to_string(i), turret(looks[i], false, false));
    for (int i = 0; i < 5; ++i) spin.addCentered("fire_" + std::to_string(i), turret(looks[i], true, false));
    spin.addCentered("closed", turret(0, false, true));

    // Bomb thrower: kneels and lobs; looks left at scale +1.
    Sheet& bomb = set.sheet("Images/Games/Enemies/bomb");
    auto thrower = [](float arm) {
        LowerPose k;
        // Front shin planted, the back knee on the ground with the foot tucked behind.
        k.front = {65, 105};
        k.back = {-10, 80};
        UpperPose up;
        up.gun = false;
        up.throwArm = arm;
        return soldier(k, up, 5).flippedX();
    };
    addIn(bomb, "idle_0", thrower(250), 26, 44, 17, 10, 20, 35);
    const float arms[3] = {200, 110, 30};
    for (int f = 0; f < 3; ++f)
        addIn(bomb, "throw_" + std::to_string(f), thrower(arms[f]), 26, 44, f == 2 ? 13 : 17, 10, f == 2 ? 24 : 20, 35);
    {
        UpperPose hit;
        hit.armsUp = true;
        hit.gun = false;
        deathFrames(bomb, "death", soldier(standPose(), hit), true);
    }

    Sheet& hole = set.sheet("Images/Games/Enemies/bomb_hole");
    for (int f = 0; f < 2; ++f) {
        Canvas c(32, 14);
        shaded(
            c, ramp::stone, [&](Canvas& m) { m.ellipse(16, 9, 14, 5, 1); }, 2);
        c.ellipse(16, 8.5f, 10, 3, INK);
        c.ellipse(16, 9, 8, 2, f ? ORANGE : PLUM);
        if (f) c.ellipse(16, 9, 4, 1, YELLOW);
        c.outline();
        hole.add("hole_" + std::to_string(f), c, 16, 14);
    }

    Sheet& stone = set.sheet("Images/Games/Enemies/stone");
    for (int f = 0; f < 4; ++f) {
        // The boulder rolls: its cracks and patches turn an eighth of a turn a frame (lit side
        // fixed), so four frames looped read as a roll in a flat drawing.
        Canvas c(30, 30);
        shaded(
            c, ramp::stone, [&](Canvas& m) { m.disc(15, 15, 12, 1); }, 3);
        const float a = -float(f) * 0.785398f;
        auto turn = [&](float x, float y) {
            float dx = x - 15, dy = y - 15;
            return Pt{15 + dx * std::cos(a) - dy * std::sin(a), 15 + dx * std::sin(a) + dy * std::cos(a)};
        };
        c.lineF(turn(7, 11), turn(14, 14), STEEL_D);
        c.lineF(turn(14, 14), turn(21, 11), STEEL_D);
        c.lineF(turn(14, 14), turn(16, 22), STEEL_D);
        Pt lit = turn(10, 8), moss = turn(19, 20), chip = turn(22, 16);
        c.rect(int(lit.x), int(lit.y), 3, 2, STEEL);
        c.rect(int(moss.x), int(moss.y), 3, 2, MOSS);
        c.rect(int(chip.x), int(chip.y), 2, 2, STEEL_DD);
        c.outline();
        stone.addCentered("stone_" + std::to_string(f), c);
    }

    // The stone hole: a dark cave mouth in a rock outcrop, drawn behind the stones it releases,
    // so the player sees where they will come from.
    Sheet& cave = set.sheet("Images/Games/Enemies/stone_hole");
    {
        Canvas c(44, 40);
        shaded(
            c, ramp::stone,
            [&](Canvas& m) {
                m.poly({{2, 38}, {4, 16}, {12, 5}, {24, 2}, {35, 6}, {42, 18}, {42, 38}}, 1);
            },
            2);
        c.ellipse(22, 24, 14, 13, INK);
        c.ellipse(22, 26, 11, 10, BLACK);
        c.line(8, 14, 13, 19, STEEL_D);
        c.line(35, 11, 31, 17, STEEL_D);
        c.hline(6, 38, 37, MOSS);
        c.rect(5, 30, 3, 2, MOSS);
        c.rect(36, 28, 3, 2, MOSS);
        c.outline();
        cave.addCentered("cave", c);
    }

    Sheet& flame = set.sheet("Images/Games/Enemies/flame");
    for (int f = 0; f < 4; ++f) {
        // A jet of fire rising from its nozzle; tongues flicker frame to frame.
        Canvas c(24, 48);
        Rng r(uint32_t(40 + f));
        for (int i = 0; i < 6; ++i) {
            float y = 38 - i * 6.0f, rad = 6.5f - i * 0.8f;
            float x = 12 + r.range(-2, 3);
            shaded(
                c, ramp::fire, [&](Canvas& m) { m.disc(x, y, rad, 1); }, 2);
        }
        c.ellipse(12, 38, 3.5f, 6, YELLOW);
        c.ellipse(12, 40, 2, 4, WHITE);
        shaded(c, ramp::darkSteel, [&](Canvas& m) { m.rect(6, 42, 12, 6, 1); });
        c.outline();
        flame.add("flame_" + std::to_string(f), c, 12, 48);
    }

    Sheet& rock = set.sheet("Images/Games/Enemies/flying_rock");
    for (int f = 0; f < 2; ++f) {
        // A floating slab: flat mossy top to stand on, a craggy underside, a faint glow below.
        Canvas c(52, 24);
        shaded(
            c, ramp::stone,
            [&](Canvas& m) {
                m.poly({{2, 4}, {50, 4}, {46, 12}, {36, 18}, {26, 21}, {16, 17}, {6, 11}}, 1);
            },
            2);
        c.hline(2, 49, 4, GREEN);
        c.hline(3, 48, 5, TEAL);
        for (int x = 6; x < 46; x += 7) c.set(x + f, 6, MOSS);
        c.line(14, 9, 20, 14, STEEL_D);
        c.line(32, 8, 28, 15, STEEL_D);
        c.outline();
        rock.add("rock_" + std::to_string(f), c, 26, 4);
    }

    Sheet& gate = set.sheet("Images/Games/Enemies/runner_gate");
    for (int f = 0; f < 5; ++f) {
        // A bunker door: its shutter rolls up in four steps (0 shut, 4 open).
        Canvas c(36, 48);
        plate(c, 1, 1, 34, 46, Ramp{STEEL, STEEL_D, STEEL_DD});
        c.rect(6, 10, 24, 37, INK);
        int up = f * 9;
        for (int y = 10; y < 47 - up; y += 1) {
            bool seam = (y - 10) % 4 == 3;
            c.hline(6, 29, y, seam ? STEEL_D : (((y - 10) % 4 == 0) ? STEEL_L : STEEL));
        }
        for (int x = 2; x < 34; x += 6) {
            c.line(x, 3, x + 3, 6, YELLOW);
            c.line(x + 3, 3, x + 6, 6, INK);
        }
        c.outline();
        gate.add("gate_" + std::to_string(f), c, 18, 48);
    }

    // The river bridge: 16 px planks on rope rails; 7 and 1 are the stumps left after it blows.
    Sheet& bridge = set.sheet("Images/Games/Level_1/bridge");
    auto piece = [](int kind) {
        // kind: 0 left end, 1 right stump, 2 middle, 3 middle worn, 4 right end, 5 middle post, 6 middle b, 7 left stump
        Canvas c(16, 24);
        int x0 = 0, x1 = 15;
        if (kind == 1) x0 = 8;
        if (kind == 7) x1 = 7;
        for (int x = x0; x <= x1; x += 4) {
            int w = std::min(3, x1 - x + 1);
            shaded(c, ramp::wood, [&](Canvas& m) { m.rect(x, 12, w, 5, 1); });
        }
        c.hline(x0, x1, 11, BROWN_D);
        // Rails: rope along the top with posts.
        bool postL = kind == 0 || kind == 5 || kind == 1, postR = kind == 4 || kind == 7;
        if (postL) shaded(c, ramp::wood, [&](Canvas& m) { m.rect(kind == 1 ? 13 : 0, 2, 3, 20, 1); });
        if (postR) shaded(c, ramp::wood, [&](Canvas& m) { m.rect(kind == 7 ? 0 : 13, 2, 3, 20, 1); });
        for (int x = x0; x <= x1; ++x) c.set(x, 4 + ((x % 16) > 7 ? 1 : 0), TAN);
        if (kind == 1 || kind == 7) {
            // Splintered ends.
            int e = kind == 1 ? x0 : x1;
            c.set(e, 12, T);
            c.set(e, 16, T);
            c.set(kind == 1 ? e - 1 : e + 1, 14, BROWN);
            c.rect(kind == 1 ? e : e - 1, 13, 2, 1, PLUM);
        }
        if (kind == 3) {
            c.set(5, 13, PLUM);
            c.set(6, 14, PLUM);
        }
        if (kind == 6) c.set(10, 13, TAN);
        c.outline();
        return c;
    };
    for (int k = 0; k < 8; ++k) {
        static const char* names[8] = {"left_end",  "right_stump", "middle",   "middle_worn",
                                       "right_end", "middle_post", "middle_b", "left_stump"};
        bridge.add(names[k], piece(k), 0, 12, false);
    }

    // Tank_1: a low armoured bunker; hatch frames 2-11, the gun rising 12-15.
    Sheet& t1 = set.sheet("Images/Games/Enemies/tank_1");
    auto bunker = [](bool wreck) {
        Canvas c(48, 32);
        shaded(
            c, kArmour,
            [&](Canvas& m) {
                m.ellipse(24, 22, 22, 13, 1);
                m.rect(2, 22, 44, 10, 1);
            },
            2);
        seam(c, 5, 42, 17);
        seam(c, 3, 44, 23);
        for (int x = 9; x < 40; x += 6) rivet(c, x, 19);
        c.rect(10, 12, 4, 1, STEEL_L);  // sheen on the dome's lit shoulder
        c.rect(8, 13, 3, 1, STEEL);
        plate(c, 1, 26, 46, 6, kTrack);  // armoured skirt
        for (int x = 4; x < 44; x += 5) rivet(c, x, 28);
        c.rect(16, 9, 16, 4, STEEL_DD);  // hatch collar
        c.rect(17, 8, 14, 4, INK);       // the hatch opening
        // Vision slits glowing along the front (it looks left) and a vent grille at the back.
        glow(c, 6, 19, 5, 2);
        glow(c, 13, 14, 4, 2);
        for (int y = 15; y < 22; y += 2) c.hline(34, 40, y, STEEL_DD);
        if (wreck) {
            // Burnt one shade darker all over, so it keeps its three steps.
            c.replace(STEEL_D, STEEL_DD);
            c.replace(STEEL, STEEL_D);
            c.replace(STEEL_L, STEEL);
            c.replace(RED, INK);
            c.replace(PINK, INK);
            c.replace(RED_D, STEEL_DD);
            c.line(10, 16, 16, 24, INK);
            c.line(34, 14, 30, 22, INK);
            c.line(31, 22, 36, 25, INK);
            c.rect(18, 9, 12, 3, RED_D);  // embers in the hatch
            c.rect(20, 9, 6, 2, ORANGE);
            c.rect(21, 9, 3, 1, YELLOW);
        }
        c.outline();
        return c;
    };
    t1.add("hull", bunker(false), 24, 32);
    t1.add("hull_wreck", bunker(true), 24, 32);
    for (int f = 0; f < 10; ++f) t1.add("hatch_" + std::to_string(f), hatch(f), 24, 32, false);
    const int riseBy[4] = {9, 6, 3, 0};
    for (int f = 0; f < 4; ++f) t1.add("gun_rise_" + std::to_string(f), gunBall(riseBy[f], 1), 20, 12, false);

    // Tank_2: a tank whose front shutter opens for its gun (frames 0-6). Looks left.
    Sheet& t2 = set.sheet("Images/Games/Enemies/tank_2");
    for (int f = 0; f < 7; ++f) {
        Canvas c(56, 36);
        track(c, 2, 26, 52, 8, 6);
        shaded(
            c, kArmour,
            [&](Canvas& m) {
                m.poly({{4, 26}, {10, 14}, {50, 14}, {54, 26}}, 1);
            },
            2);
        shaded(
            c, kArmour,
            [&](Canvas& m) {
                m.rect(18, 6, 26, 9, 1);
                m.rect(16, 9, 2, 5, 1);
            },
            2);
        seam(c, 20, 50, 19);
        seam(c, 6, 52, 23);
        for (int x = 22; x < 50; x += 6) rivet(c, x, 16);
        for (int x = 24; x < 42; x += 5) rivet(c, x, 8);
        c.rect(20, 7, 6, 1, STEEL_L);
        c.rect(30, 6, 8, 2, STEEL_DD);  // cupola
        c.rect(31, 6, 3, 1, STEEL);
        glow(c, 19, 10, 5, 2);                                          // vision slit
        for (int y = 16; y < 22; y += 2) c.hline(42, 48, y, STEEL_DD);  // engine grille
        glow(c, 44, 21, 4, 2, 1);                                       // exhaust glow
        // The gun port: a dark chamber with a red glow behind the sliding shutter.
        c.rect(7, 15, 12, 10, STEEL_DD);
        c.rect(8, 16, 10, 8, INK);
        c.disc(13, 20, 2.5f, RED_D);
        c.rect(12, 19, 2, 2, RED);
        int open = int(std::lround(f * 8 / 6.0));
        if (open < 8) {
            shaded(c, ramp::steel, [&](Canvas& m) { m.rect(8, 16 + open, 10, 8 - open, 1); });
            for (int y = 18 + open; y < 23; y += 2) c.hline(9, 16, y, STEEL_D);  // shutter slats
        }
        c.outline();
        t2.add("hull_" + std::to_string(f), c, 28, 36);
    }

    // Tank_3: a heavy tank whose armoured visor opens in twelve steps, its eye waking as it does.
    Sheet& t3 = set.sheet("Images/Games/Enemies/tank_3");
    for (int f = 0; f < 12; ++f) {
        Canvas c(72, 48);
        track(c, 2, 37, 68, 9, 7);
        shaded(
            c, kArmour,
            [&](Canvas& m) {
                m.poly({{4, 37}, {12, 18}, {66, 18}, {70, 37}}, 1);
            },
            2);
        shaded(
            c, kArmour,
            [&](Canvas& m) {
                m.rect(26, 6, 36, 13, 1);
                m.rect(22, 10, 4, 8, 1);
            },
            2);
        for (int x = 28; x < 66; x += 10)
            for (int y = 20; y < 35; ++y)
                if (c.at(x, y) == STEEL_D) c.set(x, y, STEEL_DD);
        seam(c, 14, 68, 27);
        seam(c, 27, 60, 13);
        for (int x = 30; x < 62; x += 5) {
            rivet(c, x, 21);
            rivet(c, x, 32);
        }
        for (int x = 30; x < 58; x += 6) rivet(c, x, 8);
        c.rect(28, 7, 8, 1, STEEL_L);
        c.rect(14, 20, 2, 1, STEEL_L);
        c.rect(44, 6, 10, 2, STEEL_DD);  // cupola
        c.rect(45, 6, 4, 1, STEEL);
        for (int y = 9; y < 17; y += 2) c.hline(56, 60, y, STEEL_DD);  // engine grille
        glow(c, 24, 12, 2, 4, 1);                                      // side lamp
        // The visor: a deep socket; the eye inside brightens as the halves part.
        c.rect(9, 19, 16, 14, STEEL_DD);
        c.rect(10, 20, 14, 12, INK);
        int level = f < 4 ? 0 : (f < 8 ? 1 : 2);
        c.disc(17, 26, 4, RED_D);
        if (level >= 1) c.disc(17, 26, 2.6f, RED);
        if (level >= 2) c.rect(15, 24, 3, 2, PINK);
        int open = int(std::lround(f * 6 / 11.0));
        if (open < 6) {
            shaded(c, ramp::steel, [&](Canvas& m) { m.rect(10, 20, 14, 6 - open, 1); });
            shaded(c, ramp::steel, [&](Canvas& m) { m.rect(10, 26 + open, 14, 6 - open, 1); });
            if (open < 5) {
                c.hline(11, 22, 25 - open, STEEL_DD);
                c.hline(11, 22, 26 + open, STEEL_L);
            }
        }
        glow(c, 54, 8, 4, 2, level);  // the crown lamp wakes with the eye
        c.outline();
        t3.add("hull_" + std::to_string(f), c, 36, 48);
    }

    // The tanks' guns point left (their rotation 0 fires left); frame 1 fires (recoil and flash),
    // frame 2 runs the barrel back out with a wisp of smoke.
    Sheet& guns = set.sheet("Images/Games/Enemies/tank_gun");
    for (int g = 1; g <= 3; ++g) {
        for (int f = 0; f < 3; ++f) {
            int len = g == 2 ? 18 : 14;
            Canvas c = gunBall(0, g, f == 1 ? 2 : (f == 2 ? 1 : 0));
            if (f == 1) {
                // Drawn a pixel to the right with the pivot following it (the ball stays put).
                Canvas r(36, 24);
                r.blit(c, 1, 0);
                c = r;
                float mx = float(20 - len - 1);
                c.disc(mx, 12.5f, 3, YELLOW);
                c.disc(mx + 0.5f, 12.5f, 1.5f, WHITE);
                c.rect(int(mx) - 4, 12, 2, 1, YELLOW);
                c.outline();
            }
            if (f == 2) {
                c.disc(float(20 - len - 2), 10, 2, GREY);
                c.rect(20 - len - 3, 9, 2, 1, STEEL);
            }
            guns.add("gun" + std::to_string(g) + "_" + std::to_string(f), c, f == 1 ? 21 : 20, 12, false);
        }
    }
    guns.add("tank1_wreck", bunker(true), 24, 32);
}

}  // namespace art

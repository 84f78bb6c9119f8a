// The hero: upper-body aiming poses, lower-body legs, muzzle flash and shield.
#include "tools/artgen/Figure.h"
#include "tools/artgen/Sheet.h"

#include <cmath>
#include <cstdio>

namespace art {

namespace {
constexpr int kW = 52, kH = 50;    // scratch canvas for one upper-body frame
constexpr int kWx = 22, kWy = 32;  // the waist inside it; the feet are 16 px lower

// Turns canvas pixels into units, 25 px to one, with y flipped to point up. The level aim's muzzle
// at (36, 24.5) becomes (0.56, 0.30).
std::string pointNote(const std::string& what, Pt p) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s: (%.2f, %.2f) units from the waist", what.c_str(), (p.x - kWx) / 25.0,
                  -(p.y - kWy) / 25.0);
    return buf;
}

// Returned without an outline so that the caller can trace the joined body once, with no line
// across the waist.
Canvas fullBody(const Look& look, const UpperPose& up) {
    Canvas c(kW, kH);
    drawLower(c, kWx, kWy + 16, look, standPose());
    drawUpper(c, kWx, kWy, look, up);
    return c;
}
}  // namespace

// The order of the add calls matters, because the review sheet near the end picks sprites by
// position. The sheet references are used after later set.sheet calls, so ArtSet must keep its
// sheets at fixed addresses.
void addHero(ArtSet& set) {
    const Look look = heroLook();
    Sheet& top = set.sheet("Images/Games/Hero/hero_top");

    struct Aim {
        const char* name;
        float angle;
    };
    const Aim aims[] = {{"normal", 0}, {"upcross", 30}, {"up", 90}, {"downcross", -30}};
    for (const Aim& a : aims) {
        for (int f = 0; f < 3; ++f) {
            Canvas c(kW, kH);
            UpperPose p;
            p.gunAngle = a.angle;
            // Frame 1 is the kick and frames 0 and 2 are at rest, so the muzzle note is taken from
            // frame 0.
            p.recoil = f == 1 ? 1 : 0;
            p.band = f;
            Pt m = drawUpper(c, kWx, kWy, look, p);
            c.outline();
            top.add(std::string(a.name) + "_" + std::to_string(f), c, kWx, kWy);
            if (f == 0) set.notes.push_back(pointNote(std::string("hero muzzle ") + a.name, m));
        }
    }
    for (int f = 0; f < 3; ++f) {
        Canvas c(kW, kH);
        // Frames 0 and 2 come out the same, as drawProne takes the headband phase from recoil too.
        Pt m = drawProne(c, kWx, kWy + 16, look, f == 1 ? 1 : 0, false, true);
        c.outline();
        top.add("low_" + std::to_string(f), c, kWx, kWy);
        if (f == 0) set.notes.push_back(pointNote("hero muzzle low", m));
    }
    for (int f = 0; f < 3; ++f) {
        // Ducked under: only the crown and the headband break the surface, with a bubble.
        Canvas c(kW, kH);
        int bob = f == 1 ? 1 : 0;
        drawHead(c, kWx - 2, kWy + 4 + bob, look, f);
        // Rows from 33 down are wiped before outlining, so the cut edge gets a line too; the
        // headband, at row 30 or 31 with the bob, survives. The bubble is added after the outline
        // and so has no ring.
        for (int y = kWy + 1; y < kH; ++y)
            for (int x = 0; x < kW; ++x) c.set(x, y, T);
        c.outline();
        if (f == 2) c.rect(kWx + 6, kWy - 4, 1, 1, ICE);
        if (f >= 1) c.rect(kWx + 5, kWy - 2, 2, 2, CYAN);
        top.add("seahide_" + std::to_string(f), c, kWx, kWy);
    }
    {
        Canvas ball(kW, kH);
        drawBall(ball, kWx, kWy, look);
        ball.outline();
        // Quarter turns of one drawing. Turning about a pixel's centre maps pixel centres onto
        // pixel centres, which keeps the shape intact.
        for (int f = 0; f < 4; ++f)
            top.add("jump_" + std::to_string(f), rotated(ball, -90.0f * f, kWx + 0.5f, kWy + 0.5f), kWx, kWy);
    }
    {
        UpperPose hit;
        hit.armsUp = true;
        hit.lean = -1;
        hit.gun = false;
        Canvas body = fullBody(look, hit);
        body.outline();
        top.add("death_0", body, kWx, kWy);
        // Thrown backwards, pivoting on the heels, then flat on the ground.
        Canvas tilt = rotated(body, 45, kWx - 2.0f, kWy + 16.0f);
        Canvas lifted(kW, kH);
        lifted.blit(tilt, 0, -4);
        top.add("death_1", lifted, kWx, kWy);
        UpperPose limp;
        limp.gun = false;
        Canvas flat = fullBody(look, limp);
        flat.outline();
        Canvas lying = rotated(flat, 90, kWx - 1.0f, kWy + 16.0f);
        Canvas down(kW, kH);
        // The last two frames share one turned body; lifting it by 5 here and by 4 below makes it
        // settle by one pixel.
        down.blit(lying, 0, -5);
        top.add("death_2", down, kWx, kWy);
        Canvas still(kW, kH);
        still.blit(lying, 0, -4);
        top.add("death_3", still, kWx, kWy);
    }
    {
        Canvas c(kW, kH);
        drawUpper(c, kWx, kWy, look, UpperPose{});
        c.outline();
        // c is outlined first, so its outline becomes part of both silhouettes, and each then gets
        // a second, coloured one.
        Canvas white = silhouette(c, WHITE);
        white.outline(ICE);
        top.add("reborn_0", white, kWx, kWy);
        Canvas ice = silhouette(c, ICE);
        ice.outline(CYAN);
        top.add("reborn_1", ice, kWx, kWy);
        top.add("reborn_2", c, kWx, kWy);
    }

    Sheet& bottom = set.sheet("Images/Games/Hero/hero_bottom");
    const int fx = 26, fy = 30;
    auto legs = [&](const LowerPose& p) {
        Canvas c(52, 32);
        drawLower(c, fx, fy, look, p);
        c.outline();
        return c;
    };
    bottom.add("idle_0", legs(standPose()), fx, fy);
    for (int f = 0; f < 8; ++f) bottom.add("run_" + std::to_string(f), legs(runPose(f)), fx, fy);
    for (int f = 0; f < 3; ++f) {
        // Waist-deep: the legs are under water; a ring of ripples circles the hips.
        Canvas c(52, 32);
        int hy = fy - 16;
        c.ellipse(fx + 0.5f, hy + 0.5f, 10, 2.5f, BLUE_L);
        c.ellipse(fx + 0.5f, hy - 0.5f, 9, 1.5f, CYAN);
        c.rect(fx - 3, hy - 2, 7, 3, T);
        // The flecks drift 2 px right per frame and wrap within 18 px: offsets 0, 5, 10, 15 in
        // frame 0 become 4, 9, 14, 1 in frame 2.
        for (int i = 0; i < 4; ++i) {
            int x = fx - 9 + ((i * 5 + f * 2) % 18);
            c.rect(x, hy - 1 + (i % 2), 2, 1, WHITE);
        }
        c.outline();
        // Outlining can run into the gap left for the hips, so its upper two rows are cleared
        // again, along with any fleck that fell there.
        c.rect(fx - 3, hy - 2, 7, 2, T);
        bottom.add("sea_" + std::to_string(f), c, fx, fy);
    }
    {
        Canvas c(52, 32);
        drawProne(c, fx, fy, look, 0, true, false);
        c.outline();
        bottom.add("low_0", c, fx, fy);
    }
    bottom.add("jump_0", Canvas(1, 1), 0, 1, false);  // the ball on the upper half shows the legs

    {
        // How the two halves stack in the game: the upper pivot on the waist, 16 px over the feet.
        Sheet& rev = set.sheet("Review/hero_stacked");
        rev.reviewOnly = true;
        auto stack = [&](const Sprite& up, const Sprite& lo) {
            Canvas c(64, 56);
            c.blit(lo.img, 32 - lo.pivotX, 50 - lo.pivotY);
            c.blit(up.img, 32 - up.pivotX, 34 - up.pivotY);
            return c;
        };
        // In this block T is the sprite list and hides the transparent colour. In the top sheet 0
        // to 11 are the aims, 12 to 14 low and 15 to 17 seahide; in the bottom one 0 is idle, 1 to
        // 8 run, 9 to 11 sea and 12 low.
        const auto& T = top.sprites;
        const auto& B = bottom.sprites;
        for (int i = 0; i < 12; i += 3) rev.add("s" + std::to_string(i), stack(T[size_t(i)], B[0]), 32, 50);
        for (int i = 0; i < 8; ++i) rev.add("r" + std::to_string(i), stack(T[size_t(i % 3)], B[size_t(1 + i)]), 32, 50);
        rev.add("low", stack(T[12], B[12]), 32, 50);
        rev.add("sea", stack(T[0], B[9]), 32, 50);
        rev.add("seahide", stack(T[15], B[10]), 32, 50);
    }

    Sheet& fx_ = set.sheet("Images/Games/Hero/hero_fx");
    for (int f = 0; f < 2; ++f) {
        // Muzzle flash pointing right from its left-middle pivot.
        Canvas c(16, 12);
        int len = f == 0 ? 11 : 7, half = f == 0 ? 4 : 3;
        c.poly(
            {{1, 6}, {float(len * 0.45f), float(6 - half)}, {float(len), 6.0f}, {float(len * 0.45f), float(6 + half)}},
            ORANGE);
        c.poly({{1, 6},
                {float(len * 0.4f), float(6 - half + 1.5f)},
                {float(len - 2), 6.0f},
                {float(len * 0.4f), float(6 + half - 1.5f)}},
               YELLOW);
        c.rect(1, 5, len / 2, 2, WHITE);
        if (f == 0) {
            c.set(4, 1, YELLOW);
            c.set(4, 11, YELLOW);
        }
        c.outline();
        fx_.add("flash_" + std::to_string(f), c, 1, 6);
    }
    for (int f = 0; f < 4; ++f) {
        Canvas c(40, 50);
        c.ring(20, 25, 16, 22, 1.2f, CYAN);
        for (int i = 0; i < 12; ++i) {
            float t = (i * 30.0f + f * 7.5f) * 3.14159265f / 180.0f;
            // Every third of the twelve points is lit. Per frame the lit set steps back 30 degrees
            // while the angle adds 7.5, a net 22.5; four frames make 90, the spacing of the lit
            // points, so the loop has no jump.
            if ((i + f) % 3 == 0) c.set(int(20 + 14.5f * std::cos(t)), int(25 + 20.5f * std::sin(t)), ICE);
        }
        c.hline(9, 13, 8 + (f % 2), WHITE);
        c.set(8, 10 + (f % 2), WHITE);
        c.set(7, 12 + (f % 2), WHITE);
        fx_.add("shield_" + std::to_string(f), c, 20, 25);
    }
}

}  // namespace art

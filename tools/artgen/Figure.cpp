/*
 * Computes a side-on soldier, facing right, from capsules, rectangles and polygons. A Look gives
 * colours and kit, an UpperPose or LowerPose gives angles, and sines and cosines turn those into
 * joint points on a canvas whose y grows downwards. Parts are painted far to near, far limbs in
 * darker ramps, so call order decides what covers what. The upper and lower halves share no state
 * and meet at the waist, 16 px above the feet. Outlining is left to the caller.
 */
#include "tools/artgen/Figure.h"

#include <cmath>

namespace art {

namespace {
constexpr float kDeg = 3.14159265f / 180.0f;

Pt add(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt mul(Pt a, float k) { return {a.x * k, a.y * k}; }

// Two-bone reach from shoulder s to hand h; the elbow bends down and back.
Pt elbowOf(Pt s, Pt h, float len) {
    float dx = h.x - s.x, dy = h.y - s.y, d = std::sqrt(dx * dx + dy * dy);
    Pt mid{(s.x + h.x) / 2, (s.y + h.y) / 2};
    // At full stretch the triangle is flat, and near zero distance the division by d would blow
    // up, so both fall back to the midpoint. A hand out of reach is still met, as arm() draws to h
    // regardless.
    if (d >= 2 * len || d < 0.01f) return mid;
    // Half the distance and one bone form a right triangle, which gives the elbow's offset from
    // the midpoint. With len 4.6 and a hand 6 px level in front, it is sqrt(21.16 - 9) = 3.49 px,
    // straight down.
    float k = std::sqrt(len * len - d * d / 4) / d;
    Pt p1{-dy * k, dx * k}, p2{dy * k, -dx * k};
    auto score = [](Pt p) { return p.y - p.x * 0.6f; };
    return add(mid, score(p1) > score(p2) ? p1 : p2);
}

void limb(Canvas& c, const Ramp& r, Pt a, Pt b, float rad) {
    shaded(c, r, [&](Canvas& m) { m.capsule(a, b, rad, 1); });
}

void arm(Canvas& c, const Look& look, Pt s, Pt h, bool back) {
    Pt e = elbowOf(s, h, 4.6f);
    Ramp sl = back ? darker(look.sleeve) : look.sleeve;
    Ramp sk = back ? darker(look.skin) : look.skin;
    limb(c, sl, s, e, 1.1f);
    limb(c, sk, e, h, 0.9f);
    shaded(c, sk, [&](Canvas& m) { m.rect(int(std::floor(h.x - 0.5f)), int(std::floor(h.y - 0.5f)), 2, 2, 1); });
}

// A rifle along angle a (degrees) from anchor A: stock, receiver, magazine, barrel.
Pt rifle(Canvas& c, Pt A, float a, const Ramp& g) {
    // d runs along the barrel and n across it towards the underside: at 0 degrees d is (1, 0) and
    // n is (0, 1), down on the canvas. The sine is negated because y grows downwards.
    Pt d{std::cos(a * kDeg), -std::sin(a * kDeg)}, n{-d.y, d.x};
    Canvas m(c.w(), c.h());
    // The barrel needs its own canvas: m is a mask that shade(g) turns into ramp colours, while
    // the thin barrel stays in the flat base colour.
    Canvas barrel(c.w(), c.h());
    for (int y = int(A.y) - 15; y <= int(A.y) + 15; ++y)
        for (int x = int(A.x) - 15; x <= int(A.x) + 15; ++x) {
            // Pixel centres are turned into gun coordinates, u along and v across, so the part
            // limits below hold at any angle.
            float rx = x + 0.5f - A.x, ry = y + 0.5f - A.y;
            float u = rx * d.x + ry * d.y, v = rx * n.x + ry * n.y;
            bool stock = u >= -5.5f && u < -1.5f && v >= -0.9f && v < 1.9f;
            bool body = u >= -1.5f && u < 5.5f && v >= -1.1f && v < 1.0f;
            bool mag = u >= 1.5f && u < 3.2f && v >= 0.9f && v < 3.3f;
            bool bar = u >= 5.5f && u < 11.6f && v >= -0.65f && v < 0.55f;
            if (stock || body || mag) m.set(x, y, 1);
            if (bar) barrel.set(x, y, g.base);
        }
    m.shade(g);
    c.blit(m, 0, 0);
    c.blit(barrel, 0, 0);
    return add(A, mul(d, 12));
}
}  // namespace

Look heroLook() { return Look{}; }

Look soldierLook() {
    Look l;
    l.torso = ramp::olive;
    l.sleeve = ramp::olive;
    l.trousers = ramp::khaki;
    l.helmet = true;
    l.strap = false;
    return l;
}

void drawHead(Canvas& c, int x, int y, const Look& look, int band) {
    // Skin block with a rounded chin and a nose on the facing side.
    shaded(c, look.skin, [&](Canvas& m) {
        m.rect(x + 1, y - 7, 5, 7, 1);
        m.set(x + 6, y - 4, 1);
        m.set(x + 5, y - 1, T);
    });
    c.set(x + 4, y - 4, INK);               // eye
    c.set(x + 4, y - 5, look.skin.shadow);  // brow
    c.set(x + 5, y - 2, look.skin.shadow);  // mouth
    if (look.helmet) {
        shaded(c, ramp::helmet, [&](Canvas& m) {
            m.rect(x + 1, y - 10, 4, 1, 1);
            m.rect(x, y - 9, 6, 2, 1);
            m.rect(x - 1, y - 7, 8, 1, 1);
            m.rect(x, y - 6, 2, 3, 1);
        });
        c.set(x + 2, y - 2, BROWN_D);  // chin strap
        c.set(x + 3, y - 1, BROWN_D);
        return;
    }
    shaded(c, ramp::hair, [&](Canvas& m) {
        m.rect(x + 1, y - 9, 5, 1, 1);
        m.rect(x, y - 8, 6, 2, 1);
        m.rect(x, y - 5, 2, 3, 1);
    });
    // Headband across the brow, knotted at the back; its tails stream behind.
    c.hline(x, x + 5, y - 6, RED);
    c.set(x, y - 6, RED_D);
    c.set(x - 1, y - 6, RED_D);
    static const int tails[3][4] = {{-2, -6, -3, -5}, {-2, -5, -3, -4}, {-2, -6, -3, -6}};
    // The double modulo brings a negative phase into 0..2 as well: -1 % 3 is -1, plus 3 is 2.
    const int* t = tails[((band % 3) + 3) % 3];
    c.set(x + t[0], y + t[1], RED);
    c.set(x + t[2], y + t[3], RED_D);
    c.set(x + t[2] - 1, y + t[3] + 1, RED_D);
}

Pt drawUpper(Canvas& c, int wx, int wy, const Look& look, const UpperPose& p) {
    const int L = p.lean - p.recoil;
    const float a = p.gunAngle;
    Pt sf{wx + 2.5f + L, wy - 10.5f}, sb{wx - 0.5f + L, wy - 10.5f};
    Pt d{std::cos(a * kDeg), -std::sin(a * kDeg)}, n{-d.y, d.x};
    // Steep aims move the gun 3 px forward so that it rises in front of the face. With no lean or
    // recoil the anchor is (wx + 2, wy - 7.5) at 0 degrees and (wx + 5, wy - 9.5) at 90.
    Pt A{wx + 2.0f + L + (a > 60 ? 3.0f : 0.0f), wy - 8.0f - 2.0f * std::sin(a * kDeg) + 0.5f};
    // The gun also kicks back along its own axis, on top of the shoulder shift in L: a level shot
    // with recoil 1 moves it 2 px in total.
    A = add(A, mul(d, -float(p.recoil)));
    Pt h1 = add(add(A, mul(d, 0.5f)), mul(n, 1.6f));
    Pt h2 = add(add(A, mul(d, 6.0f)), mul(n, 1.0f));
    Pt muzzle = add(A, mul(d, 12));

    if (p.armsUp) {
        h1 = {wx + 4.0f + L, wy - 21.0f};
        h2 = {wx - 2.0f + L, wy - 21.0f};
    } else if (p.throwArm >= 0) {
        float t = p.throwArm * kDeg;
        h1 = {sf.x + 8.0f * std::cos(t), sf.y - 8.0f * std::sin(t)};
        h2 = {wx + 5.0f + L, wy - 6.0f};
        muzzle = h1;
    }
    // Paint order matters: far arm, torso, head, rifle, near arm, so that the near hand closes
    // over the grip.
    arm(c, look, sb, h2, true);
    // Torso: a little broader at the shoulders.
    shaded(c, look.torso, [&](Canvas& m) {
        m.poly({{float(wx - 3), float(wy)},
                {float(wx + 3), float(wy)},
                {float(wx + 4 + L), float(wy - 12)},
                {float(wx - 3 + L), float(wy - 12)}},
               1);
    });
    if (look.strap) {
        c.line(wx + 3 + L, wy - 11, wx - 2, wy - 2, BROWN_D);
        c.line(wx + 3 + L, wy - 10, wx - 1, wy - 2, BROWN);
        c.set(wx + L, wy - 8, look.torso.shadow);  // chest line
    } else {
        c.set(wx + 1 + L / 2, wy - 7, look.torso.shadow);  // shirt pocket
        c.set(wx + 2 + L / 2, wy - 7, look.torso.shadow);
        c.line(wx - 2 + L, wy - 11, wx - 2, wy - 1, look.torso.shadow);
    }
    drawHead(c, wx - 2 + L, wy - 12, look, p.band);
    if (p.gun && !p.armsUp && p.throwArm < 0) muzzle = rifle(c, A, a, look.gun);
    arm(c, look, sf, h1, false);
    if (p.throwArm >= 0) {
        shaded(c, ramp::olive, [&](Canvas& m) { m.disc(h1.x + 0.5f, h1.y - 1.5f, 1.8f, 1); });
    }
    return muzzle;
}

LowerPose runPose(int f) {
    static const float tbl[8][2] = {{34, 22}, {20, 12}, {2, 18}, {-18, 34}, {-32, 64}, {-14, 96}, {10, 90}, {28, 56}};
    LowerPose p;
    // f must not be negative, or f % 8 would index before the table. The back leg reads four
    // frames on, half a cycle out of step: in frame 0 the thighs are at 34 and -32.
    p.front = {tbl[f % 8][0], tbl[f % 8][1]};
    p.back = {tbl[(f + 4) % 8][0], tbl[(f + 4) % 8][1]};
    return p;
}

LowerPose standPose() {
    LowerPose p;
    p.front = {9, 6};
    p.back = {-9, 4};
    return p;
}

void drawLower(Canvas& c, int fx, int fy, const Look& look, const LowerPose& p) {
    // Kneeling lowers the hips and nothing pins the feet to fy, so the pose must bend the legs to
    // match. A straight leg starts 3 px below hipY and adds 6 + 6, which puts the ankle at fy - 1,
    // the boot's bottom row.
    const int hipY = fy - 16 + p.kneel;
    auto leg = [&](const Leg& l, float hx, bool back) {
        Ramp tr = back ? darker(look.trousers) : look.trousers;
        Ramp bt = back ? darker(look.boots) : look.boots;
        float t = l.thigh * kDeg, s = (l.thigh - l.knee) * kDeg;
        Pt hip{hx, hipY + 3.0f};
        Pt knee{hip.x + 6 * std::sin(t), hip.y + 6 * std::cos(t)};
        Pt ankle{knee.x + 6 * std::sin(s), knee.y + 6 * std::cos(s)};
        Pt shin{knee.x + 3.6f * std::sin(s), knee.y + 3.6f * std::cos(s)};
        limb(c, tr, hip, knee, 1.6f);
        limb(c, tr, knee, shin, 1.3f);
        // Boot: a solid block with the toe forward, whatever the shin's angle.
        int ax = int(std::lround(ankle.x)), ay = int(std::lround(ankle.y));
        shaded(c, bt, [&](Canvas& m) {
            m.capsule(shin, {ankle.x, ankle.y - 1.5f}, 1.2f, 1);
            m.rect(ax - 2, ay - 2, 4, 3, 1);
            m.rect(ax + 2, ay - 1, 1, 2, 1);
        });
    };
    leg(p.back, fx - 1.0f, true);
    shaded(c, look.trousers, [&](Canvas& m) { m.rect(fx - 3, hipY, 7, 4, 1); });
    leg(p.front, fx + 1.0f, false);
    // Belt with a buckle.
    c.hline(fx - 3, fx + 3, hipY, BROWN_D);
    c.set(fx + 2, hipY, KHAKI);
}

// legs and upper can be drawn apart, for halves kept on separate sheets. Without upper the
// returned point is just (0, 0).
Pt drawProne(Canvas& c, int wx, int gy, const Look& look, int recoil, bool legs, bool upper) {
    Pt muzzle{0, 0};
    if (legs) {
        Ramp tb = darker(look.trousers);
        limb(c, tb, {wx - 1.0f, gy - 5.0f}, {wx - 8.0f, gy - 5.0f}, 1.5f);
        limb(c, tb, {wx - 8.0f, gy - 5.0f}, {wx - 13.0f, gy - 5.5f}, 1.2f);
        shaded(c, darker(look.boots), [&](Canvas& m) { m.rect(wx - 17, gy - 8, 3, 4, 1); });
        limb(c, look.trousers, {wx - 1.0f, gy - 3.0f}, {wx - 8.0f, gy - 2.5f}, 1.6f);
        limb(c, look.trousers, {wx - 8.0f, gy - 2.5f}, {wx - 13.0f, gy - 2.5f}, 1.3f);
        shaded(c, look.boots, [&](Canvas& m) {
            m.rect(wx - 16, gy - 4, 3, 4, 1);
            m.rect(wx - 17, gy - 6, 2, 2, 1);
        });
        c.vline(wx, gy - 6, gy - 1, BROWN_D);  // belt
    }
    if (upper) {
        const int r = recoil;
        arm(c, look, {wx + 9.0f - r, gy - 6.0f}, {wx + 19.0f - r, gy - 5.0f}, true);
        // The waist edge stays fixed while recoil pulls the shoulder edge back, so the torso
        // shortens by r.
        shaded(c, look.torso, [&](Canvas& m) {
            m.poly({{float(wx + 1), float(gy - 7)},
                    {float(wx + 12 - r), float(gy - 8)},
                    {float(wx + 12 - r), float(gy)},
                    {float(wx + 1), float(gy)}},
                   1);
        });
        if (look.strap) c.line(wx + 3, gy - 1, wx + 10 - r, gy - 7, BROWN_D);
        drawHead(c, wx + 10 - r, gy - 4, look, recoil);
        muzzle = rifle(c, {wx + 15.0f - r, gy - 6.5f}, 0, look.gun);
        // Forearm propped on the ground, hand on the grip.
        Pt elbow{wx + 12.0f - r, gy - 1.5f}, hand{wx + 15.5f - r, gy - 4.5f};
        limb(c, look.sleeve, {wx + 10.0f - r, gy - 5.0f}, elbow, 1.1f);
        limb(c, look.skin, elbow, hand, 0.9f);
    }
    return muzzle;
}

void drawBall(Canvas& c, int cx, int cy, const Look& look) {
    // Knees to the chest: the back is a skin arc, the shins and boots wrap the front.
    shaded(c, look.torso, [&](Canvas& m) { m.disc(cx - 0.5f, cy + 0.0f, 6.5f, 1); });
    shaded(c, look.trousers, [&](Canvas& m) {
        m.disc(cx + 1.5f, cy + 2.0f, 4.6f, 1);
        m.rect(cx - 5, cy + 1, 6, 5, 1);
    });
    shaded(c, look.boots, [&](Canvas& m) { m.rect(cx - 7, cy + 1, 3, 4, 1); });
    drawHead(c, cx + 1, cy - 2, look, 0);
    // Drawn last so that the arm wraps over the tucked knees.
    limb(c, look.skin, {cx - 1.0f, cy - 2.0f}, {cx + 5.0f, cy + 1.0f}, 1.0f);
}

}  // namespace art

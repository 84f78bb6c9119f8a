// Interface pictures: logo, buttons, panels, controls, mission pictures, banners, badges.
// UI sheets use 20 pixels a unit: with the canvas's 100 reference pixels a unit, one art pixel
// spans 5 reference pixels of the 1920x1080 canvas.
#include "tools/artgen/Font.h"
#include "tools/artgen/Sheet.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
// Paints the interface pictures pixel by pixel from palette colours and files them by name in the
// sheets of an ArtSet. addUi drives it all: it asks the set for a sheet by path, builds each
// picture on a Canvas of its own, and hands the finished canvas to the sheet. The helpers above it
// supply the shared look, with frame for panels, button for an icon in both its states, and logo
// for block lettering. Painting order matters throughout, because later shapes cover earlier ones,
// and the palette entry T marks pixels that hold no paint.
constexpr int kUiPpu = 20;
constexpr float kPi = 3.14159265f;

// One shade darker, for pressed buttons.
uint8_t darkerOf(uint8_t c) {
    // Colours without a case come back unchanged, among them NAVY, INK and RED_D. A pressed button
    // therefore keeps its NAVY field, while its STEEL frame drops to STEEL_D and its WHITE
    // highlight to ICE.
    switch (c) {
        case WHITE: return ICE;
        case ICE: return STEEL_L;
        case STEEL_L: return STEEL;
        case STEEL: return STEEL_D;
        case STEEL_D: return STEEL_DD;
        case YELLOW: return ORANGE;
        case ORANGE: return RED_D;
        case LIME: return GREEN;
        case GREEN: return TEAL;
        case RED: return RED_D;
        case CYAN: return BLUE_L;
        case BLUE_L: return BLUE;
        case BLUE: return NAVY;
        case TAN: return BROWN;
        default: return c;
    }
}

// Works on a copy, so a caller can still use the normal face afterwards. T is passed through
// untouched, which keeps the cut corners of a frame empty.
Canvas darkened(const Canvas& c) {
    Canvas o(c.w(), c.h());
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) o.set(x, y, c.at(x, y) == T ? uint8_t(T) : darkerOf(c.at(x, y)));
    return o;
}

// The panel look: a dark field, a two-pixel grey frame, a one-pixel white highlight top-left.
void frame(Canvas& c, int x, int y, int w, int h, uint8_t field = INK) {
    // Fills the whole rectangle, so it has to run before anything is drawn inside it. The field is
    // inset by two on every side: a 26x26 face keeps 22x22 for its content, and w and h must both
    // exceed 4 to leave any field at all.
    c.rect(x, y, w, h, STEEL);
    c.rect(x + 2, y + 2, w - 4, h - 4, field);
    c.hline(x, x + w - 2, y, WHITE);
    c.vline(x, y, y + h - 2, WHITE);
    // The corners are cleared last because the grey fill and the white highlight have both painted
    // over some of them by now.
    c.set(x, y, T);
    c.set(x + w - 1, y, T);
    c.set(x, y + h - 1, T);
    c.set(x + w - 1, y + h - 1, T);
}

using IconFn = void (*)(Canvas&, int, int);

// Every icon function takes the top-left corner of its drawing area and places its shapes relative
// to that. button passes (1, 1) on a 26x26 face, so offsets 1 to 22 land on the field and anything
// outside that range would paint over the frame.
void iconPlay(Canvas& c, int x, int y) {
    c.poly({{x + 7.0f, y + 5.0f}, {x + 18.0f, y + 11.5f}, {x + 7.0f, y + 18.0f}}, GREEN);
    c.vline(x + 7, y + 5, y + 17, LIME);
}
void iconStar(Canvas& c, int x, int y) {
    std::vector<Pt> p;
    // Ten corners, 36 degrees apart, alternate between radius 8.5 for the tips and 3.5 for the
    // notches. Starting at -90 degrees puts the first tip straight up, at (x + 12, y + 4), since y
    // grows downwards.
    for (int i = 0; i < 10; ++i) {
        float a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 3.5f : 8.5f;
        p.push_back({x + 12 + r * std::cos(a), y + 12.5f + r * std::sin(a)});
    }
    c.poly(p, YELLOW);
    c.set(x + 11, y + 8, WHITE);
}
void iconShare(Canvas& c, int x, int y) {
    // The links go down first so that the three discs cover their ends.
    c.line(x + 8, y + 12, x + 16, y + 7, WHITE);
    c.line(x + 8, y + 12, x + 16, y + 17, WHITE);
    c.disc(x + 7.5f, y + 12.5f, 3, CYAN);
    c.disc(x + 16.5f, y + 6.5f, 3, CYAN);
    c.disc(x + 16.5f, y + 17.5f, 3, CYAN);
}
// The part both sound icons share; each then adds its own mark to the right of the cone, from x +
// 15 on.
void speaker(Canvas& c, int x, int y) {
    c.rect(x + 5, y + 9, 4, 7, WHITE);
    c.poly({{x + 9.0f, y + 9.0f}, {x + 14.0f, y + 5.0f}, {x + 14.0f, y + 20.0f}, {x + 9.0f, y + 16.0f}}, WHITE);
}
void iconSoundOn(Canvas& c, int x, int y) {
    speaker(c, x, y);
    c.vline(x + 16, y + 10, y + 14, CYAN);
    c.vline(x + 18, y + 8, y + 16, CYAN);
}
void iconSoundOff(Canvas& c, int x, int y) {
    speaker(c, x, y);
    c.line(x + 15, y + 9, x + 19, y + 15, RED);
    c.line(x + 19, y + 9, x + 15, y + 15, RED);
}
void iconPause(Canvas& c, int x, int y) {
    c.rect(x + 7, y + 6, 4, 12, WHITE);
    c.rect(x + 13, y + 6, 4, 12, WHITE);
}
void iconMenu(Canvas& c, int x, int y) {
    for (int i = 0; i < 3; ++i) c.rect(x + 6, y + 7 + i * 4, 12, 2, WHITE);
}
void iconReplay(Canvas& c, int x, int y) {
    c.ring(x + 12, y + 12.5f, 7, 7, 2, WHITE);
    c.rect(x + 12, y + 4, 5, 5, T);
    c.poly({{x + 12.0f, y + 2.0f}, {x + 17.0f, y + 6.0f}, {x + 12.0f, y + 10.0f}}, WHITE);
}
void iconContinue(Canvas& c, int x, int y) {
    c.poly({{x + 6.0f, y + 6.0f}, {x + 15.0f, y + 12.0f}, {x + 6.0f, y + 18.0f}}, GREEN);
    c.rect(x + 16, y + 6, 3, 12, LIME);
}
void iconNext(Canvas& c, int x, int y) {
    c.poly({{x + 4.0f, y + 6.0f}, {x + 12.0f, y + 12.0f}, {x + 4.0f, y + 18.0f}}, WHITE);
    c.poly({{x + 11.0f, y + 6.0f}, {x + 19.0f, y + 12.0f}, {x + 11.0f, y + 18.0f}}, WHITE);
}
void iconBack(Canvas& c, int x, int y) {
    c.poly({{x + 5.0f, y + 12.0f}, {x + 12.0f, y + 5.0f}, {x + 12.0f, y + 19.0f}}, WHITE);
    c.rect(x + 11, y + 10, 8, 5, WHITE);
}

// A cog: eight teeth round a wheel with a hole.
void iconSettings(Canvas& c, int x, int y) {
    const float cx = x + 12, cy = y + 12.5f;
    // Teeth stand 45 degrees apart and reach from 5 to 8 pixels off the centre. The 6.5 wheel
    // drawn next hides their inner ends, so it must come after them.
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4;
        c.capsule({cx + 5 * std::cos(a), cy + 5 * std::sin(a)}, {cx + 8 * std::cos(a), cy + 8 * std::sin(a)}, 1.6f,
                  STEEL_L);
    }
    c.disc(cx, cy, 6.5f, STEEL_L);
    // Shifted half a pixel up and left, which leaves a wider grey rim at the lower right, in
    // keeping with the top-left light of the frames.
    c.disc(cx - 0.5f, cy - 0.5f, 5, WHITE);
    // NAVY is the field colour button uses, so the disc reads as a hole. Changing one means
    // changing the other.
    c.disc(cx, cy, 2.5f, NAVY);
}
// Power: a ring open at the top with a bar through the gap.
void iconQuit(Canvas& c, int x, int y) {
    c.ring(x + 12, y + 13, 7, 7, 2, RED);
    c.rect(x + 9, y + 3, 7, 6, T);
    c.rect(x + 11, y + 4, 3, 9, WHITE);
}
// Close: a cross.
void iconClose(Canvas& c, int x, int y) {
    c.capsule({x + 7.0f, y + 7.5f}, {x + 17.0f, y + 17.5f}, 1.5f, WHITE);
    c.capsule({x + 17.0f, y + 7.5f}, {x + 7.0f, y + 17.5f}, 1.5f, WHITE);
}
void iconMinus(Canvas& c, int x, int y) { c.rect(x + 6, y + 11, 12, 3, WHITE); }
void iconPlus(Canvas& c, int x, int y) {
    c.rect(x + 6, y + 11, 12, 3, WHITE);
    c.rect(x + 10, y + 7, 4, 11, WHITE);
}

// A square button: frame, icon, outline. Pressed: one pixel lower and one shade darker.
Canvas button(IconFn icon, bool pressed) {
    // The icon is painted before any darkening, so it dims together with the frame when pressed.
    Canvas face(26, 26);
    frame(face, 0, 0, 26, 26, NAVY);
    icon(face, 1, 1);
    // Two columns and three rows larger than the face: a pixel all round for the outline, plus one
    // row for the pressed face to sink into. Both states have the same size, so swapping one for
    // the other moves the face down by exactly one pixel.
    Canvas c(28, 29);
    c.blit(pressed ? darkened(face) : face, 1, pressed ? 2 : 1);
    c.outline();
    return c;
}

// The title: the font's capitals blown up to blocks, filled with fire from yellow to red.
Canvas logo(const std::string& text) {
    // Each font pixel becomes a 4x4 block, so the seven-row capitals stand 28 pixels high. The 16
    // extra pixels each way leave room around them for the shadow and two rounds of outline.
    const int k = 4;
    Canvas c(textWidth(text, k) + 16, 7 * k + 16);
    Canvas letters(c.w(), c.h());
    // Colour 1 is only a marker here. The letters canvas serves as a mask that the loop below
    // reads, while the real colours go to c, so the edge tests never see recoloured pixels.
    drawText(letters, 6, 6, text, 1, k);
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) {
            if (letters.at(x, y) == T) continue;
            // Splits the 28 letter rows into four bands of seven: y 6 to 19 is yellow, 20 to 26
            // orange and 27 to 33 dark red.
            int row = (y - 6) * 4 / (7 * k);
            static const uint8_t bands[4] = {YELLOW, YELLOW, ORANGE, RED_D};
            uint8_t col = bands[std::clamp(row, 0, 3)];
            // The edges override the bands: a pixel with nothing above it turns white, one with
            // nothing below it dark red. The top test comes first, so it wins where both hold.
            if (letters.at(x, y - 1) == T)
                col = WHITE;
            else if (letters.at(x, y + 1) == T)
                col = RED_D;
            c.set(x, y, col);
        }
    // A hard drop shadow, then the outline.
    Canvas out(c.w(), c.h());
    // The shadow goes in first, two pixels down and right, so that the coloured letters cover all
    // but its exposed edge. Outlining after both are in place wraps letters and shadow as one
    // shape.
    out.blit(silhouette(c, PLUM), 2, 2);
    out.blit(c, 0, 0);
    out.outline();
    out.outline();
    return out;
}
}  // namespace

// Adds all interface sheets to the set. The names given to addCentered are built here from fixed
// strings and counters, so code that looks a picture up has to use the same spelling.
void addUi(ArtSet& set) {
    Sheet& lg = set.sheet("Images/UI/Menu/logo", kUiPpu);
    lg.addCentered("logo", logo("GRITMARCH"));

    Sheet& bt = set.sheet("Images/UI/Buttons/buttons", kUiPpu);
    struct B {
        const char* name;
        IconFn icon;
    };
    // Each row yields two pictures, such as "play" and "play_pressed", so a new button needs only
    // an icon function and a row here.
    const B buttons[] = {
        {"play", iconPlay},          {"rate", iconStar},   {"share", iconShare}, {"sound_on", iconSoundOn},
        {"sound_off", iconSoundOff}, {"pause", iconPause}, {"menu", iconMenu},   {"replay", iconReplay},
        {"continue", iconContinue},  {"next", iconNext},   {"back", iconBack},   {"settings", iconSettings},
        {"minus", iconMinus},        {"plus", iconPlus},   {"quit", iconQuit},   {"close", iconClose}};
    for (const B& b : buttons) {
        bt.addCentered(std::string(b.name), button(b.icon, false));
        bt.addCentered(std::string(b.name) + "_pressed", button(b.icon, true));
    }
    {
        // A wide text button (the label is drawn by the text renderer on top).
        Canvas n(72, 22), p(72, 22);
        Canvas face(70, 20);
        frame(face, 0, 0, 70, 20, NAVY);
        n.blit(face, 1, 0);
        p.blit(darkened(face), 1, 1);
        n.outline();
        p.outline();
        bt.addCentered("wide", n);
        bt.addCentered("wide_pressed", p);
    }

    Sheet& pn = set.sheet("Images/UI/Panels/panel", kUiPpu);
    {
        Canvas c(48, 48);
        frame(c, 0, 0, 48, 48);
        pn.addCentered("panel", c);
        Canvas wide(160, 96);
        frame(wide, 0, 0, 160, 96);
        pn.addCentered("panel_large", wide);
        Canvas title(96, 18);
        frame(title, 0, 0, 96, 18, RED_D);
        pn.addCentered("title_bar", title);
    }

    Sheet& hud = set.sheet("Images/UI/Game/hud", kUiPpu);
    {
        // Life: a small medal with the headband's red.
        Canvas c(12, 16);
        c.poly({{3, 1}, {6, 1}, {6, 6}, {4.5f, 5}, {3, 6}}, RED);
        c.poly({{6, 1}, {9, 1}, {9, 6}, {7.5f, 5}, {6, 6}}, RED_D);
        // The shape is drawn as a mask in colour 1 and the ramp supplies the colours. The medal
        // comes after the ribbon tails so that it overlaps their lower ends.
        shaded(c, Ramp{YELLOW, TAN, KHAKI}, [&](Canvas& m) { m.disc(6, 10.5f, 4.5f, 1); });
        c.rect(5, 8, 2, 5, WHITE);
        c.outline();
        hud.addCentered("life", c);
    }
    {
        Canvas c(40, 24);
        shaded(
            c, Ramp{YELLOW, ORANGE, RED_D},
            [&](Canvas& m) {
                // A starburst of sixteen corners, 22.5 degrees apart, with radii alternating
                // between 12 and 9. Widening x by 1.6 gives a half-width of 19.2, which just fits
                // the 40-pixel canvas around its centre at 20.
                std::vector<Pt> p;
                for (int i = 0; i < 16; ++i) {
                    float a = i * kPi / 8, r = i % 2 ? 9.0f : 12.0f;
                    p.push_back({20 + r * std::cos(a) * 1.6f, 12 + r * std::sin(a)});
                }
                m.poly(p, 1);
            },
            2);
        drawText(c, 12, 8, "NEW", WHITE);
        c.outline();
        hud.addCentered("new_high_score", c);
    }
    {
        // The boss's strength: a thin panel-framed bar; its fill is a strip of the headband's reds
        // stretched to the strength left.
        Canvas bar(164, 8);
        frame(bar, 0, 0, 164, 8);
        hud.addCentered("boss_bar", bar);
        // Four rows match the inside of the bar, 8 less the frame's two pixels at top and bottom.
        // One column is enough because the colours change only from top to bottom; the full inside
        // width is 160.
        Canvas fill(1, 4);
        fill.rect(0, 0, 1, 2, RED);
        fill.rect(0, 2, 1, 2, RED_D);
        hud.addCentered("boss_bar_fill", fill);
    }

    Sheet& ctl = set.sheet("Images/UI/Controls/controls", kUiPpu);
    {
        Canvas base(56, 56);
        base.disc(28, 28, 26, STEEL_D);
        base.disc(28, 28, 23, STEEL_DD);
        base.ring(28, 28, 26, 26, 1, STEEL);
        // Four marks at quarter turns, 18 pixels from the centre; a = 1 gives (28, 46), straight
        // below it.
        for (int a = 0; a < 4; ++a) {
            float t = a * kPi / 2;
            float cx = 28 + 18 * std::cos(t), cy = 28 + 18 * std::sin(t);
            base.disc(cx, cy, 2, STEEL);
        }
        base.outline();
        ctl.addCentered("joystick_base", base);
        Canvas stick(26, 26);
        shaded(
            stick, ramp::steel, [&](Canvas& m) { m.disc(13, 13, 11, 1); }, 2);
        stick.disc(10, 10, 3, WHITE);
        stick.outline();
        ctl.addCentered("joystick_stick", stick);
        // p is 0 for the normal state and 1 for the pressed one. The pressed ramp is the normal
        // one moved a step darker; darkened would not do this, as it leaves PINK and RED_D
        // unchanged.
        for (int p = 0; p < 2; ++p) {
            Canvas face(40, 40);
            shaded(
                face, p ? Ramp{RED, RED_D, BROWN_D} : Ramp{PINK, RED, RED_D}, [&](Canvas& m) { m.disc(20, 20, 18, 1); },
                2);
            face.poly({{20, 9}, {30, 22}, {24, 22}, {24, 30}, {16, 30}, {16, 22}, {10, 22}}, p ? ICE : WHITE);
            // Same scheme as button: equal canvas size for both states, with the pressed face one
            // pixel lower.
            Canvas c(42, 43);
            c.blit(face, 1, p ? 2 : 1);
            c.outline();
            ctl.addCentered(p ? "jump_pressed" : "jump", c);
        }
    }

    // Mission select: the lock and one picture per mission.
    {
        Sheet& lock = set.sheet("Images/UI/Mission/lock", kUiPpu);
        Canvas c(20, 24);
        c.ring(10, 9, 6, 7, 2, STEEL_L);
        // Clears the exact rectangle the body will fill, so only the arch of the ring remains
        // above row 10 as the shackle.
        c.rect(2, 10, 16, 13, T);
        shaded(
            c, Ramp{YELLOW, TAN, KHAKI}, [&](Canvas& m) { m.rect(2, 10, 16, 13, 1); }, 2);
        c.rect(9, 14, 2, 5, INK);
        c.outline();
        lock.addCentered("lock", c);
    }
    for (int m = 1; m <= 4; ++m) {
        Sheet& s = set.sheet("Images/UI/Mission/mission_" + std::to_string(m), kUiPpu);
        Canvas c(80, 52);
        frame(c, 0, 0, 80, 52);
        // The scene is painted on its own canvas, 76x48, which is the 80x52 picture less the
        // two-pixel frame on each side. Blitting it at (2, 2) then leaves the frame intact.
        Canvas view(76, 48);
        static const uint8_t skies[4] = {BLUE_L, SEA_D, NAVY, INK};
        // Missions count from 1 and the table from 0. It has one entry per mission, so raising the
        // loop's limit requires another sky colour.
        view.fill(skies[m - 1]);
        if (m == 1) {
            // The ground line waves within three pixels of row 30. Each column is first green down
            // to the bottom, then brown from four rows lower, which leaves a four-pixel strip of
            // grass.
            for (int x = 0; x < 76; ++x) {
                int h = 30 + int(3 * std::sin(x * 0.15f));
                view.vline(x, h, 47, x % 9 == 0 ? TEAL : GREEN);
                view.vline(x, h + 4, 47, BROWN_D);
            }
            // Water covers the lowest eight rows of the finished ground, so it has to follow the
            // loop above.
            view.rect(0, 40, 76, 8, SEA_D);
            view.hline(0, 75, 40, CYAN);
            for (int x : {14, 52}) {
                view.rect(x, 14, 2, 17, BROWN);
                // The leaves form an arch that droops at both ends: row 14 at the middle, row 17
                // at six pixels to either side.
                for (int k = -6; k <= 6; ++k) view.set(x + k, 14 + std::abs(k) / 2, GREEN);
            }
        } else if (m == 2) {
            // Two walls of 24 and a fall of 28 between them make up the full width of 76.
            view.rect(0, 0, 24, 48, STEEL_D);
            view.rect(52, 0, 24, 48, STEEL_D);
            view.rect(24, 0, 28, 48, CYAN);
            for (int x = 26; x < 50; x += 4) view.vline(x, 0, 47, WHITE);
            view.rect(0, 40, 76, 8, ICE);
            view.rect(0, 12, 24, 2, GREEN);
            view.rect(52, 22, 24, 2, GREEN);
        } else if (m == 3) {
            view.rect(0, 18, 76, 30, STEEL_DD);
            // Blocks eight wide every twelve pixels leave gaps of four, giving the wall a notched
            // top.
            for (int x = 0; x < 76; x += 12) view.rect(x, 14, 8, 4, STEEL_DD);
            view.poly({{20, 18}, {8, 0}, {14, 0}}, STEEL_D);
            view.poly({{56, 18}, {64, 0}, {70, 0}}, STEEL_D);
            // Integer division groups columns in threes, so x 0 to 2 is INK, 3 to 5 YELLOW, and so
            // on. The dark doorway below covers rows 28 to 43 and ends right on this stripe.
            for (int x = 0; x < 76; ++x) view.set(x, 44, ((x / 3) % 2) ? YELLOW : INK);
            view.rect(34, 28, 8, 16, INK);
        } else {
            drawText(view, 35, 18, "?", STEEL);
        }
        c.blit(view, 2, 2);
        // The number goes on after the scene, or the scene would hide it.
        Canvas num = outlinedText(std::to_string(m), WHITE);
        c.blit(num, 4, 4);
        s.addCentered("mission_" + std::to_string(m), c);
    }

    // The ready banner: a red ribbon with a shine sweeping across (8 frames).
    Sheet& banner = set.sheet("Images/UI/Game/Start/banner_start", kUiPpu);
    for (int f = 0; f < 8; ++f) {
        Canvas c(128, 24);
        // The notched tails are drawn first; the ribbon body, x 10 to 117, then overlaps their
        // inner ends.
        c.poly({{0, 4}, {8, 12}, {0, 20}, {14, 20}, {14, 4}}, RED_D);
        c.poly({{128, 4}, {120, 12}, {128, 20}, {114, 20}, {114, 4}}, RED_D);
        shaded(c, Ramp{RED, RED_D, BROWN_D}, [&](Canvas& m) { m.rect(10, 2, 108, 18, 1); });
        // The shine moves 16 pixels a frame, from 6 to 118, and so crosses the body once in eight
        // frames. Each row is three pixels wide and shifted by up to eight, more at the top, which
        // makes the stripe lean.
        int sx = 6 + f * 16;
        for (int y = 3; y < 19; ++y) c.hline(sx + (19 - y) / 2, sx + (19 - y) / 2 + 2, y, PINK);
        // The trim is drawn after the shine, so it stays yellow as the shine passes.
        c.hline(10, 117, 5, YELLOW);
        c.hline(10, 117, 16, YELLOW);
        c.outline();
        banner.addCentered("banner_" + std::to_string(f), c);
    }
    // The "START" caption: pops in, then a glint runs along the letters (8 frames).
    Sheet& start = set.sheet("Images/UI/Game/Start/start", kUiPpu);
    for (int f = 0; f < 8; ++f) {
        // Frames 0 and 1 give k = 1 and 2, the small captions at sizes 2 and 4; from frame 2 on, k
        // = 3 merely selects the full logo.
        int k = f < 2 ? 1 + f : 3;
        // Built even for the two small frames, because its size sets the canvas. All eight frames
        // are thus equally large and the caption stays centred as it grows.
        Canvas txt = logo("START");
        Canvas c(txt.w(), txt.h());
        if (k < 3) {
            Canvas small = outlinedText("START", f == 0 ? YELLOW : ORANGE, INK, k * 2);
            c.blit(small, (c.w() - small.w()) / 2, (c.h() - small.h()) / 2);
        } else {
            c = txt;
            // The glint starts at the left edge in frame 2 and advances a fifth of the width each
            // time. In frame 7 gx equals the width, so the letters show plain again.
            int gx = (f - 2) * c.w() / 5;
            // The stripe is four pixels wide and leans by one pixel every three rows. Only yellow
            // and orange turn white, which spares the outline, the shadow and the dark red edges.
            for (int y = 0; y < c.h(); ++y)
                for (int x = gx; x < gx + 4; ++x)
                    if (c.at(x + y / 3, y) == YELLOW || c.at(x + y / 3, y) == ORANGE) c.set(x + y / 3, y, WHITE);
        }
        start.addCentered("start_" + std::to_string(f), c);
    }

    // Loading overlay: a dark field with diagonal stripes, and a spinning marker.
    Sheet& ld = set.sheet("Images/UI/Loading/loading", kUiPpu);
    {
        Canvas c(32, 32);
        // Bands are eight pixels wide and repeat every 16 along x + y. Since 32 is a multiple of
        // 16, copies set side by side join without a seam; another size would have to keep that.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) c.set(x, y, ((x + y) / 8) % 2 ? INK : NAVY);
        ld.addCentered("backdrop", c);
        for (int f = 0; f < 8; ++f) {
            Canvas s(24, 24);
            for (int i = 0; i < 8; ++i) {
                float a = i * kPi / 4;
                // Adding 8 keeps the remainder from going negative: i = 0 in frame 3 gives 5, not
                // -3. The white, slightly larger dot is the one where i equals f, so it moves on
                // by one place each frame and returns to the start after eight.
                int age = (i - f + 8) % 8;
                uint8_t col = age == 0 ? WHITE : (age < 3 ? STEEL_L : STEEL_D);
                s.disc(12 + 8 * std::cos(a), 12 + 8 * std::sin(a), age == 0 ? 2.5f : 2.0f, col);
            }
            s.outline();
            ld.addCentered("spinner_" + std::to_string(f), s);
        }
    }

    // Rating panel: the frame, full and empty stars.
    Sheet& rt = set.sheet("Images/UI/Rate/rate", kUiPpu);
    {
        Canvas c(150, 80);
        frame(c, 0, 0, 150, 80);
        // A second frame over the top 16 rows turns them into a red title band, so it must follow
        // the full panel.
        frame(c, 0, 0, 150, 16, RED_D);
        rt.addCentered("panel", c);
        // Both stars use the same corners and canvas size, so one can replace the other in place;
        // only the fill and the small white glint differ.
        for (int full = 1; full >= 0; --full) {
            Canvas s(20, 20);
            std::vector<Pt> p;
            for (int i = 0; i < 10; ++i) {
                float a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 3.8f : 9.0f;
                p.push_back({10 + r * std::cos(a), 10.5f + r * std::sin(a)});
            }
            s.poly(p, full ? YELLOW : STEEL_D);
            if (full) {
                s.set(9, 6, WHITE);
                s.set(9, 7, WHITE);
            }
            s.outline();
            rt.addCentered(full ? "star_full" : "star_empty", s);
        }
    }
}

}  // namespace art

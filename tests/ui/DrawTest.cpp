// Drawing canvases into an off-screen software target and reading the pixels back.
#include <gtest/gtest.h>

#include <SDL.h>

#include "UIFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"
#include "engine/resources/ContentRoot.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::Vec2;

namespace {

// A 192x108 screen: a tenth of the reference canvas, so canvas units / 10 are pixels.
struct DrawFixture : UIFixture {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 192, 108, 32, SDL_PIXELFORMAT_RGBA32);
    // The renderer draws straight into the surface's memory, so the surface is declared first here
    // and freed last in the destructor.
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    DrawFixture() : UIFixture(192, 108) {}
    // The font library and the UI system let go of what they keep for this target while it still
    // exists, since SDL destroys a renderer's textures along with it. The scene belongs to the
    // base class, so its nodes outlive the renderer.
    ~DrawFixture() {
        engine::FontLibrary::clear();
        engine::UISystem::releaseTarget(target);
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }
    void draw() {
        SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
        SDL_RenderClear(target);
        engine::UISystem::draw(scene, target);
        // SDL batches draw calls. Without the flush, reading the surface directly could show the
        // pixels from before the drawing.
        SDL_RenderFlush(target);
    }
    SDL_Color pixel(int x, int y) const {
        // The pitch is in bytes and a pixel takes four, so pitch / 4 is the row length in pixels.
        // Coordinates count from the top left and are not checked against the surface's size.
        Uint32 v = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // Position and size are in canvas units, with the origin at the screen's centre and y upwards.
    // A box at (-480, 270) is centred on pixel (96 - 48, 54 - 27) = (48, 27).
    engine::Image* image(const std::string& name, Vec2 at, Vec2 size, Color color) {
        auto* img = box(name, at, size)->node().addComponent<engine::Image>();
        img->color = color;
        return img;
    }
};

::testing::AssertionResult near(SDL_Color c, int r, int g, int b) {
    // Three steps of leeway per channel absorb rounding in the blending. Alpha is not compared.
    auto close = [](int a, int b) { return std::abs(a - b) <= 3; };
    if (close(c.r, r) && close(c.g, g) && close(c.b, b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

TEST(Draw, ImagesFillTheirRectanglesInDrawOrder) {
    DrawFixture f;
    ASSERT_NE(f.target, nullptr);
    f.image("Red", {-480, 270}, {400, 200}, {1, 0, 0, 1});    // pixels 28..68 x 17..37
    f.image("Green", {-280, 270}, {200, 200}, {0, 1, 0, 1});  // later sibling: over the red's right part
    f.image("Veil", {0, -270}, {400, 200}, {1, 1, 1, 0.5f});  // half transparent
    f.draw();
    EXPECT_TRUE(near(f.pixel(40, 27), 255, 0, 0));
    EXPECT_TRUE(near(f.pixel(70, 27), 0, 255, 0));
    // These two probes lie outside the red image, one to its left and one below it, so they catch
    // a rectangle that is too large or misplaced.
    EXPECT_TRUE(near(f.pixel(20, 27), 0, 0, 0));
    EXPECT_TRUE(near(f.pixel(40, 45), 0, 0, 0));
    // Half of 255 over the black background is about 128.
    EXPECT_TRUE(near(f.pixel(96, 81), 128, 128, 128));
}

TEST(Draw, SpritesAreStretchedUprightWithNearestNeighbour) {
    DrawFixture f;
    const std::uint8_t texels[] = {255, 0, 0,   255, 0,   255, 0,   255,   // top row: red, green
                                   0,   0, 255, 255, 255, 255, 255, 255};  // bottom row: blue, white
    auto texture = engine::Texture::fromRGBA(2, 2, texels, "quad");
    auto* img = f.image("Quad", {480, 270}, {400, 400}, Color::white());  // pixels 124..164 x 7..47
    img->sprite = engine::Sprite::create(texture, {0, 0, 2, 2});
    f.draw();
    // Each texel covers 20 x 20 pixels, with the columns meeting at x = 144 and the rows at y =
    // 27. The four probes hit one texel each, so a flip in either direction would swap their
    // colours.
    EXPECT_TRUE(near(f.pixel(130, 12), 255, 0, 0));
    EXPECT_TRUE(near(f.pixel(158, 12), 0, 255, 0));
    EXPECT_TRUE(near(f.pixel(130, 42), 0, 0, 255));
    EXPECT_TRUE(near(f.pixel(158, 42), 255, 255, 255));
    img->node().setActive(false);
    // Drawing clears the target first, so the black pixel shows that the inactive node was
    // skipped.
    f.draw();
    EXPECT_TRUE(near(f.pixel(130, 12), 0, 0, 0));
}

TEST(Draw, TextIsRenderedOnceUntilItsTextOrSizeChanges) {
    DrawFixture f;
    auto* text = f.box("Label", {0, 0}, {1600, 800})->node().addComponent<engine::Text>();
    text->text = "HI";
    text->fontSize = 400;  // 40 pixels on this screen
    f.draw();
    ASSERT_EQ(text->renderCount(), 1);
    int lit = 0;
    for (int y = 0; y < 108; ++y)
        for (int x = 0; x < 192; ++x) lit += f.pixel(x, y).r > 200;
    EXPECT_GT(lit, 100);
    // The rendered size is in canvas units, not pixels: about 470 units are 47 pixels here.
    EXPECT_NEAR(text->renderedSize().y, 470, 60);  // a line is a little taller than the size

    text->color = {1, 0, 0, 1};
    text->glow = 0.7f;
    // Colour and glow must be applied while drawing the finished text, so changing them may not
    // cost a new rendering.
    f.draw();
    f.draw();
    EXPECT_EQ(text->renderCount(), 1);
    text->text = "HO";
    f.draw();
    EXPECT_EQ(text->renderCount(), 2);
    // The scale goes from 0.1 to 0.2, so 400 units become 80 pixels instead of 40 and the old
    // rendering no longer fits. The surface stays small, as only the count matters here.
    engine::UISystem::setScreenSize(384, 216);  // the pixel size doubles
    f.draw();
    EXPECT_EQ(text->renderCount(), 3);
}

TEST(Draw, MissingFontIsOneErrorAndNoCrash) {
    DrawFixture f;
    auto* text = f.box("Label", {0, 0}, {400, 100})->node().addComponent<engine::Text>();
    text->text = "lost";
    text->font = "Fonts/NoSuchFont";
    f.draw();
    // The second draw meets the same missing font and must not report it again.
    f.draw();
    ASSERT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_NE(engine::Log::lines()[0].find("Fonts/NoSuchFont"), std::string::npos);
}

TEST(Draw, BitmapFontDrawsGlyphSpritesByCharacterCode) {
    DrawFixture f;
    // The content root is shared by the whole process, so it is put back right after the draw,
    // before the checks.
    const auto savedRoot = engine::contentRoot();
    engine::setContentRoot(std::string(TEST_DATA_DIR) + "/ui");
    auto* text = f.box("Label", {0, 0}, {1000, 600})->node().addComponent<engine::Text>();  // pixels 46..146 x 24..84
    text->font = "Fonts/tiny";                                                              // 3x5 glyphs "H" and "I"
    text->text = "HI?";                                                                     // no glyph for '?': skipped
    text->fontSize = 100;  // 10 screen pixels a line: 2 a glyph pixel
    text->alignment = engine::TextAlignment::UpperLeft;
    f.draw();
    engine::setContentRoot(savedRoot);
    struct Probe {
        int x, y;
        bool lit;
    };
    const Probe probes[] = {
        {47, 25, true},  {49, 25, false}, {49, 29, true},  // H: top corners, the bar
        {55, 25, true},  {55, 27, false}, {57, 27, true},  // I starts one glyph pixel after H
        {53, 29, false},                                   // the gap between them
    };
    for (const Probe& p : probes) EXPECT_EQ(f.pixel(p.x, p.y).r > 200, p.lit) << p.x << "," << p.y;
    // The character without a glyph is passed over silently, not logged.
    EXPECT_TRUE(engine::Log::lines().empty());
}

}  // namespace

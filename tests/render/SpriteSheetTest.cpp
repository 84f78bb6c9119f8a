// Sprite sheets and textures: parsing the description, addressing sprites by index and name,
// pivots, the plain-image fallback, caching, and clear errors for bad files.
#include "tests/render/RenderFixture.h"

#include "engine/render/Sprite.h"

using namespace engine;
using namespace rendertest;

namespace {

// Checks how an image and its optional .sheet.json description turn into a texture, a sheet and
// its sprites. SheetTest writes one image with a three-sprite description before each of its
// tests, while the tests on plain ContentTest write their own files or ask for a path that has
// none. Files are written under root_ first and then loaded by a path without extension, where a
// suffix such as ":1" or ":Tail" picks one sprite. A failed load is judged twice: by its null or
// empty result, and by the lines it leaves in Log.
class SheetTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // 8 x 4 image: left half red, right half blue.
        std::vector<RGBA> px;
        // Every row is the same, so a pixel's colour depends on its x alone: 0 to 3 is red, 4 to 7
        // is blue.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) px.push_back(x < 4 ? kRed : kBlue);
        writePng(root_ / "Images/Fx/Boom.png", 8, 4, px);
        // Boom_1 leaves its pivot out so that the default is tested too. Tail ends at x 6 and y 4,
        // exactly on the image's bottom edge, which is still inside.
        writeText(root_ / "Images/Fx/Boom.sheet.json", R"({
          "pixelsPerUnit": 25,
          "sprites": [
            { "name": "Boom_0", "rect": [0, 0, 4, 4], "pivot": [0.5, 0] },
            { "name": "Boom_1", "rect": [4, 0, 4, 2] },
            { "name": "Tail",   "rect": [4, 2, 2, 2], "pivot": [0, 1] }
          ]
        })");
    }
};

TEST_F(SheetTest, ParsesSpritesInSheetOrder) {
    auto sheet = SpriteSheet::loadResource("Images/Fx/Boom");
    ASSERT_NE(sheet, nullptr);
    // Must stop the test on failure, since the loop below indexes sprites 0 to 2.
    ASSERT_EQ(sheet->size(), 3u);
    EXPECT_EQ(sheet->pixelsPerUnit(), 25);
    EXPECT_EQ(sheet->texture()->width(), 8);
    EXPECT_EQ(sheet->texture()->height(), 4);

    struct Case {
        int index;
        const char* name;
        Rect rect;
        Vec2 pivot;
        Vec2 size;
    };
    // The sizes are the rectangle divided by 25 pixels a unit: 4 / 25 = 0.16 and 2 / 25 = 0.08.
    // Changing the scale in the description means changing these.
    const Case cases[] = {
        {0, "Boom_0", {0, 0, 4, 4}, {0.5f, 0}, {0.16f, 0.16f}},
        {1, "Boom_1", {4, 0, 4, 2}, {0.5f, 0.5f}, {0.16f, 0.08f}},  // pivot defaults to the centre
        {2, "Tail", {4, 2, 2, 2}, {0, 1}, {0.08f, 0.08f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = sheet->sprites()[size_t(c.index)];
        EXPECT_EQ(s->name, c.name);
        EXPECT_EQ(s->rect, c.rect);
        EXPECT_EQ(s->pivot, c.pivot);
        EXPECT_EQ(s->pixelsPerUnit, 25);
        EXPECT_NEAR(s->size().x, c.size.x, 1e-6);
        EXPECT_NEAR(s->size().y, c.size.y, 1e-6);
        EXPECT_EQ(s->texture, sheet->texture());
    }
    // A bottom-centre pivot puts the sprite's own rectangle above its origin.
    Rect local = sheet->sprites()[0]->localBounds();
    // The sprite is 0.16 units wide with its pivot at half, so its left edge lies at -0.5 * 0.16 =
    // -0.08. A pivot y of 0 leaves the bottom edge at 0.
    EXPECT_NEAR(local.x, -0.08f, 1e-6);
    EXPECT_NEAR(local.y, 0, 1e-6);
    // The rectangle's pixels are the image's, counted from the top-left.
    EXPECT_EQ(sheet->texture()->pixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(sheet->texture()->pixel(5, 3), (Color{0, 0, 1, 1}));
}

TEST_F(SheetTest, SpritePathsSelectByIndexOrNameAndShareTheSheet) {
    auto sheet = SpriteSheet::loadResource("Images/Fx/Boom");
    // These compare pointers, so a match means the very same sprite object as in the sheet, not an
    // equal copy.
    EXPECT_EQ(Sprite::loadResource("Images/Fx/Boom:1"), sheet->sprites()[1]);
    EXPECT_EQ(Sprite::loadResource("Images/Fx/Boom:Tail"), sheet->sprites()[2]);
    // Without a suffix the path means the sheet's first sprite.
    EXPECT_EQ(Sprite::loadResource("Images/Fx/Boom"), sheet->sprites()[0]);
    EXPECT_EQ(SpriteSheet::loadResource("Images/Fx/Boom"), sheet);  // one path loads once
    EXPECT_EQ(Texture::loadResource("Images/Fx/Boom"), sheet->texture());
    EXPECT_EQ(Sprite::loadAll("Images/Fx/Boom"), sheet->sprites());
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(SheetTest, UnknownSpriteIsAnErrorNamingThePath) {
    // The sheet has indices 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(Sprite::loadResource("Images/Fx/Boom:3"), nullptr);
    EXPECT_EQ(Sprite::loadResource("Images/Fx/Boom:Head"), nullptr);
    EXPECT_EQ(Sprite::loadResource("Images/Fx/Boom:Head"), nullptr);  // reported once
    // Each bad suffix gets a line of its own, although both belong to one sheet that loaded well.
    EXPECT_EQ(logLinesMentioning("Images/Fx/Boom:3"), 1);
    EXPECT_EQ(logLinesMentioning("Images/Fx/Boom:Head"), 1);
}

TEST_F(ContentTest, ImageWithoutDescriptionIsOneWholeSprite) {
    writePng(root_ / "Images/Tiles/Level_1/Ground.png", 6, 2, std::vector<RGBA>(12, kGreen));
    auto sprite = Sprite::loadResource("Images/Tiles/Level_1/Ground");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 6, 2}));
    EXPECT_EQ(sprite->pivot, (Vec2{0.5f, 0.5f}));
    // With no description the scale falls back to 100 pixels a unit, not the 25 that the other
    // sheet states for itself.
    EXPECT_EQ(sprite->pixelsPerUnit, 100);
    EXPECT_EQ(SpriteSheet::loadResource("Images/Tiles/Level_1/Ground")->size(), 1u);
}

TEST_F(ContentTest, MissingImageLogsOneErrorAndReturnsNull) {
    EXPECT_EQ(Texture::loadResource("Images/Nowhere/Gone"), nullptr);
    EXPECT_EQ(Texture::loadResource("Images/Nowhere/Gone"), nullptr);
    // The first texture load has already reported this path, so the later requests, whatever type
    // they ask for and even with a suffix, must fail quietly.
    EXPECT_EQ(Sprite::loadResource("Images/Nowhere/Gone:2"), nullptr);
    EXPECT_EQ(SpriteSheet::loadResource("Images/Nowhere/Gone"), nullptr);
    EXPECT_EQ(Material::loadResource("Images/Nowhere/Gone"), nullptr);
    EXPECT_TRUE(Sprite::loadAll("Images/Nowhere/Gone").empty());
    EXPECT_EQ(logLinesMentioning("Images/Nowhere/Gone"), 1);
    // The count above sees only lines with this path; the total also rules out an extra line that
    // names something else.
    ASSERT_EQ(Log::lines().size(), 1u);
}

TEST_F(ContentTest, BadFilesAreErrorsNamingTheFile) {
    struct Case {
        const char* name;
        const char* description;
        const char* reason;
    };
    // Each reason is a piece of text searched for in the logged message, so rewording an error can
    // break its case. In Outside the rectangle runs from 2 to 2 + 4 = 6 in an image only 4 pixels
    // wide and high.
    const Case cases[] = {
        {"NotJson", "{ pixelsPerUnit: ", "parse"},
        {"NoList", R"({ "pixelsPerUnit": 25 })", "'sprites'"},
        {"ShortRect", R"({ "sprites": [ { "rect": [0, 0, 4] } ] })", "rect"},
        {"Outside", R"({ "sprites": [ { "rect": [2, 2, 4, 4] } ] })", "outside"},
        {"BadPivot", R"({ "sprites": [ { "rect": [0, 0, 2, 2], "pivot": "centre" } ] })", "pivot"},
        {"ZeroScale", R"({ "pixelsPerUnit": 0, "sprites": [ { "rect": [0, 0, 2, 2] } ] })", "pixelsPerUnit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the count afresh, so that the single line expected below belongs to this case
        // alone.
        Log::clear();
        std::string base = std::string("Images/Bad/") + c.name;
        // The image itself is valid, which leaves the description as the only cause of the
        // failure. Each case has its own file name because a path's outcome is remembered after
        // its first load.
        writePng(root_ / (base + ".png"), 4, 4, std::vector<RGBA>(16, kWhite));
        writeText(root_ / (base + ".sheet.json"), c.description);
        EXPECT_EQ(SpriteSheet::loadResource(base), nullptr);
        // Asking for a sprite of the failed sheet must not add a second line.
        EXPECT_EQ(Sprite::loadResource(base + ":0"), nullptr);
        ASSERT_EQ(Log::lines().size(), 1u);
        // The message has to name the description file, not just the path that was asked for.
        EXPECT_NE(Log::lines()[0].find(base + ".sheet.json"), std::string::npos) << Log::lines()[0];
        EXPECT_NE(Log::lines()[0].find(c.reason), std::string::npos) << Log::lines()[0];
    }
    // Not an image at all.
    Log::clear();
    writeText(root_ / "Images/Bad/Text.png", "not a png");
    EXPECT_EQ(Texture::loadResource("Images/Bad/Text"), nullptr);
    EXPECT_EQ(logLinesMentioning("Images/Bad/Text"), 1);
}

}  // namespace

// Drawing sprites into the off-screen frame: draw order by z, sorting order and creation, hidden
// renderers, placement by pivot, mirroring and rotation, and tint with alpha.
#include "tests/render/RenderFixture.h"

#include "engine/render/SpriteRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {

class SpriteDrawTest : public FrameTest {
protected:
    /// A sprite of one colour, size units square, centred on its node.
    SpriteRenderer* square(const char* name, RGBA colour, Vec3 position, float size = 1) {
        Node* n = scene_->createNode(name);
        n->setLocalPosition(position);
        auto* r = n->addComponent<SpriteRenderer>();
        r->sprite = Sprite::create(texture(1, 1, {colour}), {0, 0, 1, 1}, {0.5f, 0.5f}, 1.0f / size);
        return r;
    }
};

TEST_F(SpriteDrawTest, NearerZIsDrawnOnTopThenSortingOrderThenCreation) {
    auto* red = square("Red", kRed, {0, 0, 0});
    square("Blue", kBlue, {0.2f, 0, -1});  // nearer, created later
    render();
    EXPECT_EQ(atWorld({0, 0}), kBlue);
    EXPECT_EQ(atWorld({-0.4f, 0}), kRed);  // only red reaches there
    EXPECT_EQ(Renderer::instance().lastDrawCount(), 2);

    // Creation order must not matter: the nearer one wins even when created first.
    red->node().setLocalPosition({0, 0, -2});
    render();
    EXPECT_EQ(atWorld({0, 0}), kRed);

    // Same z: the higher sorting order is on top, and with equal orders the later one.
    red->node().setLocalPosition({0, 0, -1});
    render();
    EXPECT_EQ(atWorld({0, 0}), kBlue);
    red->sortingOrder = 1;
    render();
    EXPECT_EQ(atWorld({0, 0}), kRed);

    // A parent's z counts: a child of a far parent is far.
    Node* far = scene_->createNode("Far");
    far->setLocalPosition({0, 0, 5});
    red->node().setParent(far, false);
    red->node().setLocalPosition({0, 0, -1});
    red->sortingOrder = 0;
    render();
    EXPECT_EQ(atWorld({0, 0}), kBlue);
}

TEST_F(SpriteDrawTest, DisabledAndInactiveRenderersAreNotDrawn) {
    camera_->background = {0, 1, 0, 1};
    auto* a = square("A", kRed, {-1, 0, 0});
    auto* b = square("B", kBlue, {1, 0, 0});
    a->setEnabled(false);
    b->node().setActive(false);
    render();
    EXPECT_EQ(atWorld({-1, 0}), kGreen);
    EXPECT_EQ(atWorld({1, 0}), kGreen);
    EXPECT_EQ(Renderer::instance().lastDrawCount(), 0);
    a->setEnabled(true);
    b->node().setActive(true);
    render();
    EXPECT_EQ(atWorld({-1, 0}), kRed);
    EXPECT_EQ(atWorld({1, 0}), kBlue);
}

TEST_F(SpriteDrawTest, PivotAndPixelsPerUnitPlaceTheSprite) {
    // 4 x 2 image pixels at 2 a unit: 2 x 1 units, pivot at the bottom-left corner, at (1, 1).
    Node* n = scene_->createNode("Box");
    n->setLocalPosition({1, 1, 0});
    auto* r = n->addComponent<SpriteRenderer>();
    r->sprite = Sprite::create(texture(4, 2, std::vector<RGBA>(8, kWhite)), {0, 0, 4, 2}, {0, 0}, 2);
    render();
    EXPECT_EQ(atWorld({1.05f, 1.05f}), kWhite);
    EXPECT_EQ(atWorld({2.95f, 1.95f}), kWhite);
    EXPECT_EQ(atWorld({0.95f, 1.5f}), kBlack);
    EXPECT_EQ(atWorld({2.5f, 2.05f}), kBlack);
    EXPECT_EQ(atWorld({3.05f, 1.5f}), kBlack);
    EXPECT_EQ(r->bounds(), (Rect{1, 1, 2, 1}));
    // Exact pixel edges: 100 screen pixels a unit, world (1, 1) is pixel (740, 260) from the top.
    EXPECT_EQ(at(740, 259), kWhite);
    EXPECT_EQ(at(740, 260), kBlack);
    EXPECT_EQ(at(739, 259), kBlack);

    // It turns about its pivot: a quarter turn anticlockwise swings it up and to the left.
    n->setLocalEulerAngles({0, 0, 90});
    render();
    EXPECT_EQ(atWorld({0.05f, 1.05f}), kWhite);
    EXPECT_EQ(atWorld({0.95f, 2.95f}), kWhite);
    EXPECT_EQ(atWorld({1.05f, 1.5f}), kBlack);
    EXPECT_EQ(atWorld({0.5f, 3.05f}), kBlack);
}

TEST_F(SpriteDrawTest, ShearedPoseStillCoversItsShape) {
    // A turned child of an unevenly scaled parent is a rhombus, not a rectangle.
    Node* parent = scene_->createNode("Wide");
    parent->setLocalScale({2, 1, 1});
    auto* r = square("Diamond", kWhite, {0, 0, 0}, 2);
    r->node().setParent(parent, false);
    r->node().setLocalEulerAngles({0, 0, 45});
    render();
    // The square's corners sit at distance sqrt(2) on the axes, then x doubles: (+-2.83, 0), (0, +-1.41).
    EXPECT_EQ(atWorld({0, 0}), kWhite);
    EXPECT_EQ(atWorld({2.6f, 0}), kWhite);
    EXPECT_EQ(atWorld({0, 1.3f}), kWhite);
    EXPECT_EQ(atWorld({1.5f, 1.0f}), kBlack);
    EXPECT_EQ(atWorld({0, 1.6f}), kBlack);
    EXPECT_NEAR(r->bounds().w, 5.657f, 1e-3);
    EXPECT_NEAR(r->bounds().h, 2.828f, 1e-3);
}

TEST_F(SpriteDrawTest, ScaleFlipAndRotationTurnTheImage) {
    // A 2 x 2 image of four colours, 2 x 2 units, centred on its node at the origin.
    auto tex = texture(2, 2, {kRed, kGreen, kBlue, kWhite});  // top row: red, green
    struct Case {
        const char* name;
        Vec2 scale;
        bool flipX, flipY;
        float degrees;
        bool mirroredParent;
        RGBA topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"as drawn", {1, 1}, false, false, 0, false, kRed, kGreen, kBlue, kWhite},
        {"negative x scale", {-1, 1}, false, false, 0, false, kGreen, kRed, kWhite, kBlue},
        {"flipX", {1, 1}, true, false, 0, false, kGreen, kRed, kWhite, kBlue},
        {"flipX undoes negative x scale", {-1, 1}, true, false, 0, false, kRed, kGreen, kBlue, kWhite},
        {"mirrored parent", {1, 1}, false, false, 0, true, kGreen, kRed, kWhite, kBlue},
        {"negative y scale", {1, -1}, false, false, 0, false, kBlue, kWhite, kRed, kGreen},
        {"flipY", {1, 1}, false, true, 0, false, kBlue, kWhite, kRed, kGreen},
        {"turned 90 degrees anticlockwise", {1, 1}, false, false, 90, false, kGreen, kWhite, kRed, kBlue},
        {"turned 180 degrees", {1, 1}, false, false, 180, false, kWhite, kBlue, kGreen, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = scene_->createNode("Parent");
        if (c.mirroredParent) parent->setLocalScale({-1, 1, 1});
        Node* n = scene_->createNode("Sprite", parent);
        n->setLocalScale({c.scale.x, c.scale.y, 1});
        n->setLocalEulerAngles({0, 0, c.degrees});
        auto* r = n->addComponent<SpriteRenderer>();
        r->sprite = Sprite::create(tex, {0, 0, 2, 2}, {0.5f, 0.5f}, 1);
        r->flipX = c.flipX;
        r->flipY = c.flipY;
        render();
        EXPECT_EQ(atWorld({-0.5f, 0.5f}), c.topLeft);
        EXPECT_EQ(atWorld({0.5f, 0.5f}), c.topRight);
        EXPECT_EQ(atWorld({-0.5f, -0.5f}), c.bottomLeft);
        EXPECT_EQ(atWorld({0.5f, -0.5f}), c.bottomRight);
        EXPECT_EQ(atWorld({0, 1.1f}), kBlack);  // nothing outside the 2 x 2 units
        scene_->destroy(parent);
        scene_->removeDestroyed();
    }
}

TEST_F(SpriteDrawTest, TintMultipliesColourAndAlphaBlends) {
    camera_->background = {0, 0, 1, 1};
    auto* r = square("Tinted", kWhite, {0, 0, 0}, 2);
    r->color = {1, 0.5f, 0, 0.5f};
    render();
    RGBA p = atWorld({0, 0});
    // Half of (255, 128, 0) over blue.
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_NEAR(p.g, 64, 2);
    EXPECT_NEAR(p.b, 128, 2);
    EXPECT_EQ(p.a, 255);
    r->color = {1, 1, 1, 0};
    render();
    EXPECT_EQ(atWorld({0, 0}), kBlue);
    // A sprite's own transparent pixels let the background through.
    r->color = Color::white();
    r->sprite = Sprite::create(texture(2, 1, {kRed, {0, 0, 0, 0}}), {0, 0, 2, 1}, {0.5f, 0.5f}, 1);
    render();
    EXPECT_EQ(atWorld({-0.5f, 0}), kRed);
    EXPECT_EQ(atWorld({0.5f, 0}), kBlue);
}

}  // namespace

TEST_F(SpriteDrawTest, ACopyCutByTheEdgesOfTheOutputShowsEachTexelWhereItFalls) {
    // 4 x 5 texels of their own colours, 8 a unit: 12.5 screen pixels a texel times the scale.
    constexpr int kW = 4, kH = 5;
    std::vector<RGBA> texels;
    for (int row = 0; row < kH; ++row)
        for (int col = 0; col < kW; ++col) texels.push_back({30 + 50 * col, 20 + 40 * row, 200});
    struct Case {
        const char* what;
        Vec2 position;  // the bottom-left corner
        Vec2 scale;
        bool opaque;
    };
    const Case cases[] = {
        {"past the top-left corner", {-6.63f, 3.07f}, {1, 1}, true},
        {"past the bottom-right corner", {6.21f, -3.73f}, {1.3f, 1.7f}, false},
        {"past every side, like a sky", {-7.1f, -4.37f}, {29, 17}, true},
        {"past the top by a sliver of its first texel", {0, 3.6f - 0.625f + 0.02f}, {1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene_ = std::make_unique<Scene>("Cut");
        Scene::setActive(scene_.get());
        scene_->createNode("Main Camera")->addComponent<Camera>()->node().setLocalPosition({0, 0, -10});
        camera_ = Camera::mainIn(scene_.get());
        camera_->background = {0, 0, 0, 1};
        std::vector<RGBA> pixels = texels;
        if (!c.opaque) pixels[0].a = 254;  // blended rather than copied
        Node* n = scene_->createNode("Picture");
        n->setLocalPosition({c.position.x, c.position.y, 0});
        n->setLocalScale({c.scale.x, c.scale.y, 1});
        n->addComponent<SpriteRenderer>()->sprite = Sprite::create(texture(kW, kH, pixels), {0, 0, kW, kH}, {0, 0}, 8);
        render();
        const float texelW = 12.5f * c.scale.x, texelH = 12.5f * c.scale.y;
        const float left = 640 + c.position.x * 100, top = 360 - c.position.y * 100 - kH * texelH;
        // Every pixel whose centre lies within the picture shows the texel under it, or within a
        // pixel of its edge the neighbour's colour.
        int wrong = 0, checked = 0;
        for (int y = 0; y < 720; y += 3)
            for (int x = 0; x < 1280; x += 3) {
                const float u = (x + 0.5f - left) / texelW, v = (y + 0.5f - top) / texelH;
                if (u < 0 || v < 0 || u >= kW || v >= kH) continue;
                ++checked;
                const RGBA got = at(x, y);
                bool near = false;
                for (float dx : {-1.0f, 0.0f, 1.0f})
                    for (float dy : {-1.0f, 0.0f, 1.0f}) {
                        const int col = std::clamp(int(std::floor(u + dx / texelW)), 0, kW - 1);
                        const int row = std::clamp(int(std::floor(v + dy / texelH)), 0, kH - 1);
                        const RGBA want = texels[size_t(row * kW + col)];
                        near = near || (std::abs(got.r - want.r) <= 1 && std::abs(got.g - want.g) <= 1 &&
                                        std::abs(got.b - want.b) <= 1);
                    }
                if (!near && wrong++ < 3) ADD_FAILURE() << "pixel " << x << ", " << y << " shows " << got;
            }
        EXPECT_GT(checked, 20);
        EXPECT_EQ(wrong, 0);
    }
}

// Canvas scaling, rectangle anchoring and projecting screen points onto rectangles.
#include <gtest/gtest.h>

#include "UIFixture.h"

using engine::Rect;
using engine::Vec2;

namespace {

// Rectangles are in canvas units with x and y at the lower-left corner, so the full reference
// canvas is (-960, -540, 1920, 1080).
void expectRect(Rect got, Rect want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3f) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3f) << what;
}

TEST(Canvas, ScalesWithTheScreenHeightAndShowsMoreWidthOnWideScreens) {
    struct Case {
        int w, h;
        float scale, width;
    };
    // The scale is the screen height over 1080, and the width is the screen width divided by that
    // scale. For 3200 x 1440 this gives 4/3 and 2400; for the upright 1080 x 1920 it gives 1.78
    // and 607.5.
    const Case cases[] = {
        {1920, 1080, 1, 1920},        {1280, 720, 2.0f / 3, 1920},          {2400, 1080, 1, 2400},
        {3200, 1440, 4.0f / 3, 2400}, {1080, 1920, 1920.0f / 1080, 607.5f},
    };
    for (const Case& c : cases) {
        UIFixture f(c.w, c.h);
        EXPECT_FLOAT_EQ(f.canvas->scale(), c.scale) << c.w << "x" << c.h;
        EXPECT_NEAR(f.canvas->size().x, c.width, 1e-2f) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(f.canvas->size().y, 1080);
        // The screen's top-left corner is the canvas's upper-left, its bottom-right the lower-right.
        Vec2 tl = f.canvas->screenToCanvas({0, 0});
        EXPECT_NEAR(tl.x, -c.width / 2, 1e-2f);
        EXPECT_NEAR(tl.y, 540, 1e-3f);
        // The opposite corner goes through the inverse conversion, so both directions and the flip
        // of the y axis are covered.
        Vec2 br = f.canvas->canvasToScreen({c.width / 2, -540});
        EXPECT_NEAR(br.x, c.w, 1e-2f);
        EXPECT_NEAR(br.y, c.h, 1e-2f);
    }
}

TEST(RectTransform, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, anchored, sizeDelta, pivot;
        Rect want;
    };
    // The size is the span between the anchors plus sizeDelta, and the pivot sits at the anchor
    // plus the anchored position. For the top-right corner that is (960 - 10, 540 - 20) = (950,
    // 520); with the pivot at the upper right, the lower-left corner is (850, 470). The bottom
    // strip is 1920 - 100 = 1820 wide.
    const Case cases[] = {
        {"stretched", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {-960, -540, 1920, 1080}},
        {"stretched with margins", {0, 0}, {1, 1}, {0, 0}, {-40, -20}, {0.5f, 0.5f}, {-940, -530, 1880, 1060}},
        {"top-right corner", {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1, 1}, {850, 470, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {30, 40}, {200, 100}, {0, 0}, {-930, -500, 200, 100}},
        {"bottom strip", {0, 0}, {1, 0}, {0, 10}, {-100, 80}, {0.5f, 0}, {-910, -530, 1820, 80}},
        {"centre, off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 100}, {0, 1}, {100, -100, 200, 100}},
    };
    for (const Case& c : cases) {
        UIFixture f;
        auto* r = f.rect(c.name, c.anchorMin, c.anchorMax, c.anchored, c.sizeDelta, c.pivot);
        expectRect(r->canvasRect(), c.want, c.name);
    }
}

TEST(RectTransform, NestedRectanglesFollowTheirParentAndTheScreenWidth) {
    UIFixture f;
    auto* panel = f.box("Panel", {100, 0}, {400, 200});
    // Pinned 10 units inside the panel's upper-left corner.
    auto* badge = f.rect("Badge", {0, 1}, {0, 1}, {10, -10}, {50, 50}, {0, 1}, &panel->node());
    // The panel's upper-left corner is (-100, 100), so the badge's is (-90, 90), and its lower
    // edge is 50 further down at 40.
    expectRect(badge->canvasRect(), {-90, 40, 50, 50}, "badge");
    auto* corner = f.rect("Corner", {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1, 1});

    panel->sizeDelta = {600, 200};  // grows to the left and right
    panel->setAnchoredPosition({0, 0});
    // Layout carries the panel's new size on to its child. The panel's left edge is now at -300,
    // so the badge starts at -290.
    engine::UISystem::layout(*f.canvas);
    expectRect(badge->canvasRect(), {-290, 40, 50, 50}, "badge after the panel grew");

    engine::UISystem::setScreenSize(2400, 1080);  // a wider screen: the right edge moves out
    engine::UISystem::layout(*f.canvas);
    // At 2400 units wide the right edge is at 1200, and 1200 - 10 - 100 = 1090.
    expectRect(corner->canvasRect(), {1090, 470, 100, 50}, "corner on a wide screen");
    // The offset from the anchor is what stays fixed when the screen changes; the node's position
    // follows from it.
    EXPECT_EQ(corner->anchoredPosition(), Vec2(-10, -20));
}

TEST(RectTransform, MovingTheNodeMovesTheAnchoredPositionAndBack) {
    UIFixture f;
    auto* r = f.rect("Stick", {1, 0.5f}, {1, 0.5f}, {0, 0}, {80, 80});
    // The anchor is the middle of the right edge, canvas point (960, 0), and a zero offset puts
    // the node right on it.
    EXPECT_EQ(r->node().position().xy(), Vec2(960, 0));
    r->node().setPosition({500, 100, 0});
    // Moving the node rewrites the offset: 500 - 960 = -460. In the other direction, an offset of
    // -100 puts the node at 860, and this is read before another layout has run.
    EXPECT_EQ(r->anchoredPosition(), Vec2(-460, 100));
    r->setAnchoredPosition({-100, -50});
    EXPECT_EQ(r->node().localPosition().xy(), Vec2(860, -50));
    engine::UISystem::layout(*f.canvas);
    // A layout after the move must keep the new offset, not bring back an earlier one.
    EXPECT_EQ(r->anchoredPosition(), Vec2(-100, -50));
}

TEST(RectTransform, ScreenPointToLocalPointInRectangle) {
    {
        UIFixture f(1280, 720);  // 2/3 screen pixels per canvas unit
        auto* r = f.rect("Pad", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {100, 100}, {0, 0});
        // Canvas point (250, 130) on this screen.
        Vec2 screen{(250 + 960) * 2.0f / 3, (540 - 130) * 2.0f / 3};
        Vec2 local;
        ASSERT_TRUE(engine::screenPointToLocalPointInRectangle(*r, screen, local));
        // Local points are measured from the pivot, here the lower-left corner at (200, 100), so
        // (250, 130) becomes (50, 30). The world point below keeps the canvas coordinates.
        EXPECT_NEAR(local.x, 50, 1e-3f);
        EXPECT_NEAR(local.y, 30, 1e-3f);
        engine::Vec3 world;
        ASSERT_TRUE(engine::screenPointToWorldPointInRectangle(*r, screen, world));
        EXPECT_NEAR(world.x, 250, 1e-3f);
        EXPECT_NEAR(world.y, 130, 1e-3f);
    }
    {
        UIFixture f;
        auto* r = f.box("Turned", {0, 0}, {200, 100});
        r->node().setLocalEulerAngles({0, 0, 90});  // its long side now runs up the screen
        Vec2 local;
        // The point is 50 units above the centre. After a quarter turn the rectangle's own x axis
        // points up, so that is (50, 0) locally.
        ASSERT_TRUE(engine::screenPointToLocalPointInRectangle(*r, {960, 540 - 50}, local));
        EXPECT_NEAR(local.x, 50, 1e-3f);
        EXPECT_NEAR(local.y, 0, 1e-3f);
        // Turned, the rectangle reaches 100 units up and down but only 50 to each side. Ignoring
        // the rotation would swap these two answers.
        EXPECT_TRUE(r->containsCanvasPoint({0, 90}));
        EXPECT_FALSE(r->containsCanvasPoint({90, 0}));
    }
    {
        // This node has no canvas above it, so there is no scale to convert with and the function
        // must report failure.
        engine::Scene scene("NoCanvas");
        auto* r = scene.createNode("Loose")->addComponent<engine::RectTransform>();
        Vec2 local;
        EXPECT_FALSE(engine::screenPointToLocalPointInRectangle(*r, {0, 0}, local));
    }
}

}  // namespace

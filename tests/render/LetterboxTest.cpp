// A window shows the art's pixel grid at the largest whole scale that fits, with bars around it,
// and pointer positions in the window land on the right frame pixel.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

struct LetterboxCase {
    int windowW, windowH;
    int frameW, frameH;  // the frame the scene is drawn into
};

TEST(Letterbox, TheFrameIsTheGridTimesTheLargestWholeStepThatFits) {
    const LetterboxCase cases[] = {
        {1280, 720, 1280, 720},  // 4x, no bars
        {1366, 768, 1280, 720},  // 4x with bars all round
        {1920, 1080, 1920, 1080},
        {1280, 1024, 1280, 720},  // 5:4: bars above and below
        {800, 700, 640, 360},
        {300, 200, 320, 180},  // smaller than the grid: drawn at 1x, shown shrunk
    };
    auto& renderer = engine::Renderer::instance();
    for (const LetterboxCase& c : cases) {
        ASSERT_TRUE(renderer.init(false, c.windowW, c.windowH));
        EXPECT_EQ(renderer.width(), c.frameW) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(renderer.height(), c.frameH) << c.windowW << "x" << c.windowH;
        if (c.frameW <= c.windowW) {
            // The window's centre is the frame's centre; the top-left of the frame sits past the bar.
            engine::Vec2 centre = renderer.windowToFrame(c.windowW / 2.0f, c.windowH / 2.0f);
            EXPECT_NEAR(centre.x, c.frameW / 2.0f, 1) << c.windowW;
            EXPECT_NEAR(centre.y, c.frameH / 2.0f, 1) << c.windowW;
            engine::Vec2 corner = renderer.windowToFrame((c.windowW - c.frameW) / 2.0f, (c.windowH - c.frameH) / 2.0f);
            EXPECT_NEAR(corner.x, 0, 1);
            EXPECT_NEAR(corner.y, 0, 1);
        }
    }
    renderer.shutdown();
}

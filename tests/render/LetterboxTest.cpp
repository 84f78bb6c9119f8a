// A window shows the art's pixel grid at the largest whole scale that fits, with bars around it,
// and pointer positions in the window land on the right frame pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

struct LetterboxCase {
    int windowW, windowH;
    int frameW, frameH;  // the frame the scene is drawn into
};

TEST(Letterbox, TheFrameIsTheGridTimesTheLargestWholeStepThatFits) {
    const LetterboxCase cases[] = {
        {1280, 720, 1280, 720},                             // 4x, no bars
        {1366, 768, 1280, 720},                             // 4x with bars all round
        {1920, 1080, 1920, 1080}, {1280, 1024, 1280, 720},  // 5:4: bars above and below
        {800, 700, 640, 360},     {300, 200, 320, 180},     // smaller than the grid: drawn at 1x, shown shrunk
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

namespace {
// The colour of a window pixel as last presented (the software renderer draws into the window's
// own surface on SDL's dummy video driver).
bool windowPixel(int x, int y, Uint8& r, Uint8& g, Uint8& b) {
    SDL_Surface* s = SDL_GetWindowSurface(engine::Renderer::instance().window());
    if (!s) return false;
    SDL_LockSurface(s);
    Uint32 v = 0;
    std::memcpy(&v, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    SDL_GetRGB(v, s->format, &r, &g, &b);
    SDL_UnlockSurface(s);
    return true;
}
}  // namespace

TEST(Letterbox, AFrameDrawnStraightToTheWindowSitsBetweenBlackBars) {
    auto& renderer = engine::Renderer::instance();
    ASSERT_TRUE(renderer.init(false, 1366, 768));
    engine::Scene scene("Letterbox");
    engine::Scene::setActive(&scene);
    auto* camera = scene.createNode("Camera")->addComponent<engine::Camera>();
    camera->background = {1, 0, 0, 1};
    for (bool kept : {false, true}) {
        renderer.render(scene, kept);
        Uint8 r = 0, g = 0, b = 0;
        if (!windowPixel(5, 5, r, g, b)) GTEST_SKIP() << "no window surface on this video driver";
        EXPECT_EQ(int(r) + g + b, 0) << "the bar is not black, kept " << kept;
        ASSERT_TRUE(windowPixel(683, 384, r, g, b));
        EXPECT_EQ(int(r), 255) << "kept " << kept;
        EXPECT_EQ(int(g) + b, 0) << "kept " << kept;
    }
    engine::Scene::setActive(nullptr);
    renderer.shutdown();
}

// Screenshots of the off-screen frame, and render components read from scene data.
#include "tests/render/RenderFixture.h"

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {

using RenderOutputTest = FrameTest;

TEST_F(RenderOutputTest, ScreenshotWritesTheFrameAsA1280x720Png) {
    camera_->background = {0, 0, 1, 1};
    Node* n = scene_->createNode("Dot");
    // One texel at one pixel a unit makes a one-unit square, 100 output pixels wide around the
    // centre: x 590 to 690, y 310 to 410. So (640, 360) is red and (10, 10) shows the background.
    n->addComponent<SpriteRenderer>()->sprite = Sprite::create(texture(1, 1, {kRed}), {0, 0, 1, 1}, {0.5f, 0.5f}, 1);
    render();
    // A missing folder is a mistake in the path: nothing is created for it.
    EXPECT_FALSE(Renderer::instance().screenshot((root_ / "shots" / "frame.png").string()));
    EXPECT_FALSE(std::filesystem::exists(root_ / "shots"));
    auto file = root_ / "frame.png";
    ASSERT_TRUE(Renderer::instance().screenshot(file.string()));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // IMG_Load picks a pixel format to suit the file, so the image is converted to a fixed R, G,
    // B, A byte order before px reads it.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(img->w, 1280);
    EXPECT_EQ(img->h, 720);
    auto px = [&](int x, int y) {
        // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes.
        const std::uint8_t* p = static_cast<const std::uint8_t*>(img->pixels) + y * img->pitch + x * 4;
        return RGBA{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(px(640, 360), kRed);
    EXPECT_EQ(px(10, 10), kBlue);
    SDL_FreeSurface(img);
}

// Based on ContentTest because the engine run opens and closes the renderer itself; the video
// driver therefore has to be set here.
TEST_F(ContentTest, HeadlessRunWritesTheRequestedFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Engine::registerScene("RenderProbe", [](Scene& scene) {
        Node* cam = scene.createNode("Main Camera");
        cam->setLocalPosition({0, 0, -10});
        cam->addComponent<Camera>()->background = {0, 1, 0, 1};
    });
    EngineOptions options;
    options.headless = true;
    options.scene = "RenderProbe";
    options.frames = 3;
    auto file = root_ / "probe.png";
    // Frame 2 falls within the three frames run, whether they count from 0 or from 1.
    options.screenshots.emplace_back(2, file.string());
    EXPECT_EQ(Engine::instance().run(options), 0);
    SDL_Surface* img = IMG_Load(file.string().c_str());
    ASSERT_NE(img, nullptr) << IMG_GetError();
    EXPECT_EQ(img->w, 1280);
    EXPECT_EQ(img->h, 720);
    SDL_FreeSurface(img);
    EXPECT_FALSE(Renderer::instance().initialized());  // the run closed its output
}

TEST_F(ContentTest, ScreenshotWithoutAnOutputFailsWithAReason) {
    // Shuts the renderer down first, so the result does not depend on which test ran before.
    Renderer::instance().shutdown();
    EXPECT_FALSE(Renderer::instance().screenshot((root_ / "none.png").string()));
    // The count of exactly one relies on SetUp having emptied the log.
    EXPECT_EQ(logLinesMentioning("none.png"), 1);
    EXPECT_FALSE(std::filesystem::exists(root_ / "none.png"));
}

TEST_F(RenderOutputTest, SceneDataSetsUpCamerasAndRenderers) {
    // The component types have to be registered before buildScene can find them by the names in
    // the data.
    registerEngineComponents();
    writePng(root_ / "Images/Ui/Bar.png", 2, 1, {kGreen, kWhite});
    writeText(
        root_ / "Images/Ui/Bar.sheet.json",
        R"({ "pixelsPerUnit": 1, "sprites": [ { "name": "L", "rect": [0, 0, 1, 1] }, { "name": "R", "rect": [1, 0, 1, 1] } ] })");
    auto doc = nlohmann::json::parse(R"({
      "objects": [
        { "name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
          "components": [ { "type": "Camera", "orthographicSize": 1.8, "background": "#ff0000" } ] },
        { "name": "Icon", "position": [0.5, 0, 0],
          "components": [ { "type": "SpriteRenderer", "sprite": "Images/Ui/Bar:R", "color": [1, 1, 1, 1],
                            "flipX": true, "sortingOrder": 3 } ] },
        { "name": "Strip", "position": [0, 0, 1],
          "components": [ { "type": "MeshRenderer", "texture": "Images/Ui/Bar", "textureOffset": [0.5, 0],
                            "textureScale": [1, 1], "color": "#ffffff80", "sortingOrder": 2 } ] }
      ]
    })");
    SceneLoader::buildScene(*scene_, doc, "inline.json");
    // The fixture's own camera is older and still enabled, so getting Cam here shows that the tag
    // decides.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->node().name(), "Cam");
    EXPECT_FLOAT_EQ(cam->orthographicSize, 1.8f);
    EXPECT_EQ(cam->background, (Color{1, 0, 0, 1}));
    auto* icon = scene_->findByName("Icon")->getComponent<SpriteRenderer>();
    ASSERT_NE(icon, nullptr);
    // R is the second sprite in the sheet, index 1, so the name and the index must lead to the
    // same sprite.
    EXPECT_EQ(icon->sprite, Sprite::loadResource("Images/Ui/Bar:1"));
    EXPECT_TRUE(icon->flipX);
    EXPECT_EQ(icon->sortingOrder, 3);
    auto* strip = scene_->findByName("Strip")->getComponent<MeshRenderer>();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->material->mainTexture, Texture::loadResource("Images/Ui/Bar"));
    EXPECT_EQ(strip->material->textureOffset, (Vec2{0.5f, 0}));
    // The alpha byte 80 is 128 in decimal, and 128 / 255 is about 0.502, hence the tolerance.
    EXPECT_NEAR(strip->material->color.a, 0.5f, 0.01f);
    EXPECT_EQ(strip->sortingOrder, 2);
    // At size 1.8 the output shows 200 pixels a unit: the icon's unit square spans 0 to 1.
    render();
    // atWorld() converts with the fixture's camera at 100 pixels a unit, while Cam draws at 200.
    // World x 0.5 thus reads pixel 690, which Cam shows as x 0.25, inside the icon; -0.5 reads
    // pixel 590, x -0.25, where the red background shows.
    EXPECT_EQ(atWorld({0.5f, 0}), kWhite);
    EXPECT_EQ(atWorld({-0.5f, 0}), kRed);

    // A missing sprite path is a load error naming it.
    auto bad = nlohmann::json::parse(R"({ "objects": [ { "name": "X",
      "components": [ { "type": "SpriteRenderer", "sprite": "Images/Ui/Gone" } ] } ] })");
    EXPECT_THROW(SceneLoader::buildScene(*scene_, bad, "bad.json"), std::exception);
    // The exception type says nothing about the cause, so the log is searched for the path.
    EXPECT_GE(logLinesMentioning("Images/Ui/Gone"), 1);
}

}  // namespace

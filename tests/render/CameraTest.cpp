// The orthographic camera: which camera is main, the view size and pixel scale, and the world to
// screen conversions both ways.
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

using CameraTest = FrameTest;

TEST_F(CameraTest, ViewSizeAndPixelScaleFollowTheOutput) {
    EXPECT_EQ(camera_->pixelWidth(), 1280);
    EXPECT_EQ(camera_->pixelHeight(), 720);
    EXPECT_FLOAT_EQ(camera_->pixelsPerUnit(), 100);
    EXPECT_FLOAT_EQ(camera_->halfSize().x, 6.4f);
    EXPECT_FLOAT_EQ(camera_->halfSize().y, 3.6f);

    camera_->orthographicSize = 5;
    EXPECT_FLOAT_EQ(camera_->pixelsPerUnit(), 72);
    // A wider output shows more world sideways, never more height.
    Renderer::instance().onResize(1000, 500);
    EXPECT_EQ(camera_->pixelWidth(), 1000);
    EXPECT_FLOAT_EQ(camera_->halfSize().x, 10);
    EXPECT_FLOAT_EQ(camera_->halfSize().y, 5);
    EXPECT_FLOAT_EQ(camera_->pixelsPerUnit(), 50);
    cameraNode_->setLocalPosition({2, 1, -10});
    EXPECT_EQ(camera_->viewRect(), (Rect{-8, -4, 20, 10}));
}

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWays) {
    cameraNode_->setLocalPosition({2, 1, -10});
    struct Case {
        Vec3 world;
        Vec3 screen;
        Vec2 pixel;
    };
    const Case cases[] = {
        {{2, 1, 0}, {640, 360, 10}, {640, 360}},         // the camera's own position: the centre
        {{0, 0, 0}, {440, 260, 10}, {440, 460}},         // screen y up, pixel y down
        {{-4.4f, -2.6f, 5}, {0, 0, 15}, {0, 720}},       // the view's bottom-left corner
        {{8.4f, 4.6f, -10}, {1280, 720, 0}, {1280, 0}},  // its top-right corner
    };
    for (const Case& c : cases) {
        Vec3 s = camera_->worldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        EXPECT_NEAR(s.z, c.screen.z, 1e-3);
        Vec3 w = camera_->screenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        Vec2 p = camera_->worldToPixel(c.world.xy());
        EXPECT_NEAR(p.x, c.pixel.x, 1e-3);
        EXPECT_NEAR(p.y, c.pixel.y, 1e-3);
        Vec2 back = camera_->pixelToWorld(c.pixel);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
    }
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
    EXPECT_EQ(Camera::main(), camera_);
    Node* second = scene_->createNode("Second");
    Camera* other = second->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera_);  // first in creation order
    second->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), other);
    second->setActive(false);
    EXPECT_EQ(Camera::main(), camera_);
    camera_->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    second->setActive(true);
    EXPECT_EQ(Camera::main(), other);
    // Cameras of another scene never count.
    Scene elsewhere("Elsewhere");
    Camera* far = elsewhere.createNode("Cam")->addComponent<Camera>();
    EXPECT_EQ(Camera::mainIn(&elsewhere), far);
    EXPECT_EQ(Camera::main(), other);
}

}  // namespace

// The camera: following without scrolling back, its limits, the climbing level's height, and the
// glide into the boss arena with game time frozen.
#include "tests/hero/HeroFixture.h"

#include <tuple>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"

using namespace herotest;
using game::CameraManager;
using game::GameManager;
using game::GameState;

class Camera : public HeroScene {
protected:
    void SetUp() override {
        HeroScene::SetUp();
        start("HeroTest", false);
        GameManager::State = GameState::Playing;  // the hero's body stays kinematic: it stays put
        cam_ = cameraManager();
        ASSERT_NE(cam_, nullptr);
    }
    engine::Vec3 at() const { return cam_->node().position(); }
    /// Hero at p; one frame.
    void follow(engine::Vec2 p) {
        place(p);
        frames(1);
    }
    CameraManager* cam_ = nullptr;
};

TEST_F(Camera, FollowsTheHeroForwardButNeverBackAndStopsAtItsLimits) {
    struct Step {
        engine::Vec2 hero;
        float x, y;
    };
    const Step steps[] = {
        {{-3, 1}, 0, 0},    // left of Min: stays at Min
        {{5, 1}, 5, 0},     // forward
        {{3, 1}, 5, 0},     // back: stays
        {{8, 3}, 8, 1},     // 2 units above the hero's height minus 2
        {{9, 1.5f}, 9, 1},  // never lower again
    };
    cam_->Max = {40, 10};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        follow(steps[i].hero);
        EXPECT_FLOAT_EQ(at().x, steps[i].x);
        EXPECT_FLOAT_EQ(at().y, steps[i].y);
        EXPECT_EQ(cam_->CurrMin, (engine::Vec2{at().x, at().y}));
        EXPECT_FLOAT_EQ(at().z, -10);
    }
    follow({50, 30});  // beyond both limits: x stops at Max.x, y at Max.y
    EXPECT_FLOAT_EQ(at().x, 40);
    EXPECT_FLOAT_EQ(at().y, 10);
}

TEST_F(Camera, InTheClimbingLevelHeightFollowsProgressAlongASmoothStep) {
    game::Utils::CurrLevel = 3;
    cam_->Min = {0, 0};
    cam_->Max = {10, 4};
    for (auto [x, y] : {std::pair{5.0f, 2.0f}, {2.5f, 0.625f}, {0.0f, 0.0f}, {10.0f, 4.0f}, {12.0f, 4.0f}}) {
        SCOPED_TRACE(x);
        cam_->CurrMin = cam_->Min;
        follow({x, -30});  // the hero's own height does not matter here
        EXPECT_FLOAT_EQ(at().x, std::min(x, 10.0f));
        EXPECT_NEAR(at().y, y, 1e-5);
    }
}

TEST_F(Camera, StandsStillWhileTheGameWaitsWithoutAGlide) {
    follow({4, 1});
    GameManager::State = GameState::Wait;
    follow({8, 1});
    EXPECT_FLOAT_EQ(at().x, 4);
}

TEST_F(Camera, GlidesATenthAFrameAtTimeScaleZeroThenStartsTheBossAndRestoresTime) {
    auto* boss = engine::Scene::active()->createNode("Boss")->addComponent<TestBoss>();
    follow({4, 1});
    cam_->Max = {5.05f, 0};
    GameManager::State = GameState::Wait;
    engine::Time::setTimeScale(0);
    cam_->MoveToMax = true;
    for (int i = 1; i <= 10; ++i) {
        frames(1);
        EXPECT_NEAR(at().x, 4 + 0.1f * i, 1e-4);
        EXPECT_EQ(GameManager::State, GameState::Wait);
        EXPECT_EQ(boss->begun, 0);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    }
    frames(1);
    EXPECT_FLOAT_EQ(at().x, 5.05f);
    EXPECT_EQ(boss->begun, 1);
    EXPECT_EQ(boss->begunFrame, engine::Time::frameCount());
    EXPECT_EQ(GameManager::State, GameState::Playing);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(cam_->CurrMin, cam_->Max);
    EXPECT_TRUE(cam_->MoveToMax);
    frames(5);
    EXPECT_EQ(boss->begun, 1);
}

TEST_F(Camera, TheSideWallsHugTheViewsEdgesOnTheBorderLayer) {
    const engine::Vec2 half = game::Utils::ScreenSize();
    for (auto [name, x, off] : {std::tuple{"Left", -half.x, -0.1f}, {"Right", half.x, 0.1f}}) {
        engine::Node* wall = cam_->node().find(name);
        ASSERT_NE(wall, nullptr) << name;
        EXPECT_EQ(wall->localPosition(), (engine::Vec3{x, 0, 0}));
        EXPECT_EQ(engine::Layers::layerToName(wall->layer()), "Border");
        auto* box = wall->getComponent<engine::BoxCollider>();
        EXPECT_EQ(box->size(), (engine::Vec2{0.2f, 4 * half.y}));
        EXPECT_EQ(box->offset(), (engine::Vec2{off, 0}));
    }
}

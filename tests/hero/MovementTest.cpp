// The hero's body in play: jumping, dropping through platforms, water, the landing sound,
// climbing blocks, the start state by level.
#include "tests/hero/HeroFixture.h"

#include "engine/physics/BoxCollider.h"

using namespace herotest;
using game::Hero;

namespace {
bool onGround() { return Hero::Instance()->State() == Hero::StateEnum::Ground; }
}  // namespace

TEST_F(HeroScene, RunsAboutFourUnitsASecondAndAJumpRisesTwoPointOneUnits) {
    start();
    ASSERT_TRUE(until(onGround));
    const float x0 = heroPos().x, ground = heroPos().y;
    axis("Horizontal", 1);
    frames(60);
    EXPECT_NEAR(heroPos().x - x0, 4.0f, 0.35f);
    axis("Horizontal", 0);
    frames(30);
    float top = ground;
    jump(true);
    for (int i = 0; i < 60; ++i) {
        frames(1);
        if (i == 3) jump(false);
        top = std::max(top, heroPos().y);
    }
    EXPECT_NEAR(top - ground, 2.10f, 0.02f);  // docs/hero.md; clears a 1.92-high platform by 0.18
}

TEST_F(HeroScene, AHeldJumpTakesOffAgainAtEveryLandingWithOneLandingSoundEach) {
    start();
    ASSERT_TRUE(until(onGround));
    newSounds("Jump");
    jump(true);
    int takeOffs = 0, landings = 0, sounds = 0;
    Hero::StateEnum last = hero()->State();
    for (int i = 0; i < 200; ++i) {
        frames(1);
        sounds += newSounds("Jump");
        Hero::StateEnum now = hero()->State();
        if (last == Hero::StateEnum::Jump && now == Hero::StateEnum::Ground) ++landings;
        if (last == Hero::StateEnum::Ground && now == Hero::StateEnum::Jump) {
            ++takeOffs;
            // The take-off follows the landing at once: one frame on the ground.
            EXPECT_GT(heroVel().y, 0);
        }
        last = now;
    }
    EXPECT_GE(takeOffs, 3);
    EXPECT_GE(landings, 3);
    EXPECT_EQ(sounds, landings);
}

TEST_F(HeroScene, DownAndJumpDropsThroughAPlatformOnlyWithoutRunInput) {
    start();
    // On the one-way platform (its top at 0), with ground below.
    settle({1.5f, 1.2f});
    ASSERT_NEAR(hero()->feetTransform->position().y, 0, 0.05f);
    auto* feet = hero()->node().getComponent<engine::PolygonCollider>();
    axis("Vertical", -1);
    frames(2);
    jump(true);
    frames(2);
    EXPECT_FALSE(feet->enabled());
    jump(false);
    frames(60);
    EXPECT_TRUE(feet->enabled());
    EXPECT_NEAR(hero()->feetTransform->position().y, -1.92f, 0.05f);

    // With any horizontal input the same buttons jump.
    settle({1.5f, 1.2f});
    axis("Horizontal", 1);
    frames(1);
    jump(true);
    frames(2);
    EXPECT_TRUE(feet->enabled());
    EXPECT_GT(heroVel().y, 5);
    jump(false);

    // So does the jump alone with the stick centred: a jump in place, never a drop.
    axis("Horizontal", 0);
    axis("Vertical", 0);
    settle({1.5f, 1.2f});
    jump(true);
    frames(2);
    EXPECT_TRUE(feet->enabled());
    EXPECT_GT(heroVel().y, 5);
    jump(false);
    ASSERT_TRUE(until(onGround));
    EXPECT_NEAR(hero()->feetTransform->position().y, 0, 0.05f) << "dropped through";
}

TEST_F(HeroScene, DownAndJumpOnGroundWithNothingBelowJumps) {
    start();
    ASSERT_TRUE(until(onGround));
    axis("Vertical", -1);
    frames(2);
    jump(true);
    frames(2);
    EXPECT_TRUE(hero()->node().getComponent<engine::PolygonCollider>()->enabled());
    EXPECT_GT(heroVel().y, 5);
}

TEST_F(HeroScene, InWaterJumpDoesNothingAndLandingThereIsASplashWithoutSound) {
    start();
    ASSERT_TRUE(until(onGround));
    newSounds("Jump");
    place({19, 0});
    cameraManager()->CurrMin = {19, 0};
    frames(1);
    ASSERT_TRUE(until([&] { return hero()->State() == Hero::StateEnum::Sea; }));
    EXPECT_EQ(newSounds("Jump"), 0);
    EXPECT_EQ(countNamed("SeaEnter"), 1);
    jump(true);
    float highest = heroPos().y;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        highest = std::max(highest, heroPos().y);
    }
    EXPECT_LT(highest - heroPos().y, 0.05f);
    EXPECT_EQ(hero()->State(), Hero::StateEnum::Sea);
}

TEST_F(HeroScene, ABlockNamedMoveUpLiftsTheHeroOnlyWhenHitFromTheSide) {
    start();
    // Landing on its top (block top at -1.92): no lift.
    place({22.64f, 0});
    cameraManager()->CurrMin = {19, 0};
    settle({22.64f, 0});
    EXPECT_NEAR(heroPos().x, 22.64f, 0.01f);
    EXPECT_NEAR(hero()->feetTransform->position().y, -1.92f, 0.05f);

    // Wading into its side from the pool: lifted 1.3 above its top and 0.2 forward.
    place({20.5f, -1.4f});
    frames(1);
    ASSERT_TRUE(until([&] { return hero()->State() == Hero::StateEnum::Sea; }));
    axis("Horizontal", 1);
    ASSERT_TRUE(until([&] { return heroPos().y > -0.8f; }, 120));
    EXPECT_NEAR(heroPos().y, -1.92f + 1.3f, 0.1f);
    EXPECT_GT(heroPos().x, 21.8f);
}

TEST_F(HeroScene, TheWaterfallLevelStartsOnItsFeetAndTheOthersAirborne) {
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        game::Utils::CurrLevel = level;
        start("HeroTest", false);
        EXPECT_EQ(hero()->State(), level == 2 ? Hero::StateEnum::Ground : Hero::StateEnum::Jump);
        EXPECT_EQ(hero()->BulletType(), game::BulletType::M);
        EXPECT_FLOAT_EQ(hero()->Top()->animator->speed, 0.8f);
        engine::Engine::instance().stop();
    }
}

TEST_F(HeroScene, InTheClimbingLevelARisingHeroOnGroundStaysOnGround) {
    game::Utils::CurrLevel = 3;
    start();
    ASSERT_TRUE(until(onGround));
    hero()->Rigid2D()->setVelocity({0, 0.5f});
    hero()->CheckState();
    EXPECT_EQ(hero()->State(), Hero::StateEnum::Ground);
    game::Utils::CurrLevel = 1;
    hero()->CheckState();
    EXPECT_EQ(hero()->State(), Hero::StateEnum::Jump);
}

namespace {
/// A block of ground put into the running scene.
engine::Node* addGround(const char* name, engine::Vec2 at, engine::Vec2 size, bool oneWay) {
    engine::Node* n = engine::Scene::active()->createNode(name);
    n->setPosition({at.x, at.y, 0});
    n->setTag("Ground");
    n->setLayer(engine::Layers::nameToLayer("Ground"));
    auto* box = n->addComponent<engine::BoxCollider>();
    box->setSize(size);
    box->setOneWay(oneWay);
    return n;
}
}  // namespace

TEST_F(HeroScene, JumpingWhilePressingIntoAWallHeSlidesBackDownAndHisFeetStillGrip) {
    start();
    struct Case {
        const char* what;
        float startX;
        bool border;  // the right edge of the view, else a tall block
    };
    for (Case c : {Case{"the right edge of the view", 4, true}, Case{"a tall block", 11, false}}) {
        SCOPED_TRACE(c.what);
        if (c.border)
            cameraManager()->Max = {0, 0};  // the view stops with its right edge at x 6.4
        else
            addGround("Wall", {13, 1}, {0.4f, 6}, false);
        settle({c.startX, -0.8f});
        axis("Horizontal", 1);
        frames(90);  // pressed against it
        const float standing = heroPos().y;
        for (int jumps = 0; jumps < 3; ++jumps) {
            jump(true);
            frames(3);
            jump(false);
            frames(10);
            ASSERT_GT(heroPos().y, standing + 0.5f) << "jump " << jumps;
            // Up and down again in about the 0.85 s of a jump, never held in the air.
            ASSERT_TRUE(until([&] { return heroPos().y < standing + 0.01f; }, 60))
                << "jump " << jumps << " y=" << heroPos().y;
        }
        EXPECT_FALSE(hero()->IsDeath());
        axis("Horizontal", 0);
        cameraManager()->Max = {40, 0};
    }
    // Thrown back by a death on flat ground, he comes to rest on his feet.
    hero()->Death();
    ASSERT_TRUE(hero()->IsDeath());
    frames(90);
    EXPECT_EQ(heroVel().x, 0);
    EXPECT_EQ(heroVel().y, 0);
}

TEST_F(HeroScene, DroppingThroughAPlatformLandsOnTheNextOneBelow) {
    start();
    addGround("Lower", {1.5f, -1.0f}, {3, 0.2f}, true);  // its top 0.9 under the one of the scene
    settle({1.5f, 1.2f});
    ASSERT_NEAR(hero()->feetTransform->position().y, 0, 0.05f);
    axis("Vertical", -1);
    for (float below : {-0.9f, -1.92f}) {  // the lower platform, then the ground
        frames(2);
        jump(true);
        frames(2);
        jump(false);
        frames(60);
        EXPECT_TRUE(onGround());
        EXPECT_NEAR(hero()->feetTransform->position().y, below, 0.05f);
    }
}

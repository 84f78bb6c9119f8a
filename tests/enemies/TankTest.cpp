// The tanks: opening before they can be hit, aiming at 90 degrees a second along the shorter arc,
// firing along the barrel as drawn (mirrored too), and their deaths.
#include "tests/enemies/EnemyFixture.h"

#include <cmath>

#include "core/Prefabs.h"
#include "enemies/EnemyBulletN.h"
#include "enemies/Tank_1.h"
#include "enemies/Tank_2.h"
#include "enemies/Tank_3.h"

using namespace enemytest;
using game::Enemy;
using game::Tank;

namespace {

/// An angle folded into [0, 360).
float folded(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}

/// How far apart two directions are, degrees (0 to 180).
float apart(float a, float b) {
    const float d = folded(a - b);
    return d > 180 ? 360 - d : d;
}

}  // namespace

TEST(TankAim, TurnsAlongTheShorterArc) {
    struct Case {
        float current, target, step, expected;
    };
    const Case cases[] = {
        {350, 10, 5, 355},    {10, 350, 5, 5},     // across 0, both ways
        {0, 360, 5, 0},       {360, 0, 5, 360},    // the same direction: no turn
        {0, 270, 5, -5},      {270, 0, 5, 275},    // a quarter turn the short way
        {359, 1, 90, 361},    {90, 100, 90, 100},  // within reach: lands on the target
        {-720, 45, 10, -710},                      // whole turns do not count
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Tank::TurnTowards(c.current, c.target, c.step), c.expected) << c.current << " -> " << c.target;
}

class TankScene : public EnemyScene {
protected:
    void SetUp() override {
        EnemyScene::SetUp();
        // The level never starts: the hero stays where he is put and holds his fire.
        start("TankTest", false);
        engine::Scene::active()->findComponent<game::PanelReady>()->node().setActive(false);
        tank1 = placed<game::Tank_1>("Tank_1");
        tank2 = placed<game::Tank_2>("Tank_2");
        tank3 = placed<game::Tank_3>("Tank_3");
        ASSERT_TRUE(tank1 && tank2 && tank3);
    }
    /// Holds the hero still at an offset from a tank, shielded for good so that the tanks' shots
    /// leave him where he is.
    void heroAt(const Enemy& tank, engine::Vec2 offset) {
        const engine::Vec3 t = tank.node().position();
        place({t.x + offset.x, t.y + offset.y});
        hero()->_shield->setActive(true);
        hero()->HideShield(3600);
    }
    game::Tank_1* tank1 = nullptr;
    game::Tank_2* tank2 = nullptr;
    game::Tank_3* tank3 = nullptr;
};

TEST_F(TankScene, ATankOpensInItsStatedTimeAndIgnoresHitsUntilThen) {
    // Tank_1 is in view from the start: the hatch (0.2 s) and the rising gun (0.2 s).
    ASSERT_EQ(tank1->State(), Enemy::StateEnum::Open);
    EXPECT_FALSE(tank1->IsAllowChangeHeath());
    engine::Node& gun = tank1->gunAnimator->node();
    EXPECT_FALSE(gun.activeSelf()) << "the gun waits under the hatch";
    const long opened = engine::Time::frameCount() - 2;  // it began opening in the first frame
    while (tank1->State() == Enemy::StateEnum::Open && engine::Time::frameCount() < 60) {
        tank1->Heath(tank1->Heath() - 1);
        EXPECT_EQ(tank1->Heath(), 4);
        frames(1);
    }
    EXPECT_EQ(tank1->State(), Enemy::StateEnum::Live);
    EXPECT_NEAR(engine::Time::frameCount() - opened, 24, 1) << "0.4 s of opening";
    EXPECT_TRUE(gun.activeSelf());

    // Open, it takes heath hits and dies without paying; its wreck stays, its gun is gone.
    const int before = score();
    for (int i = 0; i < 4; ++i) tank1->Heath(tank1->Heath() - 1);
    EXPECT_EQ(tank1->State(), Enemy::StateEnum::Death);
    EXPECT_FALSE(tank1->IsAllowChangeHeath());
    engine::Ref<engine::Node> gunRef(&gun);
    frames(45);
    EXPECT_EQ(score(), before);
    EXPECT_FALSE(gunRef);
    EXPECT_EQ(tank1->gunAnimator, nullptr);
    EXPECT_FALSE(tank1->node().isDestroyed());
    EXPECT_EQ(tank1->node().getComponent<engine::Animator>()->currentStateName(0), "Wreck");
    EXPECT_EQ(newSounds("Explosive"), 3);
}

TEST_F(TankScene, ABunkerDestroyedWhileItOpensStaysAWreck) {
    ASSERT_EQ(tank1->State(), Enemy::StateEnum::Open);
    tank1->ForceDeath();  // the end-of-level sweep
    frames(90);
    EXPECT_EQ(tank1->State(), Enemy::StateEnum::Death);
    EXPECT_EQ(tank1->gunAnimator, nullptr);
    EXPECT_EQ(count<game::EnemyBulletN>(), 0u);
}

TEST_F(TankScene, Tank1TurnsItsGunAtNinetyDegreesASecondTowardsTheHero) {
    ASSERT_TRUE(until([&] { return tank1->State() == Enemy::StateEnum::Live; }, 60));
    engine::Node& gun = tank1->gunAnimator->node();
    struct Case {
        engine::Vec2 heroOffset;
        int frames;
        float barrel;
    };
    // The barrel starts pointing left (180); the offsets are from the tank's feet.
    const Case cases[] = {
        {{-5, 0}, 60, 180},   // straight left: already there
        {{0, 4}, 30, 135},    // straight above: 45 degrees in half a second ...
        {{0, 4}, 60, 90},     // ... and there after one
        {{-4, -4}, 30, 225},  // down-left
        {{5, 0}, 60, 270},    // straight right, half a circle (either way): halfway after a second ...
        {{5, 0}, 120, 0},     // ... and there after two
    };
    for (const Case& c : cases) {
        gun.setLocalEulerAngles({0, 0, 0});
        heroAt(*tank1, c.heroOffset);
        frames(c.frames);
        EXPECT_NEAR(apart(Tank::BarrelAngle(gun), c.barrel), 0, 0.6f)
            << c.heroOffset.x << ", " << c.heroOffset.y << " after " << c.frames
            << " frames: " << Tank::BarrelAngle(gun);
    }
}

TEST_F(TankScene, AMirroredTank2AimsAndFiresAlongItsBarrelAsDrawn) {
    tank2->Reverse();           // it now looks right
    heroAt(*tank2, {5, 3.5f});  // in front, up-right: the barrel should end at 45 degrees
    ASSERT_TRUE(until([&] { return tank2->State() == Enemy::StateEnum::Live; }, 120));
    frames(40);
    EXPECT_NEAR(apart(tank2->GetAngle(), 45), 0, 0.6f) << tank2->GetAngle();
    // Steady once there: no jitter from frame to frame.
    const float settled = tank2->gun->localEulerAngles().z;
    frames(5);
    EXPECT_FLOAT_EQ(tank2->gun->localEulerAngles().z, settled);
    ASSERT_TRUE(until([&] { return count<game::EnemyBulletN>() > 0; }, 120));
    const engine::Vec2 v = engine::Scene::active()->findComponent<game::EnemyBulletN>()->Velocity();
    EXPECT_NEAR(std::atan2(v.y, v.x) * engine::kRadToDeg, 45, 0.6f);
    EXPECT_NEAR(std::hypot(v.x, v.y), 8, 1e-3f);
}

TEST_F(TankScene, Tank2HoldsItsFireWhileTheHeroIsBehindIt) {
    heroAt(*tank2, {3, 0});  // behind: it looks left
    ASSERT_TRUE(until([&] { return tank2->State() == Enemy::StateEnum::Live; }, 120));
    frames(240);
    EXPECT_EQ(count<game::EnemyBulletN>(), 0u);
    EXPECT_FLOAT_EQ(tank2->gun->localEulerAngles().z, 0);
    EXPECT_EQ(tank2->attackCount, 0);
}

TEST_F(TankScene, Tank3WaitsWellInsideTheViewThenFiresBurstsOfThreeStraightAhead) {
    // Its x inside the 1.1 view but outside the 0.95 one: asleep.
    const float half = game::Utils::ScreenSize().x;
    place({tank3->node().position().x - 1.0f * half, tank3->node().position().y});
    frames(3);
    const float edge = cameraX() + 0.95f * half;
    ASSERT_GT(tank3->node().position().x, edge);
    ASSERT_LT(tank3->node().position().x, cameraX() + 1.1f * half);
    EXPECT_EQ(tank3->State(), Enemy::StateEnum::Sleep);
    tank1->ForceDeath();      // its shots would be counted too
    heroAt(*tank3, {-4, 3});  // out of the line of fire
    ASSERT_TRUE(until([&] { return tank3->State() == Enemy::StateEnum::Live; }, 120));
    // The gun's clip fires three 0.25 s apart, then pauses.
    ASSERT_TRUE(until([&] { return count<game::EnemyBulletN>() == 3; }, 200));
    for (auto* b : engine::Scene::active()->findComponents<game::EnemyBulletN>()) {
        EXPECT_NEAR(b->Velocity().x, -8, 1e-3f);
        EXPECT_NEAR(b->Velocity().y, 0, 1e-3f);
    }
    frames(30);
    EXPECT_EQ(count<game::EnemyBulletN>(), 3u) << "then the pause";
}

TEST_F(TankScene, ADyingTank2KeepsFiringItsBurstThenIsGoneAfterItsExplosions) {
    tank1->ForceDeath();      // its shots would be counted too
    heroAt(*tank2, {-6, 4});  // far enough that the shots are still flying when counted
    ASSERT_TRUE(until([&] { return tank2->State() == Enemy::StateEnum::Live; }, 120));
    ASSERT_TRUE(until([&] { return count<game::EnemyBulletN>() == 1; }, 200));
    const int before = score();
    tank2->ForceDeath();
    engine::Ref<engine::Node> body(&tank2->node());
    EXPECT_EQ(tank2->State(), Enemy::StateEnum::Live);
    EXPECT_FALSE(tank2->IsAllowChangeHeath());
    frames(34);
    EXPECT_TRUE(body);
    frames(4);
    EXPECT_FALSE(body);
    EXPECT_EQ(count<game::EnemyBulletN>(), 3u) << "the rest of the burst left during the explosions";
    EXPECT_EQ(score(), before);
}

TEST_F(TankScene, ARunnerTurnsBackAtATanksHull) {
    auto runnerTemplate = game::Prefabs::Load("Enemies/Runner");
    ASSERT_NE(runnerTemplate, nullptr);
    const float hull = tank1->node().position().x;
    engine::Node* runner = runnerTemplate->instantiate(engine::Vec3{hull - 3, 0, 0});
    auto* soldier = runner->getComponent<Enemy>();
    ASSERT_TRUE(until([&] { return soldier->State() == Enemy::StateEnum::Live; }, 120));
    runner->setLocalScale({1, 1, 1});  // running right, at the bunker
    ASSERT_TRUE(until([&] { return runner->localScale().x < 0; }, 240)) << "it never turned";
    EXPECT_LT(runner->position().x, hull - 0.8f) << "it stopped at the hull, not inside it";
}

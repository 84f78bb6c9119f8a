// Runners: landing, edges, walls, tanks, water, the shot; the spawner's cap and places; the gate's
// pairs. The RunnersTest scene keeps its camera at x 0 (the view spans x -6.4 to 6.4).
#include "tests/enemies/EnemyFixture.h"

#include <algorithm>

#include "devtools/GalleryLevel.h"
#include "core/Prefabs.h"
#include "enemies/EnemiesManager.h"
#include "enemies/EnemyBulletN.h"
#include "enemies/Runner.h"
#include "enemies/RunnerGate.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

using namespace enemytest;
using game::Enemy;
using game::Runner;

namespace {

class Runners : public EnemyScene {
protected:
    void SetUp() override {
        EnemyScene::SetUp();
        start("RunnersTest", false);
    }
    /// A runner from the template at p; it faces away from the hero, so the hero is put on the
    /// side it is to run from.
    Runner* spawn(engine::Vec2 p, int facing) {
        place({facing > 0 ? 40.0f : -40.0f, 1});
        engine::Node* n = game::Prefabs::Load("Enemies/Runner")->instantiate(engine::Vec3{p.x, p.y, 0});
        return n->getComponent<Runner>();
    }
    void removeGate() {
        if (auto* gate = placed<game::RunnerGate>("RunnerGate")) engine::Scene::active()->destroy(&gate->node());
    }
    game::GalleryLevel* level() const { return engine::Scene::active()->findComponent<game::GalleryLevel>(); }
    game::EnemiesManager* manager() const { return engine::Scene::active()->findComponent<game::EnemiesManager>(); }
    engine::Vec2 velocity(Runner* r) const { return r->node().getComponent<engine::Body>()->velocity(); }
};

}  // namespace

TEST_F(Runners, ARunnerStaysHiddenAndUnhittableUntilItFirstLands) {
    Runner* r = spawn({0, 0.5f}, 1);
    frames(2);
    auto* sprite = r->node().getComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(sprite->enabled());
    EXPECT_EQ(r->State(), Enemy::StateEnum::Sleep);
    r->Heath(0);
    EXPECT_EQ(r->Heath(), 1);
    ASSERT_TRUE(until([&] { return r->State() == Enemy::StateEnum::Live; }, 120));
    EXPECT_TRUE(sprite->enabled());
    EXPECT_NEAR(r->node().position().y, -1.92f, 0.05f);
    frames(10);
    EXPECT_NEAR(velocity(r).x, 3.5f, 0.01f);  // the template's speed, to the right
}

TEST_F(Runners, AtAnEdgeARunnerTurnsBackSevenTimesInTenAndLeapsTheRest) {
    // The seeds are picked so that one turns and one leaps; the draw decides, not the ground.
    struct Case {
        uint64_t seed;
        bool leaps;
    };
    for (const Case c : {Case{1, false}, Case{4, true}}) {
        engine::Random::seed(c.seed);
        Runner* r = spawn({0.5f, -1.9f}, 1);
        engine::Ref<engine::Node> node(&r->node());
        ASSERT_TRUE(until([&] { return !node || r->node().localScale().x < 0 || velocity(r).y > 1; }, 180));
        ASSERT_TRUE(node);
        EXPECT_LT(r->node().position().x, 2.0f);
        if (c.leaps) {
            EXPECT_GT(r->node().localScale().x, 0) << c.seed;
            ASSERT_TRUE(until([&] { return r->IsGround() && velocity(r).y == 0; }, 120));
            EXPECT_GT(r->node().position().x, 4.0f);  // over the pit, on the far side
        } else {
            EXPECT_LT(r->node().localScale().x, 0) << c.seed;
            frames(5);
            EXPECT_LT(velocity(r).x, 0);
        }
        engine::Scene::active()->destroy(&r->node());
        frames(1);
    }
}

TEST_F(Runners, ARunnerJumpsAtAWallAndTurnsBackAtATank) {
    removeGate();
    Runner* wall = spawn({9.5f, -1.9f}, 1);
    ASSERT_TRUE(until([&] { return velocity(wall).y > 1; }, 120));
    EXPECT_NEAR(wall->node().position().x, 10.75f, 0.1f);
    Runner* tank = spawn({-3.5f, -1.9f}, -1);
    ASSERT_TRUE(until([&] { return tank->State() == Enemy::StateEnum::Live; }, 60));
    EXPECT_LT(tank->node().localScale().x, 0);
    ASSERT_TRUE(until([&] { return tank->node().localScale().x > 0; }, 120));
    EXPECT_NEAR(tank->node().position().x, -4.65f, 0.1f);  // at the hull's face
    frames(5);
    EXPECT_GT(velocity(tank).x, 0);
}

TEST_F(Runners, ARunnerThatTouchesWaterSplashesAndVanishesWithoutScore) {
    Runner* r = spawn({-8, -1}, -1);
    engine::Ref<engine::Node> node(&r->node());
    const int before = score();
    ASSERT_TRUE(until([&] { return !node; }, 120));
    EXPECT_EQ(score(), before);
    EXPECT_EQ(countRoots("SeaEnter"), 1);
    EXPECT_EQ(countRoots("EnemyEX"), 0);
}

TEST_F(Runners, ARunnerStopsForAStraightShotAheadAndRunsOnHalfASecondLater) {
    removeGate();
    Runner* r = spawn({-4.4f, -1.9f}, 1);
    r->RandomFireStart(1);
    r->RandomFireDelta(1);
    ASSERT_TRUE(until([&] { return count<game::EnemyBulletN>() > 0; }, 180));
    EXPECT_TRUE(r->IsFire());
    auto* bullet = engine::Scene::active()->findComponent<game::EnemyBulletN>();
    EXPECT_EQ(bullet->Velocity(), (engine::Vec2{8, 0}));
    EXPECT_FLOAT_EQ(bullet->node().localScale().x, 1);
    EXPECT_FLOAT_EQ(bullet->node().position().z, -3);
    frames(1);
    EXPECT_FLOAT_EQ(velocity(r).x, 0);
    frames(28);
    EXPECT_FLOAT_EQ(velocity(r).x, 0);
    frames(4);
    EXPECT_FALSE(r->IsFire());
    EXPECT_NEAR(velocity(r).x, 3.5f, 0.01f);
}

TEST_F(Runners, TheSpawnerSendsNoneWhileTheCapIsReachedOrTheLevelHasNoPlace) {
    removeGate();
    Runner* first = spawn({-1, -1.9f}, 1);
    first->RandomFireStart(2000);
    Runner* second = spawn({-2, -1.9f}, 1);
    frames(6 * 60 + 5);  // past the first attempt at 6 s
    EXPECT_EQ(count<Runner>(), 2u);
    EXPECT_GE(manager()->durationRunner, 2);
    EXPECT_LE(manager()->durationRunner, 4);
    second->ForceDeath();
    ASSERT_TRUE(until([&] { return count<Runner>() == 1; }, 30));
    ASSERT_TRUE(until([&] { return count<Runner>() == 2; }, 4 * 60 + 5));
    // The new one is beside the view and holds its fire as the manager says. (The dead one's
    // memory may be reused by the new one, so it is told apart from the survivor.)
    Runner* made = nullptr;
    for (Runner* r : engine::Scene::active()->findComponents<Runner>())
        if (r != first && r->node().parent() == &manager()->node()) made = r;
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->node().position().x, 1.1f * game::Utils::ScreenSize().x, 0.5f);
    EXPECT_FLOAT_EQ(made->RandomFireStart(), 5);

    // Nowhere to stand beside the view: no runner, and the next attempt still comes.
    level()->maxRunner = 10;
    level()->runnerSide = 4;
    const float due = manager()->durationRunner;
    frames(static_cast<int>(due * 60) + 5);
    EXPECT_EQ(count<Runner>(), 2u);
}

TEST_F(Runners, AGateInViewSendsPairsOneSecondApartUntilItIsBeyondTheView) {
    auto* gate = placed<game::RunnerGate>("RunnerGate");
    ASSERT_NE(gate, nullptr);
    frames(1);
    EXPECT_TRUE(gate->isActive);
    // The first pair 2 and 3 seconds after it came into view.
    frames(2 * 60 - 8);
    EXPECT_EQ(count<Runner>(), 0u);
    frames(8);
    EXPECT_EQ(count<Runner>(), 1u);
    frames(60);
    EXPECT_EQ(count<Runner>(), 2u);
    for (Runner* r : engine::Scene::active()->findComponents<Runner>()) {
        EXPECT_FLOAT_EQ(r->RandomFireStart(), 5);
        EXPECT_FLOAT_EQ(r->RandomFireDelta(), 4);
    }
    const float next = gate->durationRunner;
    EXPECT_GE(next, 5);
    EXPECT_LE(next, 8);
    engine::Ref<engine::Node> node(&gate->node());
    gate->node().setPosition({1.2f * game::Utils::ScreenSize().x + 0.3f, -1.9f, 0.5f});
    frames(2);
    EXPECT_FALSE(node);
}

TEST_F(Runners, AGateSendsNoRunnerOntoTheHeroInItsDoorwayAndThePairComesOnceHeHasGone) {
    auto* gate = placed<game::RunnerGate>("RunnerGate");
    ASSERT_NE(gate, nullptr);
    place({5.5f, -1.0f});  // in the doorway of the gate at x 5
    frames(1);
    ASSERT_TRUE(gate->isActive);
    frames(4 * 60);  // the first pair was due after 2 s
    EXPECT_EQ(count<Runner>(), 0u);
    place({-2, -1.0f});
    frames(60 + 5);
    EXPECT_EQ(count<Runner>(), 1u);
    frames(60);
    EXPECT_EQ(count<Runner>(), 2u);
}

TEST_F(Runners, AnUnseenRunnerSparesTheHeroAndNoneIsSentOverATank) {
    Runner* r = spawn({0, 0.5f}, 1);
    frames(1);
    EXPECT_TRUE(r->IsIgnoreHero());  // falling unseen
    ASSERT_TRUE(until([&] { return r->State() == Enemy::StateEnum::Live; }, 120));
    EXPECT_FALSE(r->IsIgnoreHero());
    // A hull beside the view where the next runner would drop: no place there.
    engine::Node* hull = engine::Scene::active()->createNode("TankParked");
    hull->setLayer(engine::Layers::nameToLayer("EnemyBody"));
    hull->setPosition({1.1f * game::Utils::ScreenSize().x, -1.2f, 0});
    hull->addComponent<engine::BoxCollider>()->setSize({1.8f, 1.2f});
    frames(1);
    EXPECT_EQ(level()->RunnerStartPosition(), (engine::Vec2{-1000, -1000}));
    engine::Scene::active()->destroy(hull);
    frames(1);
    EXPECT_NE(level()->RunnerStartPosition(), (engine::Vec2{-1000, -1000}));
}

TEST_F(Runners, InTheThirdLevelARunnerRunsOverEdgesAndLeapsOffEnemyGround) {
    game::Utils::CurrLevel = 3;
    removeGate();
    engine::Node* strip = engine::Scene::active()->createNode("EnemyGround");
    strip->setTag("Ground");
    strip->setLayer(engine::Layers::nameToLayer("EnemyGround"));
    strip->setPosition({-1, -1.4f, 0});
    strip->addComponent<engine::BoxCollider>()->setSize({2, 0.2f});
    Runner* r = spawn({-1.5f, -1}, 1);
    ASSERT_TRUE(until([&] { return r->State() == Enemy::StateEnum::Live; }, 60));
    EXPECT_TRUE(r->IsNextGround());  // no edge is feared on this level's path
    float highest = 0;
    ASSERT_TRUE(until(
        [&] {
            highest = std::max(highest, velocity(r).y);
            return r->node().position().x > 0.6f;
        },
        120));
    frames(10);
    for (int i = 0; i < 10; ++i, frames(1)) highest = std::max(highest, velocity(r).y);
    EXPECT_NEAR(highest, 10, 0.5f);  // the leap off the strip's end
    EXPECT_GT(r->node().localScale().x, 0);
}

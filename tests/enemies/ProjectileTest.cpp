// Enemy projectiles and explosion chains: when shells burst, bombs blowing up once, the timing of
// a chain. Run in the RiflemenTest scene with its riflemen taken away.
#include "tests/enemies/EnemyFixture.h"

#include "core/Prefabs.h"
#include "enemies/EnemyBombBullet.h"
#include "enemies/EnemyBulletBig.h"
#include "enemies/Explosive.h"

using namespace enemytest;

namespace {

// Fires real shell and bomb templates into a live scene, steps it frame by frame, and judges each
// outcome by the named nodes left behind, such as BulletEX, SeaEnter or EnemyEX. SetUp empties the
// scene of its shooters first, so what a test counts comes from its own shots. The tests keep an
// engine::Ref to a projectile's node and poll it, because the projectile destroys itself and the
// raw component pointer must not be used after that.
class Projectiles : public EnemyScene {
protected:
    void SetUp() override {
        EnemyScene::SetUp();
        start("RiflemenTest", false);
        for (const char* name : {"Lie 1", "Sea 1", "Sea Far", "Spinner 1"})
            if (engine::Node* n = engine::Scene::active()->findByName(name)) engine::Scene::active()->destroy(n);
        frames(1);
    }
    // T has to be a component of the named template, as the result is used unchecked. Velocity and
    // gravity are set before another frame runs, so the shell's first step already uses them.
    template <class T>
    T* shoot(const char* templ, engine::Vec2 at, engine::Vec2 velocity, float gravity) {
        engine::Node* n =
            game::Prefabs::Load(std::string("Enemies/Bullets/") + templ)->instantiate(engine::Vec3{at.x, at.y, -1});
        T* shell = n->getComponent<T>();
        shell->Velocity(velocity);
        shell->Gravity(gravity);
        return shell;
    }
    engine::Node* groundBox(engine::Vec2 at, engine::Vec2 size) {
        engine::Node* n = engine::Scene::active()->createNode("Ground");
        n->setTag("Ground");
        n->setLayer(engine::Layers::nameToLayer("Ground"));
        n->setPosition({at.x, at.y, 0});
        n->addComponent<engine::BoxCollider>()->setSize(size);
        return n;
    }
};

}  // namespace

TEST_F(Projectiles, AShellPassesAPlatformWhileRisingAndBurstsOnItWhileFalling) {
    groundBox({0, 0}, {3, 0.2f});
    auto* shell = shoot<game::EnemyBulletBig>("EnemyBulletBig", {0, -1.5f}, {0, 8}, 0.6f);
    engine::Ref<engine::Node> node(&shell->node());
    // Up through the platform at 8 units a second: it flies on.
    ASSERT_TRUE(until([&] { return node && node->position().y > 0.5f; }, 60));
    EXPECT_EQ(countRoots("BulletEX"), 0);
    // Back down onto it: a burst where it fell.
    ASSERT_TRUE(until([&] { return !node; }, 240));
    EXPECT_EQ(countRoots("BulletEX"), 1);
    EXPECT_EQ(countRoots("SeaEnter"), 0);
}

TEST_F(Projectiles, AShellFallingIntoWaterSplashesAndInTheThirdLevelBurstsOnAnyContact) {
    auto* sea = shoot<game::EnemyBulletBig>("EnemyBulletBig", {9, 0}, {0, -3}, 0.6f);
    engine::Ref<engine::Node> seaShell(&sea->node());
    ASSERT_TRUE(until([&] { return !seaShell; }, 120));
    EXPECT_EQ(countRoots("SeaEnter"), 1);
    EXPECT_EQ(countRoots("BulletEX"), 0);
    // CurrLevel is shared state, so it changes only once the splash half is over. The shot below
    // repeats the rising one of the previous test, which flew through the same platform.
    game::Utils::CurrLevel = 3;
    groundBox({0, 0}, {3, 0.2f});
    auto* rising = shoot<game::EnemyBulletBig>("EnemyBulletBig", {0, -1.5f}, {0, 8}, 0.6f);
    engine::Ref<engine::Node> node(&rising->node());
    ASSERT_TRUE(until([&] { return !node; }, 60));
    EXPECT_LT(game::Enemy::CameraPosition().y + 0.1f, 0.2f);
    EXPECT_EQ(countRoots("BulletEX"), 1);
}

TEST_F(Projectiles, ABombOnTheSeamOfTwoGroundBlocksBlowsUpOnceAndIsGoneAMomentLater) {
    // The blocks span x -2.5 to -1.5 and -1.5 to -0.5, so a bomb dropping at -1.5 meets both
    // colliders together. A single EX_Control afterwards shows that the second contact started no
    // further explosion.
    groundBox({-2, -1}, {1, 0.4f});
    groundBox({-1, -1}, {1, 0.4f});
    auto* bomb = shoot<game::EnemyBombBullet>("EnemyBombBullet", {-1.5f, 0.5f}, {0, 2}, 0.8f);
    engine::Ref<engine::Node> node(&bomb->node());
    frames(2);
    EXPECT_FLOAT_EQ(node->position().z, 0.5f);  // climbing: behind
    ASSERT_TRUE(until([&] { return node && bomb->node().getComponent<engine::Body>()->velocity().y < 0; }, 60));
    // The depth follows the sign of the vertical speed, so the bomb gets one more frame to react
    // to the turn just seen.
    frames(1);
    EXPECT_FLOAT_EQ(node->position().z, -2);  // falling: in front
    // The test for a lost node comes first, which keeps Struck from being called on a destroyed
    // bomb.
    ASSERT_TRUE(until([&] { return !node || bomb->Struck(); }, 120));
    ASSERT_TRUE(node);
    EXPECT_EQ(countRoots("EX_Control"), 1);
    frames(2);
    EXPECT_FALSE(node);
    frames(3);
    EXPECT_EQ(countRoots("EnemyEX"), 1);
    engine::Node* ex = engine::Scene::active()->findByName("EnemyEX");
    EXPECT_GE(ex->localScale().x, 1.8f);
    EXPECT_LE(ex->localScale().x, 2.2f);
}

TEST_F(Projectiles, AChainShowsItsExplosionsDelayApartAndCompletesAfterNumberTimesDelay) {
    struct Case {
        int number;
        float delay;
    };
    // At 60 frames a second the first case shows explosions at frames 0, 12 and 24 and completes
    // at 36; the second shows none and completes at 0. The 0.02 s tolerance is little more than
    // one frame.
    for (const Case c : {Case{3, 0.2f}, Case{0, 0.2f}}) {
        engine::Node* at = engine::Scene::active()->createNode("Wreck");
        at->setPosition({2, 0, 0});
        // Stays negative until the callback runs, which is what ends the loop below.
        long completedOn = -1;
        game::Explosive::Create(*at, {-0.5f, -0.5f}, {0.5f, 0.5f}, c.number, c.delay,
                                [&] { completedOn = engine::Time::frameCount(); });
        engine::Scene::active()->destroy(at);               // the chain outlives what caused it
        const long begun = engine::Time::frameCount() + 1;  // it starts on the next frame
        std::vector<long> shown;
        int before = countRoots("EnemyEX");
        for (int i = 0; i < 60 && completedOn < 0; ++i) {
            frames(1);
            const int now = countRoots("EnemyEX");
            // Adds one entry for each explosion that is new this frame, so two appearing together
            // would both be recorded.
            for (int k = before; k < now; ++k) shown.push_back(engine::Time::frameCount() - begun);
            before = now;
        }
        // Must stop the test on a mismatch, since the next line indexes shown up to c.number.
        ASSERT_EQ(shown.size(), static_cast<size_t>(c.number));
        for (int i = 0; i < c.number; ++i) EXPECT_NEAR(shown[i] / 60.0, i * c.delay, 0.02) << i;
        EXPECT_NEAR((completedOn - begun) / 60.0, c.number * c.delay, 0.02);
        frames(1);
        EXPECT_EQ(countRoots("EX_Control"), 0);
        frames(40);  // the explosions end with their clip
    }
}

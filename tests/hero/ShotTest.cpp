// Bullets against targets, the hit box against enemy bodies, and the power-ups from carrier to
// pickup.
#include "tests/hero/HeroFixture.h"

#include "core/Prefabs.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "hero/HeroBullet.h"
#include "hero/PowerUpAttive.h"
#include "hero/PowerUpBase.h"
#include "hero/PowerUpFly.h"

using namespace herotest;
using game::BulletType;

namespace {
/// A target tagged "Enemy" on the enemy layer, with a body so it meets static things too.
TestEnemy* target(engine::Vec2 at, int heath) {
    engine::Node* n = engine::Scene::active()->createNode("Target");
    n->setTag("Enemy");
    n->setLayer(engine::Layers::nameToLayer("Enemy"));
    n->setPosition({at.x, at.y, 0});
    auto* body = n->addComponent<engine::Body>();
    // Without gravity the target hangs where it was put.
    body->setGravityScale(0);
    n->addComponent<engine::BoxCollider>()->setSize({0.6f, 1.2f});
    auto* e = n->addComponent<TestEnemy>();
    e->heath = heath;
    return e;
}
size_t bulletCount() { return engine::Scene::active()->findComponents<game::HeroBullet>().size(); }
bool logged(const std::string& line) {
    for (auto& l : engine::Log::lines())
        if (l == line) return true;
    return false;
}
}  // namespace

TEST_F(HeroScene, ABulletSpendsItselfOnAnEnemyThatTakesTheHitAndPassesOneThatDoesNot) {
    start();
    hero()->BulletType(BulletType::N);  // his own gun stays quiet
    hero()->_shield->setActive(true);
    hero()->HideShield(100);
    auto* shut = target({1, -0.9f}, 1);
    shut->open = false;
    auto* open = target({3, -0.9f}, 2);
    auto* top = hero()->Top();
    // Clears shots he fired before the switch to N; one of them could hit a target or spoil the
    // final count. The frame after lets the removals take effect.
    for (auto* b : engine::Scene::active()->findComponents<game::HeroBullet>())
        engine::Scene::active()->destroy(&b->node());
    frames(1);
    // It flies right from x -1 and meets the shut target at 1 before the open one at 3, so a hit
    // on the second proves that the first let it through. One hit takes one point: 2 becomes 1.
    top->BeginBullet(top->bulletN, 0, {-1, -0.9f, 0}, 0);
    ASSERT_TRUE(until([&] { return open->Heath() < 2; }, 60));
    EXPECT_EQ(shut->Heath(), 1);
    EXPECT_EQ(open->Heath(), 1);
    frames(1);
    EXPECT_EQ(bulletCount(), 0u);
}

TEST_F(HeroScene, BulletsLeaveOnceBeyondTheViewEnlargedOneAndAHalfTimes) {
    start("HeroTest", false);
    auto* top = hero()->Top();
    auto* b = top->BeginBullet(top->bulletN, 0, {0, 0, 0}, 0);
    frames(1);
    ASSERT_TRUE(b->started());
    // The reference turns empty when the node is gone, where b would be left dangling.
    engine::Ref<engine::Node> bullet(&b->node());
    // 1.5 x 6.4 = 9.6 units right of the camera at 10 units a second: gone after about 0.96 s.
    frames(55);
    // 56 frames in, the bullet is about 9.3 units out, still inside 9.6. Eight more bring it to
    // about 10.7.
    EXPECT_TRUE(bullet);
    frames(8);
    EXPECT_FALSE(bullet);
}

TEST_F(HeroScene, AnEnemyBodyKillsUnlessItSparesTheHeroOrTheShieldIsUp) {
    start();
    ASSERT_TRUE(until([&] { return hero()->State() == game::Hero::StateEnum::Ground; }));
    // With his gun quiet he cannot shoot the targets, which have one point each, before they touch
    // him.
    hero()->BulletType(BulletType::N);
    auto* spare = target({heroPos().x, heroPos().y}, 1);
    spare->ignoreHero = true;
    frames(5);
    EXPECT_FALSE(hero()->IsDeath());
    engine::Scene::active()->destroy(&spare->node());
    hero()->_shield->setActive(true);
    hero()->HideShield(0.3f);
    target({heroPos().x, heroPos().y}, 1);
    frames(5);
    EXPECT_FALSE(hero()->IsDeath());  // shielded when the body came in
    hero()->_shield->setActive(false);
    // A new body, since the last one came in under the shield. Its box reaches 0.3 to each side,
    // so at 0.2 off it still covers his position.
    target({heroPos().x + 0.2f, heroPos().y}, 1);
    frames(5);
    EXPECT_TRUE(hero()->IsDeath());
}

TEST_F(HeroScene, ABoxOpensInTheCentralViewAndBurstsIntoAPickupThatArmsTheHero) {
    start();
    hero()->BulletType(BulletType::N);
    engine::Node* boxNode = game::Prefabs::Load("PowerUp/PowerUpBox")->instantiate({5.5f, -1.4f, 0.5f});
    auto* box = boxNode->getComponent<game::PowerUpBase>();
    frames(3);
    // x 5.5 is inside the view (6.4) but not its central 80 percent (5.12).
    EXPECT_EQ(box->_state, game::PowerUpBase::StateEnum::Sleep);
    // A sleeping box ignores this call; the same call once it is Live destroys it.
    box->InitPowerUp();
    EXPECT_FALSE(boxNode->isDestroyed());
    boxNode->setPosition({4.5f, -1.4f, 0.5f});
    frames(1);
    EXPECT_EQ(box->_state, game::PowerUpBase::StateEnum::Open);
    ASSERT_TRUE(until([&] { return box->_state == game::PowerUpBase::StateEnum::Live; }, 20));
    EXPECT_EQ(boxNode->find("Lid"), nullptr);

    // Set before the burst, which hands the type on to the pickup.
    box->bulletType = BulletType::L;
    box->InitPowerUp();
    EXPECT_TRUE(boxNode->isDestroyed());
    auto pickups = engine::Scene::active()->findComponents<game::PowerUpAttive>();
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(pickups[0]->BulletType(), BulletType::L);
    EXPECT_EQ(pickups[0]->node().position().xy(), (engine::Vec2{4.5f, -1.4f}));
    EXPECT_EQ(countNamed("EnemyEX"), 1);

    // The hero walks into it.
    newSounds("PowerUp");
    axis("Horizontal", 1);
    ASSERT_TRUE(until([&] { return hero()->BulletType() == BulletType::L; }, 240));
    EXPECT_EQ(newSounds("PowerUp"), 1);
    // The raw pointer pickups[0] is read only when the search still finds a pickup. With an empty
    // result the component may already be freed, and the short circuit keeps it from being
    // touched.
    EXPECT_TRUE(engine::Scene::active()->findComponents<game::PowerUpAttive>().empty() ||
                pickups[0]->node().isDestroyed());
    // The weapon also sets the animation speed of the upper body: 0.5 with L, against 0.8 at the
    // start with M.
    EXPECT_FLOAT_EQ(hero()->Top()->animator->speed, 0.5f);
}

TEST_F(HeroScene, APickupWithoutAWeaponSaysSoAndStillSetsIt) {
    start();
    engine::Node* n = game::Prefabs::CopyPrefabs("PowerUp/PowerUpActive");
    n->setPosition(heroPos());
    frames(1);
    EXPECT_TRUE(logged("Please, set bullet type for powerup"));
    ASSERT_TRUE(until([&] { return n->isDestroyed(); }, 120));
    // He started with M, so N can only come from the pickup's unset type.
    EXPECT_EQ(hero()->BulletType(), BulletType::N);
}

TEST_F(HeroScene, ACapsuleWaitsHiddenUntilTheViewHasPassedItThenDriftsAndBobs) {
    start("HeroTest", false);
    engine::Node* n = game::Prefabs::Load("PowerUp/PowerUpCapsule")->instantiate({2, 1, 0});
    auto* capsule = n->getComponent<game::PowerUpFly>();
    frames(2);
    EXPECT_FALSE(capsule->IsActive());
    EXPECT_FALSE(capsule->active->activeSelf());
    capsule->InitPowerUp();  // cannot be shot yet
    EXPECT_FALSE(n->isDestroyed());
    // The view reaches 6.4 to each side, so with the camera at 9 its left edge is at 2.6, just
    // past the capsule at 2.
    cameraManager()->CurrMin = {9, 0};
    game::GameManager::State = game::GameState::Playing;
    frames(2);
    EXPECT_TRUE(capsule->IsActive());
    EXPECT_TRUE(capsule->active->activeSelf());
    const float x0 = capsule->pos.x;
    frames(60);
    EXPECT_NEAR(capsule->pos.x - x0, capsule->MoveSpeed, 0.1f);
    // The wave runs on the global clock, not from the moment of waking, so it must be worked out
    // in the same frame as the position it is compared with. It is an offset from the starting
    // height of 1 and does not build up.
    const float wave = std::sin(engine::Time::time() * capsule->frequency) * capsule->magnitude;
    EXPECT_NEAR(n->position().y, 1 + wave, 1e-4);
}

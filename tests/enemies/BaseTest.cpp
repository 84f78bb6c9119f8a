// The enemy base: aiming, the burst rhythm, the hit entry, the standard death and enemy shots
// against the hero.
#include "tests/enemies/EnemyFixture.h"

#include <algorithm>
#include <cmath>

#include "app/GameRegistry.h"
#include "engine/data/ComponentRegistry.h"

#include "enemies/EnemyAttaked.h"
#include "enemies/EnemyBulletN.h"
#include "enemies/Lie.h"
#include "hero/HeroBullet.h"

using namespace enemytest;
using game::Enemy;

// SnappedAngle answers with multiples of 45 up to 360. A hero straight to the left gives 360, not
// 0, so code that compares the result must not expect 0 there.
TEST(EnemyAim, SnapsTheDirectionFromTheHeroToFortyFiveDegrees) {
    struct Case {
        engine::Vec2 heroOffset;
        float expected;
    };
    // The hero's offset from the enemy; the answer points from the hero to the enemy.
    auto at = [](float degrees) {
        // The factor is pi / 180, since the cosine and sine take radians.
        const float r = degrees * 0.017453292f;
        return engine::Vec2{5 * std::cos(r), 5 * std::sin(r)};
    };
    // A hero at 40 degrees puts the enemy at 220 from him, which snaps to 225; one at 20 gives
    // 200, which snaps to 180. The rows at 22.4 and 22.6 stand on either side of the border, 22.5,
    // where the answer changes.
    const Case cases[] = {{{5, 0}, 180},    {{-5, 0}, 360},   {{0, 5}, 270},  {{0, -5}, 90},
                          {{3, 3}, 225},    {{3, -3}, 135},   {at(40), 225},  {at(20), 180},
                          {at(22.4f), 180}, {at(22.6f), 225}, {{-3, 3}, 315}, {{-3, -3}, 45}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Enemy::SnappedAngle(c.heroOffset), c.expected) << c.heroOffset.x << ", " << c.heroOffset.y;
}

// The loop walks the component registry rather than a list of classes, so a newly registered enemy
// kind is checked without a change here. It counts as unarmoured until its name is added to the
// list.
TEST(EnemyKinds, ArmourRingsOnTanksBossesTheirGunsAndPartsAndTheProneOnly) {
    // Every enemy kind the game registers answers for itself whether a shot rings on it.
    game::registerGame();
    const std::vector<std::string> armoured = {"Tank_1",       "Tank_2", "Tank_3",     "Boss_1",
                                               "Boss_2",       "Boss_3", "Boss_2_Gun", "Boss_3_Gun",
                                               "EnemyAttaked", "Lie",    "Bomb",       "BombHole"};
    int kinds = 0;
    for (const std::string& name : engine::ComponentRegistry::names()) {
        // The component is made without a node or a scene, so IsArmoured has to answer from the
        // kind alone. The cast then drops registered components that are not enemies.
        const std::shared_ptr<engine::Component> made = engine::ComponentRegistry::find(name)->create();
        const auto* enemy = dynamic_cast<const Enemy*>(made.get());
        if (!enemy) continue;
        ++kinds;
        const bool expected = std::find(armoured.begin(), armoured.end(), name) != armoured.end();
        EXPECT_EQ(enemy->IsArmoured(), expected) << name;
    }
    // With twelve names in the list, at least thirteen enemies must have been met. This also fails
    // if the casts found nothing, when the loop would otherwise pass without checking anything.
    EXPECT_GT(kinds, static_cast<int>(armoured.size()));  // the others were asked too
}

TEST(EnemyBurst, AskForTheNextShotAfterAQuarterSecondUntilTheBurstEnds) {
    struct Case {
        int numberBullet;
        float delays[7];
    };
    // With three bullets, two short delays are followed by the rest of 3 and the pattern starts
    // again. With one bullet each shot ends its burst, so each delay is the rest. With 0 the rest
    // does not come in seven calls.
    const Case cases[] = {{3, {0.25f, 0.25f, 3, 0.25f, 0.25f, 3, 0.25f}},
                          {1, {3, 3, 3, 3, 3, 3, 3}},
                          {0, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}}};
    for (const Case& c : cases) {
        // The seven calls of a case share this running count, which is how BurstDelay knows its
        // place in the burst. Each case begins again from 0.
        int count = 0;
        for (float expected : c.delays)
            EXPECT_FLOAT_EQ(Enemy::BurstDelay(count, c.numberBullet, 3), expected) << c.numberBullet;
    }
}

TEST_F(EnemyScene, AimingHalfwayGivesZeroWhileTheHeroIsOnTheSideTheEnemyFaces) {
    start("RiflemenTest", false);
    // The hero's offset from this enemy is (-3, 0), the direction for which SnappedAngle gives
    // 360.
    auto* e = target({heroPos().x + 3, heroPos().y}, 1);
    EXPECT_FLOAT_EQ(e->AngleFollowHero(false), 360);  // the hero is straight left
    EXPECT_FLOAT_EQ(e->AngleFollowHero(true), 360);   // scale +1 points right, away from him
    e->Reverse();
    EXPECT_FLOAT_EQ(e->node().localScale().x, -1);
    // Only the facing has changed since the last call with true: the enemy now looks at the hero,
    // and the answer drops from 360 to 0. Without the flag the facing makes no difference, as the
    // next line checks.
    EXPECT_FLOAT_EQ(e->AngleFollowHero(true), 0);
    EXPECT_FLOAT_EQ(e->AngleFollowHero(false), 360);
}

TEST_F(EnemyScene, AnEnemyWithHeathThreeDiesOnTheThirdCountedHitAndPaysThreeHundredOnce) {
    start("RiflemenTest");
    auto* lie = placed<game::Lie>("Lie 1");
    ASSERT_NE(lie, nullptr);
    EXPECT_EQ(lie->Score, 300);
    ASSERT_TRUE(until([&] { return lie->State() == Enemy::StateEnum::Live; }, 10));
    const int before = score();
    // A hit is written as the current health less one. The health goes 3, 2, 1, 0, and the score
    // must stay still until the write that reaches 0.
    lie->Heath(lie->Heath() - 1);
    lie->Heath(lie->Heath() - 1);
    EXPECT_EQ(score(), before);
    lie->Heath(lie->Heath() - 1);
    EXPECT_EQ(score(), before + 300);
    EXPECT_EQ(lie->State(), Enemy::StateEnum::Death);
    lie->Heath(lie->Heath() - 1);  // dead: refused
    lie->ForceDeath();             // no health left: left alone
    EXPECT_EQ(score(), before + 300);
    EXPECT_EQ(lie->Heath(), 0);
    // The rifleman's death: an explosion 0.2 s later and no hop.
    const engine::Vec3 at = lie->node().position();
    // The node is destroyed during the frames below, so it is watched through a Ref, which turns
    // false when the node goes; a plain pointer would be left dangling.
    engine::Ref<engine::Node> body(&lie->node());
    // At 60 frames a second, six frames are 0.1 s, before the explosion is due. The eight that
    // follow bring it to 0.23 s, just past it.
    frames(6);
    EXPECT_TRUE(body);
    EXPECT_EQ(body->position(), at);
    frames(8);
    EXPECT_FALSE(body);
    EXPECT_EQ(countRoots("EnemyEX"), 1);
}

TEST_F(EnemyScene, AHitCountsOnlyInsideTheViewEnlargedByATenth) {
    start("RiflemenTest", false);
    // The x of ScreenSize is used as half the width of the view, so the border for hits lies 1.1
    // times that from the camera. If it were 4, the border would be at 4.4 and the two targets at
    // 4.35 and 4.45.
    const float halfWidth = game::Utils::ScreenSize().x;
    auto* inside = target({cameraX() + 1.1f * halfWidth - 0.05f, 0}, 2);
    auto* outside = target({cameraX() + 1.1f * halfWidth + 0.05f, 0}, 2);
    inside->Heath(inside->Heath() - 1);
    outside->Heath(outside->Heath() - 1);
    EXPECT_EQ(inside->Heath(), 1);
    EXPECT_EQ(outside->Heath(), 2);
}

TEST_F(EnemyScene, ADyingEnemyHopsBackAndUpThenExplodesAtScaleOneAndAHalf) {
    start("RiflemenTest", false);
    // target() sets the score to a hundred times the health, so this one pays 100.
    auto* e = target({2, 1}, 1);
    engine::Ref<engine::Node> node(&e->node());
    const int before = score();
    e->ForceDeath();
    EXPECT_EQ(score(), before + 100);
    EXPECT_EQ(e->State(), Enemy::StateEnum::Death);
    frames(1);
    EXPECT_EQ(node->getComponent<engine::Body>(), nullptr);  // its body is gone, its colliders stay
    frames(7);                                               // nearly 0.15 s: the hop has all but ended
    ASSERT_TRUE(node);
    EXPECT_NEAR(node->position().x, 1.5f, 0.02f);
    EXPECT_NEAR(node->position().y, 1.5f, 0.02f);
    // This is the ninth frame, 0.15 s after the death: the hop ends, the node goes and the
    // explosion takes its place.
    frames(1);
    EXPECT_FALSE(node);
    engine::Node* ex = engine::Scene::active()->findByName("EnemyEX");
    ASSERT_NE(ex, nullptr);
    EXPECT_FLOAT_EQ(ex->localScale().x, 1.5f);
    EXPECT_NEAR(ex->position().x, 1.5f, 0.02f);
    // The result is dropped on purpose: the call uses up the sounds heard so far, so that the next
    // one counts just those of the last frame.
    newSounds("Explosive");
    frames(1);
    EXPECT_EQ(newSounds("Explosive"), 1);  // heard as it appears
}

TEST_F(EnemyScene, ADeathFinishesWithoutABodyOrAnAnimator) {
    start("RiflemenTest", false);
    // The last argument leaves out the Body, and target() adds no animator. The death must still
    // run its course and leave its explosion within twelve frames, 0.2 s.
    auto* e = target({2, 1}, 1, false);
    engine::Ref<engine::Node> node(&e->node());
    e->ForceDeath();
    frames(12);
    EXPECT_FALSE(node);
    EXPECT_EQ(countRoots("EnemyEX"), 1);
}

TEST_F(EnemyScene, AHeroBulletPassesAnEnemyThatRefusesAndHitsTheOneBehindThroughItsChildCollider) {
    start("RiflemenTest");
    hero()->_shield->setActive(true);
    hero()->HideShield(100);
    settle({-3, -0.8f});
    const float y = heroPos().y + 0.2f;
    // Both targets stand at the height of the shot, the refusing one nearer, so the bullet has to
    // go through it to reach the other. It has a single point of health, so a hit that counted
    // would have killed it.
    auto* shut = target({heroPos().x + 1.5f, y}, 1);
    shut->open = false;
    auto* open = target({heroPos().x + 3, y}, 2);
    // Bullets the hero has already fired are removed, so that the one sent below is the one that
    // does the damage.
    for (auto* b : engine::Scene::active()->findComponents<game::HeroBullet>())
        engine::Scene::active()->destroy(&b->node());
    frames(1);
    auto* top = hero()->Top();
    top->BeginBullet(top->bulletN, 0, {heroPos().x, y, 0}, 0);
    // The box that is hit belongs to the child Hull, while the enemy component sits on its parent.
    // The loss of health shows that the bullet finds the enemy from the child's collider.
    ASSERT_TRUE(until([&] { return open->Heath() < 2; }, 60));
    EXPECT_EQ(shut->Heath(), 1);
}

TEST_F(EnemyScene, ARiflemansShotKillsTheHeroAndIsSpentOnAShieldedOne) {
    start("RiflemenTest");
    auto* lie = placed<game::Lie>("Lie 1");
    lie->heath = 1000;  // the hero's own gun must not end the duel
    ASSERT_TRUE(until([&] { return hero()->State() == game::Hero::StateEnum::Ground; }));
    hero()->_shield->setActive(true);
    hero()->HideShield(100);
    // The wait for a shot to exist comes first. Without it the next wait, for none to be left,
    // would succeed at once, before the rifleman had fired.
    ASSERT_TRUE(until([&] { return count<game::EnemyBulletN>() > 0; }, 120));
    ASSERT_TRUE(until([&] { return count<game::EnemyBulletN>() == 0; }, 60));
    EXPECT_FALSE(hero()->IsDeath());
    hero()->_shield->setActive(false);
    ASSERT_TRUE(until([&] { return hero()->IsDeath(); }, 300));
}

TEST_F(EnemyScene, AHitAnEnemySurvivesSparksAndTheHitThatKillsItExplodes) {
    start("RiflemenTest");
    hero()->_shield->setActive(true);
    hero()->HideShield(100);
    settle({-3, -0.8f});
    for (auto* b : engine::Scene::active()->findComponents<game::HeroBullet>())
        engine::Scene::active()->destroy(&b->node());
    const float y = heroPos().y + 0.2f;
    // Two points of health make the first bullet a hit it survives and the second the one that
    // kills.
    auto* e = target({heroPos().x + 2, y}, 2);
    frames(1);
    auto* top = hero()->Top();
    top->BeginBullet(top->bulletN, 0, {heroPos().x, y, 0}, 0);
    ASSERT_TRUE(until([&] { return e->Heath() == 1; }, 60));
    frames(1);
    EXPECT_EQ(countRoots("HeroBulletEX"), 1);
    engine::Ref<engine::Node> node(&e->node());
    top->BeginBullet(top->bulletN, 0, {heroPos().x, y, 0}, 0);
    ASSERT_TRUE(until([&] { return !node; }, 60));
    frames(1);
    EXPECT_EQ(countRoots("EnemyEX"), 1);
    EXPECT_LE(countRoots("HeroBulletEX"), 1);  // the first spark may be over; no new one
}

TEST_F(EnemyScene, ABossPartTakesHitsOnlyOnceBegunAndHandsItsDeathToItsOwner) {
    start("RiflemenTest", false);
    engine::Node* n = engine::Scene::active()->createNode("Gun1");
    n->setPosition({1, 1, 0});
    auto* part = n->addComponent<game::EnemyAttaked>();
    part->heath = 2;
    int handed = 0;
    // The right part adds 1 and a wrong one 100, so a total of 1 proves both that the action ran
    // once and that it was given this part.
    part->DeathAction([&](game::EnemyAttaked& p) { handed += &p == part ? 1 : 100; });
    frames(1);
    EXPECT_EQ(part->State(), Enemy::StateEnum::Sleep);
    // The part still sleeps, so this write is refused and the health stays at 2. After Begin the
    // same write counts.
    part->Heath(part->Heath() - 1);
    EXPECT_EQ(part->Heath(), 2);
    part->Begin();
    const int before = score();
    part->Heath(part->Heath() - 1);
    part->Heath(part->Heath() - 1);
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(score(), before);  // the owner decides what a part is worth
    EXPECT_EQ(part->State(), Enemy::StateEnum::Live);
    part->Heath(part->Heath() - 1);  // a wreck takes no more
    EXPECT_EQ(handed, 1);
    // Half a second is well beyond the 0.2 s in which an ordinary enemy is gone. The part's node
    // must still be there, since its removal is left to the owner.
    frames(30);
    EXPECT_FALSE(n->isDestroyed());
}

TEST_F(EnemyScene, TheLaserSparksOnAnEnemyItHurtsAndSurvives) {
    start("RiflemenTest");
    hero()->_shield->setActive(true);
    hero()->HideShield(100);
    settle({-3, -0.8f});
    auto* e = target({heroPos().x + 2.5f, heroPos().y + 0.2f}, 5);
    hero()->BulletType(game::BulletType::L);
    ASSERT_TRUE(until([&] { return e->Heath() < 5; }, 120));
    // The wait ends at the first loss of health, so 4 means that the laser took one point and not
    // several at once.
    EXPECT_EQ(e->Heath(), 4);
    frames(1);
    EXPECT_EQ(countRoots("HeroBulletEX"), 1);
}

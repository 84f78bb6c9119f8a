// Dying, the shield, coming back, and the life and weapon icons.
#include "tests/hero/HeroFixture.h"

#include "engine/render/SpriteSheet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace herotest;
using game::BulletType;
using game::GameManager;
using game::GameState;
using game::Hero;

namespace {
bool shieldOn() { return Hero::Instance()->_shield->activeSelf(); }
}  // namespace

TEST_F(HeroScene, LeavingTheViewKillsOnlyOnceTheShieldIsGone) {
    start();
    hero()->_shield->setActive(true);
    hero()->HideShield(1.0f);
    // Into the pit, in view.
    cameraManager()->CurrMin = {5, 0};
    // With the camera at x 0 the view ends at 6.4, and x 7.7 would lie outside it. At x 5 it
    // reaches 11.4, so he leaves through the bottom, not the side.
    frames(1);
    place({7.7f, -1.0f});
    // By the checks below 41 of the shield's 60 frames are gone, so he is under -3.6 with it still
    // up.
    frames(40);
    EXPECT_FALSE(hero()->IsDeath());
    EXPECT_LT(heroPos().y, -3.6f);
    ASSERT_TRUE(until([] { return !shieldOn(); }, 60));
    EXPECT_FALSE(hero()->IsDeath());  // the shield went after this frame's update
    frames(1);
    EXPECT_TRUE(hero()->IsDeath());
    EXPECT_EQ(GameManager::State, GameState::Wait);
}

TEST_F(HeroScene, DeathThrowsBackAndRebornThreeSecondsLaterWithTheBasicGunAndAShield) {
    start();
    ASSERT_TRUE(until([] { return Hero::Instance()->State() == Hero::StateEnum::Ground; }));
    // S differs from the M he comes back with, so the reset shows.
    hero()->BulletType(BulletType::S);
    ASSERT_EQ(hero()->Heath(), 2);
    hero()->Death();
    EXPECT_TRUE(hero()->IsDeath());
    EXPECT_EQ(GameManager::State, GameState::Wait);
    EXPECT_EQ(heroVel().x, -4);
    EXPECT_EQ(heroVel().y, 6);
    hero()->Death();  // ignored while dead
    // Three seconds are 180 frames: he must still be dead at 178 and gets ten more to return.
    // Heath going from 2 to 1, not 0, shows that the ignored call cost no life.
    frames(178);
    EXPECT_TRUE(hero()->IsDeath());
    ASSERT_TRUE(until([&] { return !hero()->IsDeath(); }, 10));
    EXPECT_EQ(hero()->Heath(), 1);
    EXPECT_EQ(GameManager::State, GameState::Playing);
    EXPECT_EQ(hero()->BulletType(), BulletType::M);
    EXPECT_TRUE(shieldOn());
    EXPECT_EQ(hero()->Facing(), 1);
    // The shield he returns with lasts 4 s, or 240 frames: it is up at 238 and gone by 242.
    frames(4 * 60 - 2);
    EXPECT_TRUE(shieldOn());
    frames(4);
    EXPECT_FALSE(shieldOn());
}

TEST_F(HeroScene, DyingWithNoLifeLeftOpensTheGameOverPanelAfterThreeSeconds) {
    start();
    ASSERT_TRUE(until([] { return Hero::Instance()->State() == Hero::StateEnum::Ground; }));
    // Heath counts lives in reserve, so 0 is still play on the last life. This death takes it to
    // -1, which is the end.
    hero()->Heath(0);
    EXPECT_FALSE(game::GamePlay::Instance->IsOver());
    hero()->Death();
    frames(170);
    EXPECT_FALSE(game::GamePlay::Instance->IsOver());
    // Taken at frame 170, before the 180-frame mark; the next look is at 185. A return to the
    // level would show as a jump in x between the two.
    const engine::Vec3 before = heroPos();
    frames(15);
    EXPECT_EQ(hero()->Heath(), -1);
    EXPECT_TRUE(game::GamePlay::Instance->IsOver());
    EXPECT_TRUE(hero()->IsDeath());
    EXPECT_EQ(GameManager::State, GameState::Wait);
    EXPECT_NEAR(heroPos().x, before.x, 0.1f);  // not put back in the level
    EXPECT_FALSE(shieldOn());
}

TEST_F(HeroScene, TheShieldPickupReplacesARunningShieldAndLeavesTheWeapon) {
    start();
    hero()->BulletType(BulletType::F);
    hero()->_shield->setActive(true);
    hero()->HideShield(4);
    frames(60);
    // B is the shield, not a gun: setting it leaves F in place and starts a shield of 10 s.
    hero()->BulletType(BulletType::B);
    EXPECT_EQ(hero()->BulletType(), BulletType::F);
    // This is 300 frames after the first shield began. Its timer, due at 240, would have switched
    // the new shield off if it were still running.
    frames(4 * 60);  // past the first shield's end
    EXPECT_TRUE(shieldOn());
    EXPECT_TRUE(hero()->IsInvisible());
    // Counted from the pickup, 240 + 357 = 597 frames and still up; six more make 603, past the
    // 600 of 10 s.
    frames(10 * 60 - 4 * 60 - 3);
    EXPECT_TRUE(shieldOn());
    frames(6);
    EXPECT_FALSE(shieldOn());
}

TEST_F(HeroScene, LifeIconsCountSpareLivesAndTheWeaponIconFollowsTheWeapon) {
    start();
    auto* hud = game::GamePlay::Instance;
    ASSERT_EQ(hud->heathIcons.size(), 3u);
    struct Row {
        int heath;
        bool a, b, c, over;
    };
    // Icon i shows while Heath is above i, so 2 lights icons 0 and 1. Both 0 and -1 leave the row
    // dark, but -1 also ends the game, here without a call to Death.
    for (Row r : {Row{3, true, true, true, false}, Row{2, true, true, false, false}, Row{0, false, false, false, false},
                  Row{-1, false, false, false, true}}) {
        SCOPED_TRACE(r.heath);
        hero()->Heath(r.heath);
        EXPECT_EQ(hud->heathIcons[0]->activeSelf(), r.a);
        EXPECT_EQ(hud->heathIcons[1]->activeSelf(), r.b);
        EXPECT_EQ(hud->heathIcons[2]->activeSelf(), r.c);
        EXPECT_EQ(hud->IsOver(), r.over);
    }
    auto sheet = engine::SpriteSheet::loadResource("Images/Games/Effects/PowerUp");
    for (auto [type, index] :
         {std::pair{BulletType::S, 27}, {BulletType::M, 23}, {BulletType::F, 17}, {BulletType::L, 21}}) {
        hero()->BulletType(type);
        EXPECT_EQ(hud->powerUp->sprite, sheet->at(index));
    }
    hero()->BulletType(BulletType::N);  // no icon of its own: the last one stays
    EXPECT_EQ(hud->powerUp->sprite, sheet->at(21));
}

namespace {
bool dead() { return Hero::Instance()->IsDeath(); }
}  // namespace

TEST_F(HeroScene, RebornAfterAFallIntoAPitHeStartsAtRestAndLands) {
    start();
    cameraManager()->CurrMin = {5, 0};
    frames(1);
    place({7.7f, -1.0f});
    ASSERT_TRUE(until(dead, 120));
    ASSERT_TRUE(until([] { return !dead(); }, 200));  // three seconds of falling later
    // The speed gained in the fall has to be cleared along with the position, or he would come
    // back already dropping fast.
    EXPECT_EQ(heroVel().x, 0);
    EXPECT_EQ(heroVel().y, 0);
    frames(1);
    EXPECT_GT(heroVel().y, -1);  // a fall that starts now, not one that goes on
    EXPECT_TRUE(until([] { return Hero::Instance()->State() == Hero::StateEnum::Ground; }, 180));
    EXPECT_FALSE(dead());
}

TEST_F(HeroScene, DeadForGoodTheBodyStopsAndPausingCannotCoverTheGameOver) {
    start();
    auto* hud = game::GamePlay::Instance;
    hero()->Heath(0);
    cameraManager()->CurrMin = {5, 0};
    frames(1);
    place({7.7f, -1.0f});
    ASSERT_TRUE(until([&] { return hud->IsOver(); }, 300));
    const engine::Vec3 lying = heroPos();
    // Ten seconds in which a body still under gravity would drop far; y must match exactly.
    frames(600);
    EXPECT_EQ(heroPos().y, lying.y);
    EXPECT_EQ(heroVel().y, 0);
    hud->buttonPause->click();
    frames(1);
    EXPECT_FALSE(hud->IsPause());
    EXPECT_TRUE(hud->IsOver());
    // A rewarded continue brings him back into play, falling in and landing.
    hero()->Heath(1);
    hero()->Reborn();
    hud->IsOver(false);
    // A body left out of the simulation after the game over would hang in the air and never land.
    EXPECT_TRUE(hero()->Rigid2D()->isDynamic());
    EXPECT_TRUE(until([] { return Hero::Instance()->State() == Hero::StateEnum::Ground; }, 240));
    hud->buttonPause->click();
    EXPECT_TRUE(hud->IsPause());  // in play the button pauses as before
}

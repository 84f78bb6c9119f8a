// Riflemen: the prone rifleman's rhythm, the water rifleman's rise and volley, the turret's looks
// and its cover. The RiflemenTest scene keeps its camera at x 0 and the hero out of play, so he
// neither fires nor falls.
#include "tests/enemies/EnemyFixture.h"

#include <algorithm>

#include "core/Prefabs.h"
#include "enemies/EnemyBulletBig.h"
#include "enemies/EnemyBulletN.h"
#include "enemies/Lie.h"
#include "enemies/Sea.h"
#include "enemies/Spinner.h"

using namespace enemytest;
using game::Enemy;

namespace {

class Riflemen : public EnemyScene {
protected:
    void SetUp() override {
        EnemyScene::SetUp();
        start("RiflemenTest", false);
        hero()->_shield->setActive(true);
        hero()->HideShield(1000);
    }
    void remove(const std::string& name) {
        if (engine::Node* n = engine::Scene::active()->findByName(name)) engine::Scene::active()->destroy(n);
    }
    /// Bullets of a type made during the last frame (they start on the next one).
    template <class T>
    static std::vector<T*> fresh() {
        std::vector<T*> out;
        for (T* b : engine::Scene::active()->findComponents<T>())
            if (!b->started()) out.push_back(b);
        return out;
    }
};

}  // namespace

TEST_F(Riflemen, AProneRiflemanShootsStraightLeftOnceEveryThreeSecondsWhicheverWayHeFaces) {
    remove("Sea 1");
    remove("Spinner 1");
    auto* lie = placed<game::Lie>("Lie 1");
    lie->Reverse();
    std::vector<long> shots;
    for (int i = 0; i < 8 * 60; ++i) {
        frames(1);
        for (auto* b : fresh<game::EnemyBulletN>()) {
            shots.push_back(engine::Time::frameCount());
            EXPECT_NEAR(b->Velocity().x, -10, 1e-4f);
            EXPECT_NEAR(b->Velocity().y, 0, 1e-4f);
            EXPECT_FLOAT_EQ(b->node().localScale().x, 1.2f);
        }
    }
    ASSERT_EQ(shots.size(), 3u);
    // Half a second to wake, then his clip's way to the firing frame; 3 s between shots.
    EXPECT_NEAR((shots[1] - shots[0]) / 60.0, 3.08, 0.05);
    EXPECT_NEAR((shots[2] - shots[1]) / 60.0, 3.08, 0.05);
}

TEST_F(Riflemen, AWaterRiflemanCanBeHitOnlyWhileRaisedAndThrowsAFanOfThreeShells) {
    remove("Lie 1");
    remove("Spinner 1");
    auto* sea = placed<game::Sea>("Sea 1");
    auto* far = placed<game::Sea>("Sea Far");
    ASSERT_NE(sea, nullptr);
    ASSERT_NE(far, nullptr);
    frames(1);
    EXPECT_EQ(sea->State(), Enemy::StateEnum::Live);
    // The level lets every rifleman ahead of the hero act; the far one waits for the view and
    // is not thrown away.
    EXPECT_EQ(far->State(), Enemy::StateEnum::Sleep);
    sea->heath = 2;
    int refusedBefore = 0;
    while (!sea->isReady && refusedBefore < 200) {
        sea->Heath(sea->Heath() - 1);
        ASSERT_EQ(sea->Heath(), 2);
        ++refusedBefore;
        frames(1);
    }
    ASSERT_TRUE(sea->isReady);
    EXPECT_GT(refusedBefore, 55);  // it rises a second after waking
    ASSERT_TRUE(until([&] { return count<game::EnemyBulletBig>() == 3; }, 60));
    std::vector<float> angles;
    for (auto* shell : fresh<game::EnemyBulletBig>()) {
        EXPECT_NEAR(shell->Velocity().x * shell->Velocity().x + shell->Velocity().y * shell->Velocity().y, 169, 0.01f);
        EXPECT_FLOAT_EQ(shell->Gravity(), 0.6f);
        EXPECT_FLOAT_EQ(shell->node().localScale().x, 1.3f);
        angles.push_back(shell->node().localEulerAngles().z);
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<float>{80, 90, 100}));
    sea->Heath(sea->Heath() - 1);  // raised: it counts
    EXPECT_EQ(sea->Heath(), 1);
    ASSERT_TRUE(until([&] { return !sea->isReady; }, 120));
    sea->Heath(sea->Heath() - 1);
    EXPECT_EQ(sea->Heath(), 1);
    // The next rise comes 6 s after the volley; a hit then kills and pays.
    const int before = score();
    ASSERT_TRUE(until([&] { return sea->isReady; }, 7 * 60));
    sea->Heath(sea->Heath() - 1);
    EXPECT_EQ(score(), before + 100);
    EXPECT_EQ(sea->State(), Enemy::StateEnum::Death);
}

TEST_F(Riflemen, AWaterRiflemanBeyondTheViewEnlargedOneAndAFifthIsRemovedWithoutScore) {
    auto* sea = placed<game::Sea>("Sea 1");
    frames(1);
    ASSERT_EQ(sea->State(), Enemy::StateEnum::Live);
    engine::Ref<engine::Node> node(&sea->node());
    const int before = score();
    sea->node().setPosition({1.2f * game::Utils::ScreenSize().x + 0.2f, -2.1f, 0});
    frames(2);
    EXPECT_FALSE(node);
    EXPECT_EQ(score(), before);
    EXPECT_EQ(countRoots("EnemyEX"), 0);
}

TEST_F(Riflemen, ATurretLooksAndFiresAtTheHerosOctant) {
    remove("Lie 1");
    remove("Sea 1");
    auto* turret = placed<game::Spinner>("Spinner 1");
    turret->OnOff = false;
    struct Case {
        engine::Vec2 hero;
        game::Spinner::LookEnum look;
        float scaleX;
        engine::Vec2 direction;
    };
    const Case cases[] = {
        {{0, -0.8f}, game::Spinner::LookEnum::Down, -1, {0, -1}},
        {{-2, 4.6f}, game::Spinner::LookEnum::UpCross, -1, {-0.7071f, 0.7071f}},
        {{3, 2.6f}, game::Spinner::LookEnum::Normal, 1, {1, 0}},
        {{3, -0.4f}, game::Spinner::LookEnum::DownCross, 1, {0.7071f, -0.7071f}},
    };
    for (const Case& c : cases) {
        place(c.hero);
        frames(1);
        EXPECT_EQ(turret->Look(), c.look) << c.hero.x << ", " << c.hero.y;
        EXPECT_FLOAT_EQ(turret->node().localScale().x, c.scaleX);
        frames(1);
        ASSERT_TRUE(until([&] { return !fresh<game::EnemyBulletN>().empty(); }, 4 * 60));
        auto* shot = fresh<game::EnemyBulletN>().front();
        EXPECT_NEAR(shot->Velocity().x, 8 * c.direction.x, 0.01f);
        EXPECT_NEAR(shot->Velocity().y, 8 * c.direction.y, 0.01f);
    }
}

TEST_F(Riflemen, AHidingTurretIsCoveredFromOneSecondToTwoAndThreeQuartersAfterItsLastShot) {
    remove("Lie 1");
    remove("Sea 1");
    auto* turret = placed<game::Spinner>("Spinner 1");
    ASSERT_TRUE(turret->OnOff);
    ASSERT_TRUE(until([&] { return turret->attackCount == 2; }, 120));
    ASSERT_TRUE(until([&] { return turret->attackCount == 0; }, 60));  // the burst's last shot
    const int h = turret->Heath();
    frames(57);  // 0.95 s
    EXPECT_FALSE(turret->IsInvisible());
    turret->Heath(turret->Heath() - 1);
    EXPECT_EQ(turret->Heath(), h - 1);
    frames(6);  // 1.05 s
    EXPECT_TRUE(turret->IsInvisible());
    EXPECT_FLOAT_EQ(turret->node().localPosition().y, 1.6f);
    EXPECT_FLOAT_EQ(turret->node().localPosition().z, 0.5f);
    turret->Heath(turret->Heath() - 1);
    EXPECT_EQ(turret->Heath(), h - 1);
    frames(99);  // 2.7 s
    EXPECT_TRUE(turret->IsInvisible());
    frames(6);  // 2.8 s
    EXPECT_FALSE(turret->IsInvisible());
    turret->Heath(turret->Heath() - 1);
    EXPECT_EQ(turret->Heath(), h - 2);
}

TEST_F(Riflemen, EveryKindPaysAHundredAPointOfHealthWhenShotAndNothingWhenItDiesOtherwise) {
    struct Case {
        const char* templ;
        int heath;
    };
    for (const Case c :
         {Case{"Enemies/Runner", 1}, Case{"Enemies/Lie", 1}, Case{"Enemies/Sea", 1}, Case{"Enemies/Spinner", 3}}) {
        engine::Node* n = game::Prefabs::Load(c.templ)->instantiate(engine::Vec3{2, 0, 0});
        auto* e = n->getComponent<Enemy>();
        EXPECT_EQ(e->Heath(), c.heath) << c.templ;
        EXPECT_EQ(e->Score, 100 * c.heath) << c.templ;
        const int before = score();
        e->ForceDeath();
        EXPECT_EQ(score(), before + 100 * c.heath) << c.templ;
        frames(20);
    }
}

TEST_F(Riflemen, ADeadRiflemanFiresNoMore) {
    remove("Sea 1");
    remove("Spinner 1");
    auto* lie = placed<game::Lie>("Lie 1");
    ASSERT_TRUE(until([&] { return lie->State() == Enemy::StateEnum::Live; }, 10));
    lie->BeginAttack(0.05f);  // a shot asked for, then he is killed
    lie->ForceDeath();
    lie->Fire();  // and his clip's firing frame comes during the 0.2 s of his death
    for (int i = 0; i < 20; ++i) {
        frames(1);
        EXPECT_TRUE(fresh<game::EnemyBulletN>().empty());
    }
}

// The hazards: a stone coming forward before it can be shot, a bomb blowing up once on a seam of
// the ground, the hero riding the flying rock, nothing moving while the game is paused, and the
// movers' scene values.
#include "tests/enemies/EnemyFixture.h"

#include <nlohmann/json.hpp>

#include "core/Prefabs.h"
#include "enemies/Bomb.h"
#include "enemies/BombHole.h"
#include "enemies/EnemyBombBullet.h"
#include "enemies/FireHorizontal.h"
#include "enemies/FlyingRock.h"
#include "enemies/Stone.h"
#include "tests/enemies/SceneLoadError.h"

using namespace enemytest;
using game::Enemy;

// Tests that need a quiet level call startStill; those that need the hero to play, as for riding
// the rock, call start themselves.
class HazardScene : public EnemyScene {
protected:
    /// The level never starts: the hero stays where he is put and holds his fire.
    void startStill() {
        start("HazardTest", false);
        // The ready panel is switched off before any further frame is run, which keeps the level
        // from starting. The scene must contain a PanelReady, as the result of the search is used
        // directly.
        engine::Scene::active()->findComponent<game::PanelReady>()->node().setActive(false);
    }
    // Gives null when the prefab cannot be loaded, so a test can check the copy before using it.
    engine::Node* copy(const std::string& prefab, engine::Vec3 at) {
        auto t = game::Prefabs::Load(prefab);
        return t ? t->instantiate(at) : nullptr;
    }
};

TEST_F(HazardScene, AStoneCanBeShotOnlyOnceItHasComeForward) {
    startStill();
    engine::Node* node = copy("Enemies/Stone", {-2, 1, 0});
    ASSERT_NE(node, nullptr);
    auto* stone = node->getComponent<game::Stone>();
    frames(89);  // 1.48 s: still behind
    EXPECT_FALSE(stone->IsAllowChangeHeath());
    EXPECT_TRUE(stone->IsIgnoreHero()) << "behind, it passes the hero by";
    // The stone is still behind, so the write is refused and its one point of health stays. The
    // same write after 1.5 s kills it.
    stone->Heath(stone->Heath() - 1);
    EXPECT_EQ(stone->Heath(), 1);
    EXPECT_LT(stone->sourceTF->localScale().x, 0.95f) << "drawn smaller while behind";
    frames(2);  // 1.52 s: forward
    EXPECT_TRUE(stone->IsAllowChangeHeath());
    EXPECT_FALSE(stone->IsIgnoreHero());

    // Shot: it stops where it is, explodes five times and is gone after 0.2 s, paying nothing.
    const int before = score();
    const engine::Vec3 at = node->position();
    engine::Ref<engine::Node> ref(node);
    stone->Heath(stone->Heath() - 1);
    EXPECT_EQ(stone->State(), Enemy::StateEnum::Death);
    // Eleven frames are 0.18 s, so the stone is still there, held at the height where it was shot.
    // Two more make 0.22 s, past its end at 0.2 s.
    frames(11);
    EXPECT_TRUE(ref);
    EXPECT_NEAR(node->position().y, at.y, 1e-4f);
    frames(2);
    EXPECT_FALSE(ref);
    frames(3);  // the chain outlives the stone: five within 0.25 s
    EXPECT_EQ(newSounds("Explosive"), 5);
    EXPECT_EQ(score(), before);
}

TEST_F(HazardScene, AStoneFallsAndBouncesOnceOnEachPieceOfGround) {
    startStill();
    // Dropped over the seam of two ground boxes (x 6), already forward.
    engine::Node* node = copy("Enemies/Stone", {6, 0, 0});
    auto* stone = node->getComponent<game::Stone>();
    engine::Ref<engine::Node> ref(node);
    frames(2);
    ASSERT_NE(stone->shadow, nullptr);
    EXPECT_TRUE(stone->shadow->activeSelf()) << "the spot where it will land is marked";
    EXPECT_NEAR(stone->shadow->position().y, -1.92f, 0.01f);
    // Together with the two frames above this makes 121, about 2 s. The stone came forward at 1.5
    // s, so by now its body is dynamic and it falls.
    frames(119);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(stone->_rigidbody2D->isDynamic());
    // The Ref is tested first because the stone must not be read once its node is destroyed. The
    // list holds the pieces of ground already bounced on: two boxes meet here, so it has to reach
    // 2.
    ASSERT_TRUE(until([&] { return !ref || stone->_listCollected.size() == 2; }, 300));
    EXPECT_EQ(stone->_listCollected.size(), 2u);
    // It falls on through and leaves the view downwards without a blast.
    ASSERT_TRUE(until([&] { return !ref; }, 900));
    EXPECT_EQ(newSounds("Explosive"), 0);
}

TEST_F(HazardScene, ABombLandingOnTheSeamOfTwoGroundBoxesBlowsUpOnce) {
    startStill();
    // The bomb starts just above the ground, right over the seam at x 6, so it can touch both
    // boxes as it lands. Each contact could set off a blast of its own.
    engine::Node* node = copy("Enemies/Bullets/EnemyBombBullet", {6, -1.2f, 0});
    auto* bomb = node->getComponent<game::EnemyBombBullet>();
    bomb->Velocity({0, -3});
    bomb->Gravity(0.8f);
    engine::Ref<engine::Node> ref(node);
    ASSERT_TRUE(until([&] { return !ref; }, 60));
    // The extra frames give a second blast time to show itself. Sounds and effects are then
    // counted apart, so a double of either kind is noticed.
    frames(2);
    EXPECT_EQ(newSounds("Explosive"), 1);
    EXPECT_EQ(countRoots("EnemyEX"), 1);
}

TEST_F(HazardScene, TheHeroRidesTheFlyingRockAndIsLetGoWhenHeJumps) {
    start("HazardTest");
    auto* rock = engine::Scene::active()->findComponent<game::FlyingRock>();
    ASSERT_NE(rock, nullptr);
    const engine::Vec3 r = rock->node().position();
    place({r.x, r.y + 1.3f});
    // Riding means that the hero's node has become a child of the rock's, so he moves with it.
    ASSERT_TRUE(until([&] { return hero()->node().parent() == &rock->node(); }, 60));
    frames(5);
    const float heroFrom = heroPos().x, rockFrom = rock->node().position().x;
    frames(30);
    const float carried = rock->node().position().x - rockFrom;
    // 0.9 in 30 frames is a speed of 1.8 a second. The hero's own shift is then compared with the
    // distance the rock really covered, not with this figure.
    EXPECT_NEAR(carried, 0.9f, 0.05f);
    EXPECT_NEAR(heroPos().x - heroFrom, carried, 0.02f);
    // A child inherits its parent's scale, so a rock scaled by anything but 1 would stretch or
    // mirror the hero riding it.
    EXPECT_FLOAT_EQ(rock->node().localScale().x, 1);

    jump(true);
    ASSERT_TRUE(until([&] { return hero()->node().parent() == nullptr; }, 30));
    jump(false);
    // Leaving the parent must not change his size in the world either.
    EXPECT_FLOAT_EQ(hero()->node().lossyScale().y, 1);
}

TEST_F(HazardScene, TheFlameAndTheRockStandStillWhileTheGameIsPaused) {
    start("HazardTest");
    auto* flame = engine::Scene::active()->findComponent<game::FireHorizontal>();
    auto* rock = engine::Scene::active()->findComponent<game::FlyingRock>();
    // Bring the flame into view, off its path.
    place({flame->node().position().x + 3, 3});
    // A kinematic body is not pulled down by gravity, so the hero stays up beside the flame.
    hero()->Rigid2D()->setType(engine::BodyType::Kinematic);
    ASSERT_TRUE(until([&] { return flame->State() == Enemy::StateEnum::Live; }, 30));
    frames(2);
    game::GamePlay::Instance->IsPause(true);
    // One frame passes before the positions are noted, so that a movement already under way when
    // the pause began is not taken for one made during it.
    frames(1);
    const engine::Vec3 flameAt = flame->node().position(), rockAt = rock->node().position();
    frames(30);
    EXPECT_EQ(flame->node().position(), flameAt);
    EXPECT_EQ(rock->node().position(), rockAt);
    game::GamePlay::Instance->IsPause(false);
    frames(10);
    // Both must move again, which shows that it was the pause that held them and not that they had
    // come to rest.
    EXPECT_NE(flame->node().position(), flameAt);
    EXPECT_NE(rock->node().position(), rockAt);
}

TEST_F(HazardScene, TheFlameSweepsBetweenItsEndsAndCannotBeHurt) {
    startStill();
    auto* flame = engine::Scene::active()->findComponent<game::FireHorizontal>();
    place({flame->node().position().x + 3, 3});
    ASSERT_TRUE(until([&] { return flame->State() == Enemy::StateEnum::Live; }, 30));
    // The start values lie far outside the level, so the first frame replaces both.
    float low = 1e9f, high = -1e9f;
    // 400 frames are about 6.7 s, which must be long enough for the flame to reach both ends. It
    // is also hit once in each of them, and its single point of health must survive them all.
    for (int i = 0; i < 400; ++i) {
        frames(1);
        low = std::min(low, flame->node().position().x);
        high = std::max(high, flame->node().position().x);
        flame->Heath(flame->Heath() - 1);
    }
    EXPECT_FLOAT_EQ(low, 17);  // snapped exactly onto each end
    EXPECT_FLOAT_EQ(high, 20);
    EXPECT_EQ(flame->Heath(), 1);
}

TEST_F(HazardScene, BombThrowersLobAtTheirAnglesAndSpeeds) {
    startStill();
    auto* thrower = placed<game::Bomb>("Bomb");
    auto* hole = placed<game::BombHole>("BombHole");
    struct Case {
        Enemy* shooter;
        float heroDx;
        float lowAngle, highAngle, lowSpeed, highSpeed;
        bool wholeSpeed;
    };
    // Each range spans 40 whole degrees. The thrower's left range is its right one turned by 90,
    // not mirrored: 25 to 64 becomes 115 to 154.
    const Case cases[] = {
        {thrower, -4, 115, 154, 5, 7, true},  // hero to his left: up and left
        {thrower, 4, 25, 64, 5, 7, true},     // to his right: up and right
        {hole, -4, 100, 139, 10, 12, false},  // the hole: up and slightly back, whatever the hero
    };
    for (const Case& c : cases) {
        place({c.shooter->node().position().x + c.heroDx, 3});
        frames(2);  // the camera follows, the thrower turns
        // The state is set by hand, so the test does not depend on when the thrower would wake by
        // itself.
        c.shooter->_state = Enemy::StateEnum::Live;
        // Angle and speed vary from throw to throw, so a dozen are taken and each is held to the
        // limits.
        for (int i = 0; i < 12; ++i) {
            // Earlier bombs are cleared first, because the search after the throw takes whichever
            // bomb it finds.
            for (auto* old : engine::Scene::active()->findComponents<game::EnemyBombBullet>())
                old->node().scene()->destroy(&old->node());
            frames(1);
            if (c.shooter == thrower)
                thrower->Fire();
            else
                hole->Fire();
            auto* bomb = engine::Scene::active()->findComponent<game::EnemyBombBullet>();
            ASSERT_NE(bomb, nullptr);
            const engine::Vec2 v = bomb->Velocity();
            // Angle and speed are worked back from the velocity. A throw of 6 at 120 degrees has
            // the velocity (-3, 5.196), from which atan2 gives 120 and hypot gives 6 again, up to
            // rounding; hence the margins of 0.01.
            const float angle = std::atan2(v.y, v.x) * engine::kRadToDeg, speed = std::hypot(v.x, v.y);
            EXPECT_GE(angle, c.lowAngle - 0.01f);
            EXPECT_LE(angle, c.highAngle + 0.01f);
            EXPECT_NEAR(angle, std::round(angle), 0.01f) << "a whole number of degrees";
            EXPECT_GE(speed, c.lowSpeed - 0.01f);
            EXPECT_LE(speed, c.highSpeed + 0.01f);
            if (c.wholeSpeed) {
                EXPECT_NEAR(speed, std::round(speed), 0.01f);
            }
            EXPECT_FLOAT_EQ(bomb->Gravity(), 0.8f);
        }
    }
}

namespace {

// Builds one scene object: the values go into its single component beside the type, and the third
// argument holds fields of the object itself, such as its scale. The template, name and components
// are written last and replace any given there.
nlohmann::json placed(const char* kind, nlohmann::json values, nlohmann::json object = nlohmann::json::object()) {
    nlohmann::json component = {{"type", kind}};
    component.update(values);
    object.update(
        {{"template", std::string("Prefabs/Enemies/") + kind}, {"name", "Mover 1"}, {"components", {component}}});
    return object;
}

}  // namespace

TEST(HazardSceneValues, BadValuesNameTheSceneTheObjectAndTheField) {
    struct Case {
        nlohmann::json object;
        const char* field;
    };
    // The rows cover a list with too few ends, a missing one and an empty one, a negative speed, a
    // scale on the object rather than the component, references set to null and a negative health.
    const Case cases[] = {
        {placed("FlyingRock", {{"xMoves", {3}}}), "'xMoves'"},
        {placed("FlyingRock", nlohmann::json::object()), "'xMoves'"},
        {placed("FireHorizontal", {{"xMoves", {1, 4}}, {"moveSpeed", -1}}), "'moveSpeed'"},
        {placed("FireHorizontal", {{"xMoves", nlohmann::json::array()}}), "'xMoves'"},
        {placed("FlyingRock", {{"xMoves", {1, 4}}}, {{"scale", {2, 1, 1}}}), "'scale'"},
        {placed("Tank_2", {{"gun", nullptr}}), "'gun'"},
        {placed("Tank_1", {{"bulletPosition", nullptr}}), "'bulletPosition'"},
        {placed("Stone", {{"heath", -2}}), "Stone.heath"},
    };
    for (const Case& c : cases) {
        const std::string error = loadError(c.object);
        EXPECT_NE(error.find("Scenes/Test.json"), std::string::npos) << error;
        EXPECT_NE(error.find("Mover 1"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.object.dump() << ": " << error;
    }
    // The same helper with good values must give no error, which shows that the messages above
    // come from the bad values and not from the way the object is built.
    EXPECT_EQ(loadError(placed("FlyingRock", {{"xMoves", {1, 4}}})), "");
}

// The level scripts' answers: where the hero is reborn, where runners enter, when water riflemen
// surface, how many runners, when the hero may drop; and the arena geometry a level refuses.
#include "tests/bosses/BossFixture.h"

#include "core/CameraManager.h"
#include "core/Level_1.h"
#include "core/Level_2.h"
#include "core/Level_3.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

using namespace bosstest;
using game::Level;
using game::Level_3;

class LevelContract : public BossScene {
protected:
    void startLevel(const std::string& name) {
        start(name, false);
        game::GameManager::State = game::GameState::Playing;
    }
    engine::Vec3 reborn() { return level()->PositionReborn(); }
};

TEST_F(LevelContract, FirstLevelRebornInTheFirstColumnWithGroundLeftToRightOrAtTheCameraInsideTheView) {
    levelScene("ContractL1", level1(), {50, 0}, {0, 0}, {163, 0}, waterEffects());
    startLevel("ContractL1");
    // Columns are tried at 2 - w, 3 - w, ... from the camera's x (w = 6.4 here).
    struct Case {
        std::vector<engine::Vec2> columns;
        float x;
    };
    const Case cases[] = {
        {{{50, -3}}, 45.6f},    // wide ground: the leftmost column
        {{{51.6f, 3}}, 51.6f},  // one narrow post at d = 1.6
        {{{55, -3}}, 50},       // only beyond the last column: at the camera, not behind the wall
        {{}, 50},               // nothing at all
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        for (engine::Vec2 c : cases[i].columns) ground(c, {c.x == 50 ? 12.0f : 0.2f, 0.6f});
        frames(1);
        const engine::Vec3 at = reborn();
        EXPECT_NEAR(at.x, cases[i].x, 1e-4);
        EXPECT_FLOAT_EQ(at.y, 8);
        clearGround();
    }
}

TEST_F(LevelContract, SecondLevelRebornOnTheLowestGroundOfTheFirstColumnRightToLeftOrInsideTheView) {
    levelScene("ContractL2", {{"type", "Level_2"}}, {0, 50}, {0, 50}, {0, 97}, {});
    startLevel("ContractL2");
    ground({4.4f, 51}, {0.2f, 0.2f});
    ground({4.4f, 48}, {0.2f, 0.2f});
    frames(1);
    EXPECT_NEAR(reborn().x, 4.4f, 1e-4);
    EXPECT_NEAR(reborn().y, 49.4f, 1e-4);  // the lower of the two, plus 1.4
    clearGround();
    ground({-3.6f, 52}, {0.2f, 0.2f});  // the last column tried
    ground({0, 60}, {20, 0.2f});        // above the strip (1.6 h high around the camera)
    frames(1);
    EXPECT_NEAR(reborn().x, -3.6f, 1e-4);
    EXPECT_NEAR(reborn().y, 53.4f, 1e-4);
    clearGround();
    // Nothing in view: at the camera, not at (0, 0) far below a camera that only rises.
    EXPECT_NEAR(reborn().x, 0, 1e-4);
    EXPECT_NEAR(reborn().y, 50, 1e-4);
}

TEST_F(LevelContract, ThirdLevelRebornAboveTheViewAndNeverDrops) {
    levelScene("ContractL3", {{"type", "Level_3"}}, {30, 2}, {0, 0}, {60, 0}, {});
    startLevel("ContractL3");
    const engine::Vec3 c = engine::Camera::main()->node().position();
    EXPECT_NEAR(reborn().x, c.x, 1e-4);
    EXPECT_NEAR(reborn().y, c.y + 3.6f + 2.5f, 1e-4);
    ground({c.x, c.y - 3}, {20, 0.5f});
    frames(1);
    EXPECT_FALSE(level()->IsAllowJumpDown(hero()->node(), 1.5f));
}

TEST(RunnerStart, ADrawAboveZeroEntersRightAndZeroOrBelowLeft) {
    struct Case {
        float draw, side, expected;
    };
    const Case cases[] = {
        {0.01f, 1.5f, 1.5f}, {0, 1.5f, -1.5f}, {-1.2f, 1.5f, -1.5f}, {0.5f, 1.1f, 1.1f}, {0, 1.2f, -1.2f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Level::RunnerSide(c.draw, c.side), c.expected) << c.draw << " " << c.side;
}

TEST(RunnerStart, ThirdLevelRunnersStandOnThePathZeroLeftOfItAndTheLastHeightBeyond) {
    const auto path = Level_3::Path();
    struct Case {
        float x, y;
    };
    const Case cases[] = {
        {-20, 0},                                     // left of the first point
        {-10, 0},                                     // exactly on it: no segment starts left of it
        {30, -3.029f + 1.28f},                        // first flat run
        {66.5885f, (-3.029f + 2.8613f) / 2 + 1.28f},  // half-way up the first climb: the smooth step's middle
        {250, 21.507f + 1.28f},                       // beyond the arena: the last height
    };
    for (const Case& c : cases) EXPECT_NEAR(Level_3::RunnerHeight(path, c.x), c.y, 1e-3) << c.x;
}

TEST_F(LevelContract, SecondLevelRunnersSkipGroundOutsideItsHeightBand) {
    levelScene("ContractL2Band", {{"type", "Level_2"}}, {0, 61}, {0, 61}, {0, 97}, {});
    startLevel("ContractL2Band");
    const float w = game::Utils::ScreenSize().x;
    // Ground on both sides, so either draw finds the column; only the band decides.
    for (float side : {-1.1f, 1.1f}) ground({side * w, 61.5f}, {0.4f, 0.2f});
    frames(1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(level()->RunnerStartPosition(), Level::kNoRunnerPlace);
    clearGround();
    for (float side : {-1.1f, 1.1f}) ground({side * w, 60}, {0.4f, 0.2f});
    for (float side : {-1.1f, 1.1f}) ground({side * w, 62}, {0.4f, 0.2f}, "Sea");  // not tagged "Ground"
    frames(1);
    for (int i = 0; i < 20; ++i) {
        const engine::Vec2 p = level()->RunnerStartPosition();
        EXPECT_NEAR(std::abs(p.x), 1.1f * w, 1e-4);
        EXPECT_NEAR(p.y, 61.28f, 1e-4);
    }
}

TEST_F(LevelContract, WaterRiflemenSurfaceByTheLevelsOwnRule) {
    struct Case {
        const char* scene;
        nlohmann::json level;
        nlohmann::json extra;
    };
    const Case cases[] = {{"SeaL1", level1(), waterEffects()},
                          {"SeaL2", {{"type", "Level_2"}}, {}},
                          {"SeaL3", {{"type", "Level_3"}}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const bool first = std::string(c.scene) == "SeaL1";
        levelScene(c.scene, c.level, {10, 10}, {10, 10}, first ? engine::Vec2{163, 10} : engine::Vec2{10, 97}, c.extra);
        startLevel(c.scene);
        const engine::Vec3 gun = hero()->GunPosition();
        engine::Node* rifleman = engine::Scene::active()->createNode("Rifleman");
        const bool byHeight = std::string(c.scene) == "SeaL2";
        auto answer = [&](float dx, float dy) {
            rifleman->setPosition({gun.x + dx, gun.y + dy, 0});
            return level()->IsActiveSea(*rifleman);
        };
        if (byHeight) {
            EXPECT_TRUE(answer(5, -1.1f));
            EXPECT_FALSE(answer(-5, -0.9f));
        } else {
            EXPECT_TRUE(answer(-1.9f, 5));
            EXPECT_FALSE(answer(-2.1f, -5));
        }
        engine::Engine::instance().stop();
    }
}

TEST_F(LevelContract, TheFirstLevelsRunnerCapDropsToTwoWithTheBossLock) {
    levelScene("CapL1", level1(), {150, 0}, {150, 0}, {164, 0}, waterEffects());
    startLevel("CapL1");
    EXPECT_EQ(level()->MaxRunner(), 20);
    cameraManager()->CurrMin = {160, 0};  // the camera has come that far
    frames(1);
    EXPECT_TRUE(level()->BossLocked());
    EXPECT_EQ(level()->MaxRunner(), 2);
}

TEST_F(LevelContract, ADropNeedsGroundBelowAndAColumnOfSomeHeight) {
    levelScene("DropL1", level1(), {0, 0}, {0, 0}, {163, 0}, waterEffects());
    startLevel("DropL1");
    engine::Node* feet = engine::Scene::active()->createNode("Feet");
    ground({0, -4}, {4, 1});    // deep ground reaching just into the view (h = 3.6)
    ground({0, 0}, {4, 0.2f});  // the platform the feet stand on
    frames(1);
    feet->setPosition({0, 0.1f, 0});
    EXPECT_TRUE(level()->IsAllowJumpDown(*feet, 1.5f));
    // Feet within 1.5 of the view's bottom: the column would be upside down, and taken by its
    // size it would reach the deep ground below the view.
    feet->setPosition({0, -2.5f, 0});
    EXPECT_FALSE(level()->IsAllowJumpDown(*feet, 1.5f));
    // Nothing below: no drop.
    feet->setPosition({3, 0.1f, 0});
    EXPECT_FALSE(level()->IsAllowJumpDown(*feet, 1.5f));
}

namespace {
// A scene object of one-way ground 2 wide and 0.2 thick at centre.
nlohmann::json ledge(engine::Vec2 centre) {
    return nlohmann::json::array({{{"name", "Ledge"},
                                   {"tag", "Ground"},
                                   {"layer", "Ground"},
                                   {"position", {centre.x, centre.y}},
                                   {"components", {{{"type", "BoxCollider"}, {"size", {2, 0.2}}, {"oneWay", true}}}}}});
}
}  // namespace

TEST_F(LevelContract, ALevelWhoseBossLockCannotFireOrWhoseGlideIsTooLongFailsToLoad) {
    struct Case {
        const char* scene;
        nlohmann::json level;
        engine::Vec2 min, max;
        nlohmann::json extra;
        const char* words;
    };
    const Case cases[] = {
        {"BadLockL1", level1(), {150, 0}, {160.2f, 0}, waterEffects(), "Max.x 160.2 must be more than 160.25"},
        {"LongGlideL1", level1(), {150, 0}, {165, 0}, waterEffects(), "narrowest view's half-width"},
        {"BadLockL2", {{"type", "Level_2"}}, {0, 90}, {0, 93.5f}, {}, "Max.y 93.5 must be more than 93.75"},
        // A climb's glide goes by the view's half-height (3.6), whatever the screen's width.
        {"LongGlideL2", {{"type", "Level_2"}}, {0, 90}, {0, 97.2f}, {}, "narrowest view's half-height 3.6"},
        // A ledge in view when the lock fires (the view then from 89.9) that the glide to 95.1
        // leaves below the view (from 91.5): the stand-in arena's hero landed on one and died.
        {"LowLedgeL2",
         {{"type", "Level_2"}},
         {0, 90},
         {0, 95.1f},
         ledge({-3.5f, 91.3f}),
         "'Ledge' (its top at 91.4) is in view when the boss lock fires at 93.5 and below the view after the glide"},
        {"NoWaterL1", {{"type", "Level_1"}}, {150, 0}, {162, 0}, {}, "three water effects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        levelScene(c.scene, c.level, c.min, c.min, c.max, c.extra);
        engine::EngineOptions o;
        o.headless = true;
        o.scene = c.scene;
        o.prefsDir = dir_.string();
        EXPECT_FALSE(engine::Engine::instance().start(o));
        const std::string error = engine::Scene::lastContentError;
        EXPECT_NE(error.find(std::string("Scenes/") + c.scene + ".json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
        engine::Engine::instance().stop();
    }
}

TEST_F(LevelContract, OnTheWaterfallClimbEveryCameraHeightHasARebirthOnGroundInsideTheView) {
    startLevel("Level_2");
    frames(1);
    auto* camera = engine::Scene::active()->findComponent<game::CameraManager>();
    ASSERT_NE(camera, nullptr);
    const float h = 3.6f;
    const uint32_t mask = game::GameManager::Instance->GroundMask;
    for (float y = camera->Min.y; y <= game::Level_2::kLockY; y += 0.5f) {
        SCOPED_TRACE(y);
        camera->node().setPosition({camera->Min.x, y, -10});
        const engine::Vec3 at = reborn();
        // He lands on what lies under him: its top inside the view, and he himself inside it.
        const engine::Collider* under =
            engine::PhysicsWorld::instance().overlapBox({at.x, at.y - 1.0f}, {0.3f, 0.8f}, 0, mask);
        ASSERT_NE(under, nullptr) << "no ground under the rebirth point (" << at.x << ", " << at.y << ")";
        const float top = under->bounds().y + under->bounds().h;
        EXPECT_GT(top, y - h);
        EXPECT_LT(at.y, y + h);
        EXPECT_LT(std::fabs(at.x - camera->Min.x), 4.8f);  // inside a 4:3 view as well
    }
}

// The fortress staircase as its map builds it: wherever the camera can stand along the path, a
// hero reborn above the view falls onto the path's own ground inside the view; nothing lets him
// drop through; and the fortress at the top keeps everything a player must hit inside a 4:3 view.
#include "tests/bosses/BossFixture.h"

#include <cmath>

#include "bosses/Boss_3.h"
#include "bosses/Boss_3_Gun.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/Level_3.h"
#include "core/Utils.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

using namespace bosstest;

namespace {
/// The path's height at x, eased on the climbs as the camera eases (the camera rides 3.029 above).
float pathHeight(const std::vector<engine::Vec2>& path, float x) {
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const engine::Vec2 a = path[i], b = path[i + 1];
        if (x > b.x) continue;
        const float t = std::clamp((x - a.x) / (b.x - a.x), 0.0f, 1.0f);
        return a.y + (b.y - a.y) * t * t * (3 - 2 * t);
    }
    return path.back().y;
}
}  // namespace

class Staircase : public BossScene {};

TEST_F(Staircase, EveryRebirthTheCameraCanHoldFallsOntoThePathsGroundInsideTheView) {
    start("Level_3", false);
    auto* level = engine::Scene::active()->findComponent<game::Level_3>();
    auto* camera = engine::Scene::active()->findComponent<game::CameraManager>();
    ASSERT_TRUE(level && camera);
    const uint32_t mask = game::GameManager::Instance->GroundMask;
    auto& world = engine::PhysicsWorld::instance();
    const std::vector<engine::Vec2> path = game::Level_3::Path();
    const float h = game::Utils::ScreenSize().y;
    int checked = 0;
    // The camera's x runs from 0 to the top of the path; its height follows the eased path.
    for (float cx = 0; cx <= 202.0f; cx += 0.1f) {
        const float cy = pathHeight(path, cx) + game::Level_3::kCameraAbovePath;
        camera->node().setPosition({cx, cy, camera->node().position().z});
        const engine::Vec3 reborn = level->PositionReborn();
        ASSERT_FLOAT_EQ(reborn.x, cx);
        ASSERT_GT(reborn.y, cy + h);
        // Down the column of his feet (0.56 wide) until ground is met.
        float y = reborn.y;
        engine::Collider* under = nullptr;
        while (y > cy - h - 1 && !(under = world.overlapBox({cx, y}, {0.56f, 0.02f}, 0, mask))) y -= 0.01f;
        ASSERT_NE(under, nullptr) << "a pit under the rebirth at x " << cx;
        SCOPED_TRACE(cx);
        EXPECT_TRUE(under->node().compareTag("Ground")) << under->node().name();
        // Inside the view, with his feet showing, and on the path's ground, not on a wall top:
        // at most the next step up (0.64) when his feet come down on a step's edge.
        EXPECT_GT(y, cy - h + 0.1f);
        EXPECT_LT(y - pathHeight(path, cx), 1.0f);
        ++checked;
    }
    EXPECT_GT(checked, 2000);
}

TEST_F(Staircase, AtTheTopAHeroIsRebornInFrontOfTheFortressWhereverItStands) {
    start("Level_3", false);
    auto* level = engine::Scene::active()->findComponent<game::Level_3>();
    auto* camera = engine::Scene::active()->findComponent<game::CameraManager>();
    auto* fortress = engine::Scene::active()->findComponent<game::Boss_3>();
    ASSERT_TRUE(level && camera && fortress);
    const float top = game::Level_3::Path().back().y + game::Level_3::kCameraAbovePath;
    const float h = game::Utils::ScreenSize().y, w = game::Utils::ScreenSize().x;
    std::vector<engine::Vec2> places = fortress->paths;
    places.push_back(fortress->node().position().xy());  // where it waits for the fight
    for (engine::Vec2 at : places) {
        SCOPED_TRACE(at.x);
        fortress->node().setPosition({at.x, at.y, fortress->node().position().z});
        frames(1);
        // The camera at the top of the path, where it stays for the fight.
        camera->node().setPosition({202, top, camera->node().position().z});
        const float wall = fortress->node().find("Wall")->getComponent<engine::Collider>()->bounds().x;
        const engine::Vec3 reborn = level->PositionReborn();
        EXPECT_LT(reborn.x + 0.3f, wall);
        EXPECT_GT(reborn.x, 202 - w);
        EXPECT_GT(reborn.y, top + h);
        EXPECT_TRUE(engine::PhysicsWorld::instance().overlapsBox({reborn.x, top - h + 0.3f}, {0.56f, 0.6f}, 0,
                                                                 game::GameManager::Instance->GroundMask));
    }
}

TEST_F(Staircase, NoGroundOfTheLevelLetsAnyoneDropThrough) {
    start("Level_3", false);
    int ground = 0;
    for (engine::Collider* c : engine::Scene::active()->findComponents<engine::Collider>()) {
        if (!c->node().compareTag("Ground")) continue;
        ++ground;
        EXPECT_FALSE(c->oneWay()) << c->node().name();
    }
    EXPECT_GT(ground, 20);
}

TEST_F(Staircase, TheFortressKeepsItsTurretsAndGateInsideAFourByThreeViewAtEveryStation) {
    start("Level_3", false);
    auto* fortress = engine::Scene::active()->findComponent<game::Boss_3>();
    ASSERT_NE(fortress, nullptr);
    // The camera's last place, and the half-width of a 4:3 view of the same height.
    const float cx = 202, half = game::Utils::ScreenSize().y * 4 / 3;
    const float wall = fortress->node().find("Wall")->localPosition().x;
    // Before the fight it stands far enough right that the hero can reach the top of the path.
    EXPECT_GT(fortress->node().position().x + wall, cx + 0.5f);
    ASSERT_GE(fortress->paths.size(), 2u);
    for (engine::Vec2 station : fortress->paths) {
        SCOPED_TRACE(station.x);
        for (game::Boss_3_Gun* gun : fortress->guns) {
            const float x = station.x + gun->node().localPosition().x;
            EXPECT_LT(std::fabs(x - cx) + 0.45f, half) << gun->node().name();
        }
        EXPECT_LT(std::fabs(station.x + fortress->door->localPosition().x - cx) + 0.8f, half);
        // Room in front of its wall for the hero to stand and fight.
        EXPECT_GT(station.x + wall - (cx - half), 1.5f);
    }
}

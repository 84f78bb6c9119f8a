// The boss arenas played through: the lock and the glide that start each fight once, the first
// frame of play after a death, the bridges, the end-of-level sweep, each fight's timeline from the
// fatal hit to the clear panel, and nothing that can undo a win.
#include "tests/bosses/BossFixture.h"

#include <algorithm>
#include <map>
#include <set>

#include "bosses/Boss_1.h"
#include "bosses/Boss_2.h"
#include "bosses/Boss_2_Gun.h"
#include "bosses/Boss_3.h"
#include "bosses/Boss_3_Gun.h"
#include "engine/ui/RectTransform.h"
#include "ui/BossBar.h"
#include "core/CameraManager.h"
#include "core/Level_1.h"
#include "core/Prefabs.h"
#include "engine/core/Time.h"
#include "core/GamePlay.h"
#include "enemies/EnemiesManager.h"
#include "enemies/EnemyAttaked.h"
#include "enemies/EnemyBulletN.h"
#include "enemies/Runner.h"
#include "enemies/RunnerGate.h"
#include "engine/data/DataError.h"
#include "engine/render/Sprite.h"
#include "devtools/PlayerModel.h"
#include "engine/render/SpriteRenderer.h"

using namespace bosstest;
using game::Enemy;
using game::GameManager;
using game::GameState;

namespace {
using State = Enemy::StateEnum;
}

class Arena : public BossScene {
protected:
    /// Starts the arena, lets the camera take its place (the path's limits come a segment a
    /// frame), then hands the level over as the ready panel does.
    void play(const std::string& scene) {
        start(scene, false);
        frames(15);
        auto* ready = engine::Scene::active()->findComponent<game::PanelReady>();
        ASSERT_NE(ready, nullptr);
        ready->Play();
        frames(1);
    }
    /// Starts the arena and plays until its fight has begun (the glide, or the top of the path).
    void fight(const std::string& scene) {
        play(scene);
        invulnerable();
        if (scene == "Boss1Arena") place({161, -0.8f});
        if (scene == "Boss2Arena") place({0, 96});
        if (scene == "Boss3Arena") place({202.5f, 22.6f});
        ASSERT_TRUE(until([this] { return boss()->Begun() && GameManager::State == GameState::Playing; }, 300));
    }
    /// The hero cannot be hurt from now on (a shield that does not run out).
    void invulnerable() {
        hero()->_shield->setActive(true);
        hero()->HideShield(10000);
    }
    /// Counted hits until the enemy has none left; the last is the fatal one.
    static void destroy(Enemy* e) {
        while (e->Heath() > 0) {
            const int before = e->Heath();
            e->Heath(before - 1);
            ASSERT_LT(e->Heath(), before) << e->node().name() << " took no hit";
        }
    }
    Enemy* part(const std::string& name) const {
        for (Enemy* p : boss()->Parts())
            if (p->node().name() == name) return p;
        return nullptr;
    }
    int framesToClear() {
        return framesUntil([this] { return clear(); }, 400);
    }
};

TEST_F(Arena, EachArenasFightBeginsOnceAndALaterWaitLeavesTheCameraAndTheBossAlone) {
    for (const char* scene : {"Boss1Arena", "Boss2Arena", "Boss3Arena"}) {
        SCOPED_TRACE(scene);
        fight(scene);
        EXPECT_TRUE(level()->BossLocked());
        frames(2);  // on the path the camera takes its last place a frame after the limits
        const engine::Vec3 at = cameraManager()->node().position();
        EXPECT_EQ(cameraManager()->CurrMin, cameraManager()->Max);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        // The hero dies in the arena: the camera stands and play is not handed back early.
        hero()->_shield->setActive(false);
        hero()->Death();
        ASSERT_EQ(GameManager::State, GameState::Wait);
        frames(30);
        EXPECT_EQ(GameManager::State, GameState::Wait);
        EXPECT_EQ(cameraManager()->node().position(), at);
        EXPECT_NE(boss()->State(), State::Death);
        engine::Engine::instance().stop();
    }
}

TEST_F(Arena, AGlideIntoTheArenaOfABossAlreadyDeadHandsPlayBackWithoutWakingIt) {
    play("Boss2Arena");
    invulnerable();
    boss()->heath = 0;  // shot down from below before the lock
    place({0, 96});
    ASSERT_TRUE(until([this] { return cameraManager()->CurrMin == cameraManager()->Max; }, 300));
    EXPECT_EQ(GameManager::State, GameState::Playing);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(boss()->Begun());
    frames(120);
    EXPECT_EQ(boss()->State(), State::Sleep);
}

TEST_F(Arena, TheLockWaitsWhileTheHeroIsDeadAndFiresOnTheFirstFrameOfPlayAfterHisRebirth) {
    play("Boss1Arena");
    place({158, -0.8f});
    frames(2);
    hero()->_shield->setActive(false);
    hero()->Death();
    ASSERT_EQ(GameManager::State, GameState::Wait);
    // The camera has come past the line, but the game waits for the hero.
    cameraManager()->CurrMin = {160.5f, 0};
    cameraManager()->node().setPosition({160.5f, 0, -10});
    ASSERT_TRUE(until([] { return GameManager::State == GameState::Playing; }, 240));
    EXPECT_FALSE(level()->BossLocked());
    frames(1);
    EXPECT_TRUE(level()->BossLocked());
    EXPECT_EQ(GameManager::State, GameState::Wait);
    EXPECT_TRUE(cameraManager()->MoveToMax);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(Arena, ABridgeBreaksLeftToRightLeavingItsEndStumpsAndASinglePieceKeepsTheLeftOne) {
    struct Case {
        int pieces;
        std::vector<int> left;
    };  // sprite indices of the pieces left, left to right
    const Case cases[] = {{1, {7}}, {4, {7, 1}}};
    const auto sprites = engine::Sprite::loadAll("Images/Games/Level_1/bridge");
    ASSERT_GE(sprites.size(), 8u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces);
        nlohmann::json bridge = {{"name", "Bridge1"}, {"position", {5, -1, 0}}, {"children", nlohmann::json::array()}};
        for (int i = c.pieces - 1; i >= 0; --i)  // out of order: the chain sorts by x
            bridge["children"].push_back(
                {{"name", "Bridge"},
                 {"position", {0.64 * i, 0, 0}},
                 {"components", {{{"type", "SpriteRenderer"}, {"sprite", "Images/Games/Level_1/bridge:2"}}}}});
        nlohmann::json level = level1();
        level["bridge1"] = "Bridge1";
        nlohmann::json extra = waterEffects();
        extra.push_back(bridge);
        const std::string name = "Bridge" + std::to_string(c.pieces);
        levelScene(name, level, {0, 0}, {0, 0}, {163, 0}, extra);
        start(name, false);
        engine::Node* b = engine::Scene::active()->findByName("Bridge1");
        frames(5);
        EXPECT_EQ(game::Utils::FindAll(*b, "Bridge").size(), static_cast<size_t>(c.pieces));  // the hero is left of it
        hero()->node().setPosition({5, 0, 0});
        // About 0.3 s a piece, each chain starting a frame after it is made.
        frames(20 * c.pieces + 10);
        std::vector<engine::Node*> left = game::Utils::FindAll(*b, "Bridge");
        std::sort(left.begin(), left.end(), [](auto* p, auto* q) { return p->position().x < q->position().x; });
        ASSERT_EQ(left.size(), c.left.size());
        for (size_t i = 0; i < left.size(); ++i)
            EXPECT_EQ(left[i]->getComponent<engine::SpriteRenderer>()->sprite->rect.x, sprites[c.left[i]]->rect.x) << i;
        engine::Engine::instance().stop();
    }
}

TEST_F(Arena, TheSweepKillsEveryEnemyStillAliveOncePaysOnlyThePayingKindsAndStopsTheSpawners) {
    play("Boss1Arena");
    invulnerable();
    place({152, -0.8f});
    frames(2);
    auto* paying = target({153, 0}, 2);
    auto* dead = target({154, 0}, 2);
    dead->heath = 0;
    engine::Node* partNode = engine::Scene::active()->createNode("Part");
    partNode->setPosition({155, 0, 0});
    auto* part = partNode->addComponent<game::EnemyAttaked>();
    part->heath = 3;
    engine::Node* gateNode = engine::Scene::active()->createNode("Gate");
    gateNode->setPosition({156, -1, 0});
    auto* gate = gateNode->addComponent<game::RunnerGate>();
    frames(1);
    gate->RandomRunner();  // one soldier now, the second of the pair a second later
    frames(1);
    ASSERT_EQ(count<game::Runner>(), 1u);
    GameManager::Instance->LevelFinish();
    EXPECT_EQ(GameManager::Instance->Score, 300);  // 2 x 100 and the soldier's 100; the part pays nothing
    EXPECT_EQ(paying->State(), State::Death);
    EXPECT_NE(dead->State(), State::Death);  // already at 0: left alone
    EXPECT_EQ(part->Heath(), 0);
    EXPECT_FALSE(engine::Scene::active()->findComponent<game::EnemiesManager>(true)->enabled());
    EXPECT_FALSE(gate->enabled());
    EXPECT_TRUE(GameManager::Instance->IsWon());
    frames(80);
    EXPECT_EQ(count<game::Runner>(), 0u);  // the first fell to the sweep, the second never came
}

TEST_F(Arena, HitsBeforeTheFightBeginsChangeNothing) {
    play("Boss1Arena");
    invulnerable();
    // In view of the whole machine, but the glide has not come.
    cameraManager()->CurrMin = {159.9f, 0};
    place({159.9f, -0.8f});
    frames(2);
    for (Enemy* p : boss()->Parts()) {
        const int before = p->Heath();
        p->Heath(before - 1);
        EXPECT_EQ(p->Heath(), before) << p->node().name();
    }
    engine::Engine::instance().stop();
    play("Boss3Arena");
    place({201, 22.6f});
    frames(2);
    auto* fortress = static_cast<game::Boss_3*>(boss());
    fortress->Heath(fortress->Heath() - 1);
    EXPECT_EQ(fortress->Heath(), 30);
}

TEST_F(Arena, NothingOfTheRingOrTheFortressMovesWhileTheGameIsPaused) {
    // What moves a fixed step a frame: the ring's guns; the fortress, its door and its turrets.
    auto pose = [this] {
        std::vector<float> p;
        if (auto* ring = dynamic_cast<game::Boss_2*>(boss()))
            for (game::Boss_2_Gun* gun : ring->guns)
                p.insert(p.end(), {gun->node().localPosition().x, gun->node().localPosition().y});
        if (auto* fortress = dynamic_cast<game::Boss_3*>(boss())) {
            p.insert(p.end(), {fortress->node().position().x, fortress->door->localPosition().y});
            for (game::Boss_3_Gun* gun : fortress->guns) p.push_back(gun->node().rotation());
        }
        return p;
    };
    for (const char* scene : {"Boss2Arena", "Boss3Arena"}) {
        SCOPED_TRACE(scene);
        fight(scene);
        frames(30);
        // The pause panel, as the pause button opens it: the game's time scale goes to 0.
        game::GamePlay::Instance->IsPause(true);
        frames(1);
        ASSERT_EQ(engine::Time::timeScale(), 0);
        const std::vector<float> paused = pose();
        frames(240);
        EXPECT_EQ(pose(), paused);
        game::GamePlay::Instance->IsPause(false);
        // The same fight goes on once play resumes, so the frozen frames above were not idle ones.
        EXPECT_GE(framesUntil([&] { return pose() != paused; }, 300), 0);
        engine::Engine::instance().stop();
    }
}

TEST_F(Arena, TheFortressStandsWithItsTurretsBeforeTheFight) {
    play("Boss3Arena");
    frames(2);
    auto* fortress = static_cast<game::Boss_3*>(boss());
    ASSERT_EQ(fortress->State(), State::Sleep);
    EXPECT_TRUE(fortress->containSprite->activeInHierarchy());
}

TEST_F(Arena, ARunnerShotDeadNoLongerKillsTheHeroItTouchesDuringItsDeathHop) {
    play("Boss3Arena");
    hero()->_shield->setActive(false);
    frames(400);  // past the shield of the level's start
    ASSERT_FALSE(hero()->IsInvisible());
    const engine::Vec3 at = hero()->node().position();
    auto runnerAt = [&](float dx) {
        engine::Node* made = game::Prefabs::Load("Enemies/Runner")->instantiate(at + engine::Vec3{dx, 0, 0});
        frames(1);
        return made->getComponent<game::Runner>();
    };
    // Behind him, out of his line of fire.
    game::Runner* dying = runnerAt(-2.5f);
    ASSERT_TRUE(until([&] { return dying->State() == State::Live; }, 120));
    destroy(dying);
    ASSERT_EQ(dying->State(), State::Death);
    // He steps into it: the hop's collider is a bare one now (its body is gone), it is he who moves.
    hero()->node().setPosition(dying->node().position());
    frames(3);
    EXPECT_FALSE(hero()->IsDeath());
}

TEST_F(Arena, TheFirstBossFallsInStagesAndTheClearPanelOpensOneAndAHalfSecondsAfterTheFatalHit) {
    fight("Boss1Arena");
    auto* machine = static_cast<game::Boss_1*>(boss());
    destroy(part("Gun2"));
    frames(60);  // one cannon down: a burst, then its wreck; the fight goes on
    EXPECT_EQ(machine->gun2->currentStateName(1), "Wreck");
    const auto hull = engine::Sprite::loadAll("Images/Games/Enemies/boss_1");
    EXPECT_EQ(machine->bottomBody->sprite->rect.x, hull[1]->rect.x);  // scorched
    EXPECT_EQ(machine->State(), State::Live);
    EXPECT_FALSE(clear());
    destroy(part("Core"));
    EXPECT_EQ(GameManager::State, GameState::Wait);
    EXPECT_EQ(machine->State(), State::Death);
    const int toClear = framesToClear();
    EXPECT_GE(toClear, 90);
    EXPECT_LE(toClear, 92);
    EXPECT_EQ(GameManager::State, GameState::End);
    EXPECT_EQ(machine->gun1->currentStateName(0), "Wreck");  // killed by the sweep, burst twice
    EXPECT_EQ(machine->main, nullptr);
    EXPECT_EQ(machine->bottomBody->sprite->rect.x, engine::Sprite::loadAll("Images/Games/Enemies/boss_1")[2]->rect.x);
    frames(300);  // the level stays won: no glide, no rebirth, no second panel
    EXPECT_EQ(GameManager::State, GameState::End);
    EXPECT_FALSE(game::GamePlay::Instance->IsOver());
}

TEST_F(Arena, TheSecondBossRingMovesInLockStepAndItsCoreFallsFourAndThreeQuarterSecondsLater) {
    fight("Boss2Arena");
    auto* core = static_cast<game::Boss_2*>(boss());
    ASSERT_TRUE(until([core] { return core->State() == State::Live; }, 90));
    std::vector<game::Boss_2_Gun*> guns = core->guns;
    // A full lap: every gun stops and fires at each point, the four always three points apart.
    int moves = 0, lastIndex = guns[0]->index;
    for (int f = 0; f < 1500 && moves < 12; ++f) {
        frames(1);
        for (size_t i = 1; i < guns.size(); ++i)
            ASSERT_EQ((guns[i]->index - guns[0]->index + 12) % 12, 3 * static_cast<int>(i));
        if (guns[0]->index != lastIndex) ++moves, lastIndex = guns[0]->index;
    }
    EXPECT_EQ(moves, 12);
    destroy(guns[0]);
    frames(30);
    EXPECT_FALSE(guns[0]->node().activeSelf());
    EXPECT_TRUE(until([&] { return guns[1]->index != lastIndex; }, 400));  // the ring goes on without it
    destroy(core);
    EXPECT_EQ(GameManager::State, GameState::Playing);
    EXPECT_FALSE(core->deathGO->activeSelf());
    // Killed now, the hero would not die; he stands as the sweep left him.
    const engine::Vec3 at = heroPos();
    hero()->_shield->setActive(false);
    hero()->Death();
    EXPECT_FALSE(hero()->IsDeath());
    axis("Horizontal", 1);
    frames(61);
    EXPECT_TRUE(core->deathGO->activeSelf());
    EXPECT_NEAR(heroPos().x, at.x, 1e-3);
    const int toClear = framesToClear() + 61;
    EXPECT_GE(toClear, 285);
    EXPECT_LE(toClear, 287);
    EXPECT_EQ(GameManager::State, GameState::End);
    EXPECT_FALSE(game::GamePlay::Instance->IsOver());
}

TEST_F(Arena, TheThirdBossAlternatesBetweenItsTwoStationsAndLetsThreeSoldiersOutAtEach) {
    fight("Boss3Arena");
    auto* fortress = static_cast<game::Boss_3*>(boss());
    std::vector<int> stops;
    // The spawner is off since the fight began: these are the gate's. Held, so no address is reused.
    std::set<std::shared_ptr<engine::Node>> seen;
    std::vector<size_t> released;
    for (int f = 0; f < 1300 && stops.size() < 4; ++f) {
        const bool open = fortress->isOpenGate;
        frames(1);
        for (game::Runner* r : engine::Scene::active()->findComponents<game::Runner>())
            seen.insert(r->node().selfShared());
        if (!open && fortress->isOpenGate) {
            stops.push_back(fortress->LastStation());
            released.push_back(seen.size());
        }
    }
    ASSERT_EQ(stops.size(), 4u);
    for (size_t i = 1; i < stops.size(); ++i) {
        EXPECT_NE(stops[i], stops[i - 1]);
        EXPECT_EQ(released[i] - released[i - 1], 3u) << i;
    }
}

TEST_F(Arena, ATurretDestroyedBeforeTheFightStaysDownAndTheFortressCanStillFall) {
    play("Boss3Arena");
    invulnerable();
    place({201, 22.6f});
    frames(2);
    auto* fortress = static_cast<game::Boss_3*>(boss());
    ASSERT_EQ(fortress->State(), State::Sleep);
    game::Boss_3_Gun* early = fortress->guns[0];
    destroy(early);
    ASSERT_TRUE(early->IsDeath());
    place({202.5f, 22.6f});
    ASSERT_TRUE(until([fortress] { return fortress->Begun(); }, 60));
    EXPECT_TRUE(early->IsDeath());
    for (game::Boss_3_Gun* gun : fortress->guns)
        if (!gun->IsDeath()) destroy(gun);
    ASSERT_TRUE(until([fortress] { return fortress->isOpenGate; }, 400));
    EXPECT_TRUE(fortress->IsAllowChangeHeath());
    destroy(fortress);
    EXPECT_EQ(fortress->State(), State::Death);
    engine::Ref<engine::Node> body(&fortress->node());
    const int toClear = framesToClear();
    EXPECT_GE(toClear, 285);
    EXPECT_LE(toClear, 287);
    EXPECT_FALSE(body);  // removed as the panel opens
    frames(30);          // and nothing reaches for it afterwards
    EXPECT_EQ(GameManager::State, GameState::End);
}

TEST_F(Arena, TheFortressWallsTakeOnlyTheirShareOfHitsEachTimeTheGateOpens) {
    fight("Boss3Arena");
    auto* fortress = static_cast<game::Boss_3*>(boss());
    fortress->gateHits = 3;
    for (game::Boss_3_Gun* gun : fortress->guns) destroy(gun);
    const auto hit = [fortress] { fortress->Heath(fortress->Heath() - 1); };
    const int full = fortress->Heath();
    for (int opening = 1; opening <= 2; ++opening) {
        ASSERT_TRUE(until([fortress] { return fortress->isOpenGate; }, 400)) << opening;
        for (int i = 0; i < 5; ++i) hit();
        EXPECT_EQ(fortress->Heath(), full - 3 * opening) << opening;
        EXPECT_FALSE(fortress->IsAllowChangeHeath());
        ASSERT_TRUE(until([fortress] { return !fortress->isOpenGate; }, 400));
    }
}

TEST_F(Arena, AHeroKilledJustBeforeTheWinGetsUpWithoutTakingTheEndAway) {
    fight("Boss1Arena");
    hero()->_shield->setActive(false);
    hero()->Death();
    const int lives = hero()->Heath();
    destroy(part("Core"));
    ASSERT_TRUE(until([this] { return !hero()->IsDeath(); }, 240));
    EXPECT_NE(GameManager::State, GameState::Playing);
    EXPECT_EQ(hero()->Heath(), lives);
    ASSERT_TRUE(until([this] { return clear(); }, 120));
    EXPECT_EQ(GameManager::State, GameState::End);
}

TEST_F(Arena, ALevelSetsTheFirstBossesPartsHitsWhereItPlacesItAndRefusesANegativeCount) {
    struct Case {
        int cannons, core;  // as placed; 0 keeps the parts' own
        int gun, main;      // the hits each part then takes
    } cases[] = {{0, 0, 14, 32}, {40, 90, 40, 90}, {0, 70, 14, 70}};
    for (const Case& c : cases) {
        const nlohmann::json machine = {
            {"template", "Prefabs/Bosses/Boss_1"},
            {"name", "Boss_1"},
            {"position", {166.4, -2.56, 0}},
            {"components", {{{"type", "Boss_1"}, {"cannonHeath", c.cannons}, {"coreHeath", c.core}}}}};
        nlohmann::json extra = waterEffects();
        extra.push_back(machine);
        const std::string name = "PlacedBoss" + std::to_string(c.cannons) + "_" + std::to_string(c.core);
        levelScene(name, level1(), {164, 0}, {0, 0}, {164, 0}, extra);
        start(name, false);
        frames(2);
        EXPECT_EQ(part("Gun1")->Heath(), c.gun) << c.cannons;
        EXPECT_EQ(part("Gun2")->Heath(), c.gun) << c.cannons;
        EXPECT_EQ(part("Core")->Heath(), c.main) << c.core;
        auto* placed = static_cast<game::Boss_1*>(boss());
        placed->cannonHeath = -1;
        EXPECT_THROW(placed->CheckSceneValues(), engine::DataError);
        engine::Engine::instance().stop();
    }
}

TEST_F(Arena, APlayerWhoSawTheCannonGlowKnowsItsShellTheMomentItLeavesTheMuzzle) {
    fight("Boss1Arena");
    game::PlayerModel model;
    std::set<const engine::Node*> seen;
    int shells = 0;
    for (int i = 0; i < 400 && shells < 3; ++i) {
        model.Observe(*engine::Scene::active(), *hero());
        for (game::EnemyBulletN* shell : engine::Scene::active()->findComponents<game::EnemyBulletN>()) {
            if (!seen.insert(&shell->node()).second) continue;
            // His reaction to the glow (12 to 18 frames) is over before the shell comes out.
            EXPECT_TRUE(model.Noticed(shell->node())) << "shell " << shells;
            ++shells;
        }
        frames(1);
    }
    EXPECT_EQ(shells, 3);
}

TEST_F(Arena, EveryBossFightShowsTheStrengthLeftFromItsStartToTheBossesDeath) {
    auto barOf = [] { return engine::Scene::active()->findComponent<game::BossBar>(); };
    for (const char* scene : {"Boss1Arena", "Boss2Arena", "Boss3Arena"}) {
        SCOPED_TRACE(scene);
        play(scene);
        ASSERT_NE(barOf(), nullptr);
        EXPECT_FALSE(barOf()->bar->activeSelf());  // no fight yet
        fight(scene);
        frames(1);
        EXPECT_TRUE(barOf()->bar->activeSelf());
        EXPECT_FLOAT_EQ(barOf()->Shown(), 1);
        // Two hits on the last part: the bar loses their share of all the parts' health.
        const int total = game::BossBar::Total(*boss());
        Enemy* last = boss()->Parts().back();
        last->Heath(last->Heath() - 1);
        last->Heath(last->Heath() - 1);
        frames(1);
        EXPECT_NEAR(barOf()->Shown(), float(total - 2) / float(total), 1e-5);
        EXPECT_NEAR(barOf()->fill->sizeDelta.x, 800 * float(total - 2) / float(total), 0.01);
        engine::Engine::instance().stop();
    }
    // The first boss falls with its core: the bar goes at once, with cannon health still left.
    fight("Boss1Arena");
    destroy(part("Core"));
    frames(1);
    EXPECT_FALSE(barOf()->bar->activeSelf());
    EXPECT_EQ(barOf()->Shown(), -1);
}

TEST_F(Arena, EachOfTheFirstBossesCannonsFiresEveryTwoSecondsPlusItsWindUp) {
    fight("Boss1Arena");
    auto* boss1 = static_cast<game::Boss_1*>(boss());
    for (Enemy* p : boss1->Parts()) p->heath = 100000;         // the hero's shots must not end the fight
    std::vector<engine::Ref<engine::Node>> seen;               // weak: a new shell may take a spent one's place
    std::map<const engine::Node*, std::vector<long>> firedAt;  // by muzzle
    for (int i = 0; i < 700; ++i) {
        frames(1);
        for (game::EnemyBulletN* shell : engine::Scene::active()->findComponents<game::EnemyBulletN>()) {
            if (std::any_of(seen.begin(), seen.end(), [&](const auto& r) { return r.get() == &shell->node(); }))
                continue;
            seen.emplace_back(&shell->node());
            // A shell is made at its muzzle on the frame it is fired.
            const engine::Vec2 at = shell->node().position().xy();
            for (const engine::Node* muzzle : {boss1->gun1Bullet, boss1->gun2Bullet})
                if ((muzzle->position().xy() - at).length() < 0.5f)
                    firedAt[muzzle].push_back(engine::Time::frameCount());
        }
    }
    for (const engine::Node* muzzle : {boss1->gun1Bullet, boss1->gun2Bullet}) {
        const auto& shots = firedAt[muzzle];
        ASSERT_GE(shots.size(), 3u) << muzzle->name();
        for (size_t k = 1; k < shots.size(); ++k)
            EXPECT_NEAR((shots[k] - shots[k - 1]) / 60.0, 2 + 0.35, 1.5 / 60)
                << muzzle->name() << " shots " << k - 1 << " and " << k;
    }
}

// The playground scene as a player meets it, and the hero's keys in the state dump.
#include "tests/hero/HeroFixture.h"

#include <nlohmann/json.hpp>

#include "hero/HeroBullet.h"

using namespace herotest;

TEST_F(HeroScene, ThePlaygroundHandsOverAfterTheBannerAndTheHeroLandsShootingWithTheDumpFollowing) {
    start("Sandbox", false);
    EXPECT_EQ(game::GameManager::State, game::GameState::Loading);
    EXPECT_TRUE(hero()->Rigid2D()->isKinematic());
    ASSERT_TRUE(until([] { return game::GameManager::State == game::GameState::Playing; }, 400));
    EXPECT_TRUE(hero()->Rigid2D()->isDynamic());
    EXPECT_EQ(hero()->Heath(), 2);
    ASSERT_TRUE(until([&] { return hero()->State() == game::Hero::StateEnum::Ground; }, 120));
    frames(30);
    nlohmann::json dump = nlohmann::json::parse(engine::Engine::instance().dumpText());
    const auto& h = dump["hero"];
    EXPECT_EQ(h["state"], "Ground");
    EXPECT_EQ(h["top"], "Normal");
    EXPECT_EQ(h["bulletType"], "M");
    EXPECT_EQ(h["heath"], 2);
    EXPECT_EQ(h["facing"], 1);
    EXPECT_EQ(h["isDeath"], false);
    EXPECT_EQ(h["shield"], true);  // the starting shield lasts 6 s
    EXPECT_NEAR(h["y"].get<float>(), -1.92f + 1.07f, 0.05f);
    EXPECT_EQ(h["velocity"].size(), 2u);
    EXPECT_GT(dump["heroBullets"].get<int>(), 0);
    // An enemy projectile is built on the hero's bullet but is not one of his.
    engine::Node* shot = engine::Scene::active()->createNode("EnemyShot");
    shot->setTag("EnemyBullet");
    shot->addComponent<game::HeroBullet>();
    EXPECT_EQ(nlohmann::json::parse(engine::Engine::instance().dumpText())["heroBullets"], dump["heroBullets"]);
    const auto& c = dump["camera"];
    EXPECT_EQ(c["min"], nlohmann::json::array({0.0, 0.0}));
    EXPECT_EQ(c["max"], nlohmann::json::array({28.0, 0.0}));
    EXPECT_EQ(c["moveToMax"], false);
    for (const char* key : {"x", "y", "currMin"}) EXPECT_TRUE(c.contains(key)) << key;
}

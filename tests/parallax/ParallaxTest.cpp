// The background band's scroll and wrap, the drifting clouds and the sky's cover scale, first on
// small scenes built here, then on the ParallaxTest scene with its level-1 strips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/GameRegistry.h"
#include "core/Utils.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "map/TMXMap.h"
#include "scenery/BGParallax.h"
#include "scenery/BGResize.h"
#include "scenery/Cloud.h"
#include "scenery/ParallaxRegistry.h"

using engine::Vec2;
using engine::Vec3;
using game::BGParallax;

namespace {

const bool kQuiet = (engine::Log::setPrintLevel(engine::Log::Level::Error), true);

/// The strips' world x in list order.
std::vector<float> worldX(const BGParallax& p) {
    std::vector<float> xs;
    for (const engine::Node* n : p.listTranform) xs.push_back(n->position().x);
    return xs;
}

std::vector<std::string> names(const BGParallax& p) {
    std::vector<std::string> out;
    for (const engine::Node* n : p.listTranform) out.push_back(n->name());
    return out;
}

/// A scene with a main camera at the origin; the view is 1280 x 720 unless a test opens another.
class SceneryTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)kQuiet;
        engine::registerEngineComponents();
        game::registerParallaxComponents();
        engine::Scene::setActive(&scene);
        camera = scene.createNode("Main Camera");
        camera->setTag("MainCamera");
        camera->setLocalPosition({0, 0, -10});
        camera->addComponent<engine::Camera>()->orthographicSize = 4.5f;  // half-view 8 x 4.5
    }
    void TearDown() override { engine::Scene::setActive(nullptr); }

    /// A band under the origin at scale k of three strips 10 local units wide at local x 0, 10, 20;
    /// the first strip carries the map its width is read from (1000 pixels at 100 a unit).
    BGParallax* band(float k, float percent) {
        engine::Node* node = scene.createNode("Band");
        node->setLocalScale({k, k, 1});
        for (int i = 0; i < 3; ++i) {
            engine::Node* strip = scene.createNode("Strip_" + std::to_string(i), node);
            strip->setLocalPosition({10.0f * static_cast<float>(i), 0, 0});
            if (i == 0) {
                auto* map = strip->addComponent<TMXMap>();
                map->tileWidth = 100;
                map->width = 10;
            }
        }
        auto* parallax = node->addComponent<BGParallax>();
        parallax->percent = percent;
        return parallax;
    }

    void step() {
        engine::Time::beginFrame();
        scene.runStarts();
        scene.runUpdates();
    }

    /// A sprite renderer on node showing a w x h unit sprite (one pixel a unit).
    static void giveSprite(engine::Node* node, int w, int h) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h) * 4, 255);
        auto texture = engine::Texture::fromRGBA(w, h, pixels.data(), "box");
        node->addComponent<engine::SpriteRenderer>()->sprite =
            engine::Sprite::create(texture, {0, 0, float(w), float(h)}, {0.5f, 0.5f}, 1);
    }

    engine::Scene scene{"Scenery"};
    engine::Node* camera = nullptr;
};

void expectXs(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "strip " << i;
}

}  // namespace

TEST_F(SceneryTest, StripsFollowAShareOfTheCamerasHorizontalMovement) {
    BGParallax* p = band(0.5f, 0.5f);
    scene.findByName("Band")->setLocalPosition({-5, 0, 0});  // world -5, 0, 5: a stable order
    step();
    EXPECT_FLOAT_EQ(p->itemSize, 10.0f);
    EXPECT_EQ(p->mainCamera, camera);
    camera->translate({1, 0, 0});
    step();
    expectXs(worldX(*p), {-4.5f, 0.5f, 5.5f});
    // Vertical camera movement leaves the band where it is.
    camera->translate({0, 3, 0});
    step();
    expectXs(worldX(*p), {-4.5f, 0.5f, 5.5f});
    EXPECT_FLOAT_EQ(scene.findByName("Strip_0")->position().y, 0.0f);
    EXPECT_EQ(p->lastCameraPosition, camera->position());
}

TEST_F(SceneryTest, AMovedBandCarriesItsStripsFromWhereItNowIs) {
    // The band moves its strips with its own pose as it last saw it: a band rescaled, or carried
    // along by a parent, between two frames must be seen anew. The strips then move the share of
    // the camera's step in the world, not that share in the band's old units.
    struct Case {
        const char* what;
        bool underHolder;
        std::vector<float> want;
    };
    const Case cases[] = {
        {"rescaled to 0.4", false, {0.5f, 4.5f, 8.5f}},
        {"its parent moved 2 left", true, {-1.5f, 3.5f, 8.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BGParallax* p = band(0.5f, 0.5f);
        engine::Node* holder = scene.createNode("Holder");
        if (c.underHolder) p->node().setParent(holder);
        camera->setPosition({0, 0, -10});
        step();
        step();
        if (c.underHolder)
            holder->setLocalPosition({-2, 0, 0});
        else
            p->node().setLocalScale({0.4f, 0.4f, 1});
        camera->translate({1, 0, 0});
        step();
        expectXs(worldX(*p), c.want);
        scene.destroy(&p->node());
        scene.destroy(holder);
        scene.removeDestroyed();
    }
}

TEST_F(SceneryTest, StartSortsTheStripsByWorldX) {
    BGParallax* p = band(1, 0.5f);
    engine::Node* b = scene.findByName("Band");
    b->child(1)->setLocalPosition({-10, 0, 0});
    b->child(2)->setLocalPosition({-20, 0, 0});
    // The map that gives the width sits on the leftmost strip after sorting.
    b->child(2)->addComponent<TMXMap>()->tileWidth = 40;
    b->child(2)->getComponent<TMXMap>()->width = 10;
    scene.runStarts();
    EXPECT_EQ(names(*p), (std::vector<std::string>{"Strip_2", "Strip_1", "Strip_0"}));
    EXPECT_FLOAT_EQ(p->itemSize, 4.0f);
}

TEST_F(SceneryTest, WrapsOfAHalfScaleBand) {
    // Strips at local 0, 10, 20 are world 0, 5, 10; percent 0 keeps them still.
    BGParallax* p = band(0.5f, 0);
    step();
    camera->setPosition({10, 0, -10});
    step();  // strip 0 at 0 is not below 10 - 10
    EXPECT_EQ(names(*p), (std::vector<std::string>{"Strip_0", "Strip_1", "Strip_2"}));
    camera->setPosition({10.5f, 0, -10});
    step();
    // Strip 0 jumps to local 30 (world 15) and is last; 15 is not beyond 20.5, so it stays.
    EXPECT_EQ(names(*p), (std::vector<std::string>{"Strip_1", "Strip_2", "Strip_0"}));
    expectXs(worldX(*p), {5, 10, 15});
    EXPECT_FLOAT_EQ(scene.findByName("Strip_0")->localPosition().x, 30.0f);

    // Back left: the last strip jumps to the front once it is beyond camera x + 10.
    camera->setPosition({4.9f, 0, -10});
    step();
    EXPECT_EQ(names(*p), (std::vector<std::string>{"Strip_0", "Strip_1", "Strip_2"}));
    expectXs(worldX(*p), {0, 5, 10});
    // One jump a frame each way, however far the camera went.
    camera->setPosition({100, 0, -10});
    step();
    EXPECT_EQ(names(*p), (std::vector<std::string>{"Strip_1", "Strip_2", "Strip_0"}));
}

TEST_F(SceneryTest, AFullScaleBandJumpsBackInTheSameFrame) {
    // Spaced a whole itemSize apart, the strip that went to the end is beyond camera x + 10 at
    // once and comes straight back to the front: the band keeps its order.
    BGParallax* p = band(1, 0);
    step();
    camera->setPosition({10.5f, 0, -10});
    step();
    EXPECT_EQ(names(*p), (std::vector<std::string>{"Strip_0", "Strip_1", "Strip_2"}));
    expectXs(worldX(*p), {0, 10, 20});
}

TEST_F(SceneryTest, AStillBandSeesAStripMovedUnderIt) {
    // Over a still camera the band rests; a strip put far behind the view by other code must still
    // be brought back on the next frame (to the end, and with this band straight back to the
    // front), and the band must then follow the camera again.
    BGParallax* p = band(0.5f, 0.5f);
    step();
    step();
    step();
    scene.findByName("Strip_0")->setLocalPosition({-30, 0, 0});  // world -15, below camera x - 10
    step();
    EXPECT_EQ(names(*p), (std::vector<std::string>{"Strip_0", "Strip_1", "Strip_2"}));
    expectXs(worldX(*p), {0, 5, 10});
    step();
    camera->translate({2, 0, 0});
    step();
    expectXs(worldX(*p), {1, 6, 11});
}

TEST_F(SceneryTest, ABandNeedsThreeStripsAndAMap) {
    engine::Node* two = scene.createNode("Two");
    scene.createNode("A", two)->addComponent<TMXMap>();
    scene.createNode("B", two);
    auto* p = two->addComponent<BGParallax>();
    engine::Node* mapless = scene.createNode("Mapless");
    for (int i = 0; i < 3; ++i) scene.createNode("S" + std::to_string(i), mapless);
    auto* q = mapless->addComponent<BGParallax>();
    engine::Log::clear();
    step();
    step();  // reported once, not every frame
    EXPECT_FALSE(p->enabled());
    EXPECT_FALSE(q->enabled());
    const auto& lines = engine::Log::lines();
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("needs three strips, it has 2"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("'S0' has no TMXMap"), std::string::npos) << lines[1];
}

TEST_F(SceneryTest, CloudsDriftAndWrapToTheRight) {
    // A 4-unit cloud with the camera at 0 and a half-view of 8 wraps below -12, to 12.
    ASSERT_FLOAT_EQ(game::Utils::ScreenSize().x, 8.0f);
    engine::Node* node = scene.createNode("Cloud");
    giveSprite(node, 4, 2);
    node->setPosition({-11.985f, 1.5f, 40});
    auto* cloud = node->addComponent<game::Cloud>();
    EXPECT_FLOAT_EQ(cloud->speed, -0.01f);
    step();
    EXPECT_NEAR(node->position().x, -11.995f, 1e-5f);
    EXPECT_EQ(cloud->size, Vec2(4, 2));
    step();
    EXPECT_EQ(node->position(), Vec3(12, 1.5f, 40));
    // The drift counts frames, not time: it goes on while the game is paused.
    engine::Time::setTimeScale(0);
    step();
    engine::Time::setTimeScale(1);
    EXPECT_NEAR(node->position().x, 11.99f, 1e-5f);
    // The view edge follows the camera.
    camera->setPosition({100, 0, -10});
    step();
    EXPECT_EQ(node->position(), Vec3(112, 1.5f, 40));
}

TEST_F(SceneryTest, ScaleBGCoversTheView) {
    ASSERT_TRUE(engine::Renderer::instance().init(true, 1280, 800));
    camera->getComponent<engine::Camera>()->orthographicSize = 5;  // half-view 8 x 5
    ASSERT_EQ(game::Utils::ScreenSize(), Vec2(8, 5));
    const struct {
        int w, h;
        float scale;
    } cases[] = {
        {4, 4, 4},    // m = max(2, 1.25)
        {16, 1, 10},  // m = max(0.5, 5): the width overflows
        {32, 20, 0.5f},
    };
    for (const auto& c : cases) {
        engine::Node* node = scene.createNode("Sky");
        giveSprite(node, c.w, c.h);
        node->setLocalScale({7, 7, 7});  // the sprite is measured at scale 1
        auto* resize = node->addComponent<game::BGResize>();
        step();
        EXPECT_EQ(node->localScale(), Vec3(7, 7, 7)) << "start leaves the authored scale";
        resize->ScaleBG();
        EXPECT_EQ(node->localScale(), Vec3(c.scale, c.scale, c.scale)) << c.w << " x " << c.h;
    }
    engine::Renderer::instance().shutdown();
    engine::Node* bare = scene.createNode("Bare");
    EXPECT_THROW(bare->addComponent<game::BGResize>()->ScaleBG(), std::runtime_error);
}

// ---- the ParallaxTest scene ----

namespace {

struct BandCheck {
    const char* name;
    float percent;
};

/// Half-view of the 1280 x 720 frame at orthographic size 3.6.
constexpr float kHalfWidth = 6.4f;

}  // namespace

TEST(ParallaxScene, StripsCoverTheViewAndScrollAtTheirOwnRates) {
    (void)kQuiet;
    game::registerGame();
    game::registerParallaxComponents();
    engine::EngineOptions options;
    options.headless = true;
    options.scene = "ParallaxTest";
    const std::string shot = std::string(GRITMARCH_BINARY_DIR) + "/parallax_test.png";
    options.screenshots = {{120, shot}};
    engine::Engine& engine = engine::Engine::instance();
    ASSERT_TRUE(engine.start(options));
    engine::Scene* scene = engine.scene();
    ASSERT_NE(scene, nullptr);
    engine::Node* camera = scene->findByName("Main Camera");
    ASSERT_NE(camera, nullptr);

    const BandCheck bands[] = {{"Far", 0.8f}, {"Mid", 0.55f}, {"Near", 0.3f}};
    std::vector<BGParallax*> parallax;
    for (const BandCheck& b : bands) {
        engine::Node* node = scene->findByName(b.name);
        ASSERT_NE(node, nullptr) << b.name;
        parallax.push_back(node->getComponent<BGParallax>());
        ASSERT_NE(parallax.back(), nullptr);
        EXPECT_FLOAT_EQ(parallax.back()->percent, b.percent);
        // Every strip is a built level-1 map with one layer object.
        for (const auto& strip : node->children()) {
            const TMXMap* map = strip->getComponent<TMXMap>();
            ASSERT_NE(map, nullptr);
            ASSERT_EQ(map->LayerObjects().size(), 1u) << b.name;
            EXPECT_EQ(
                map->LayerObjects()[0]->getComponent<engine::MeshRenderer>()->mesh->triangulated().vertices.size(),
                512u);
        }
    }

    // Right for 300 frames (through the near band's wraps), then left past the start.
    auto* drift = camera->getComponent<game::CameraDrift>();
    ASSERT_NE(drift, nullptr);
    engine.frame();  // the bands start
    int wraps[3] = {0, 0, 0};
    std::vector<std::vector<engine::Node*>> order(3);
    for (int i = 0; i < 3; ++i) {
        order[i] = parallax[static_cast<std::size_t>(i)]->listTranform;
        ASSERT_EQ(order[i].size(), 3u) << bands[i].name;
    }
    for (int f = 1; f < 700; ++f) {
        if (f == 300) drift->speed = {-12, 0};
        std::vector<float> before[3];
        for (int i = 0; i < 3; ++i)
            for (engine::Node* s : order[i]) before[i].push_back(s->position().x);
        const float camBefore = camera->position().x;
        engine.frame();
        const float cam = camera->position().x;
        for (int i = 0; i < 3; ++i) {
            BGParallax& p = *parallax[static_cast<std::size_t>(i)];
            ASSERT_GT(p.itemSize, 0.0f);
            const float spacing = p.itemSize * p.node().localScale().x;
            const std::vector<float> xs = worldX(p);
            // Neighbours a strip apart, the view covered from edge to edge.
            EXPECT_NEAR(xs[1] - xs[0], spacing, 1e-4f) << bands[i].name << " frame " << f;
            EXPECT_NEAR(xs[2] - xs[1], spacing, 1e-4f) << bands[i].name << " frame " << f;
            EXPECT_LE(xs[0], cam - kHalfWidth) << bands[i].name << " frame " << f;
            EXPECT_GE(xs[2] + spacing, cam + kHalfWidth) << bands[i].name << " frame " << f;
            // Each strip moved by the band's share of the camera's step, or jumped three strips.
            for (std::size_t k = 0; k < 3; ++k) {
                const float moved = order[i][k]->position().x - before[i][k];
                const float share = (cam - camBefore) * bands[i].percent;
                const bool jumped = std::fabs(std::fabs(moved - share) - 3 * spacing) < 1e-2f;
                EXPECT_TRUE(std::fabs(moved - share) < 1e-3f || jumped) << bands[i].name << " frame " << f;
            }
            if (p.listTranform != order[i]) ++wraps[i];
            order[i] = p.listTranform;
        }
    }
    engine.stop();
    // The near band follows least, so it wraps most; the far band never needs to here.
    EXPECT_GT(wraps[2], wraps[1]);
    EXPECT_GE(wraps[1], 1);
    EXPECT_EQ(wraps[0], 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

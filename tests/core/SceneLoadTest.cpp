// Scene changes through the engine: at once or in the background, with objects that survive.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"

using namespace engine;

namespace {
int destroyedCount = 0;
struct Counter : Component {
    int updates = 0;
    void update() override { ++updates; }
    void onDestroy() override { ++destroyedCount; }
};

void registerScenes() {
    Engine::registerScene("First", [](Scene& s) {
        s.createNode("Local")->addComponent<Counter>();
        Node* keep = s.createNode("Keeper");
        keep->addComponent<Counter>();
        keep->dontDestroyOnLoad = true;
    });
    Engine::registerScene("Second", [](Scene& s) { s.createNode("Other")->addComponent<Counter>(); });
}

class SceneChange : public ::testing::Test {
protected:
    void SetUp() override {
        registerScenes();
        EngineOptions o;
        o.headless = true;
        o.scene = "First";
        ASSERT_TRUE(Engine::instance().start(o));
        destroyedCount = 0;
    }
    void TearDown() override { Engine::instance().stop(); }
};
}  // namespace

TEST_F(SceneChange, ALoadReplacesTheSceneAfterTheFrameAndKeepsSurvivors) {
    Engine& e = Engine::instance();
    e.frame();
    Counter* keeper = e.scene()->findPath("Keeper")->getComponent<Counter>();
    e.loadScene("Second");
    EXPECT_EQ(e.scene()->name(), "First");  // the frame that asked still finishes in the old scene
    e.frame();
    EXPECT_EQ(e.scene()->name(), "Second");
    EXPECT_EQ(destroyedCount, 1);
    ASSERT_NE(e.scene()->findPath("Keeper"), nullptr);
    EXPECT_EQ(e.scene()->findPath("Keeper")->getComponent<Counter>(), keeper);
    EXPECT_EQ(e.scene()->findPath("Local"), nullptr);
    int before = keeper->updates;
    e.frame();
    EXPECT_EQ(keeper->updates, before + 1);  // it goes on updating in the new scene
}

TEST_F(SceneChange, ABackgroundLoadLetsTheCurrentSceneRunUntilItIsReady) {
    Engine& e = Engine::instance();
    e.frame();
    auto load = e.loadSceneAsync("Second");
    EXPECT_FALSE(load->isDone);
    e.frame();
    EXPECT_EQ(e.scene()->name(), "First");
    for (int i = 0; i < 3 && !load->isDone; ++i) e.frame();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(e.scene()->name(), "Second");
}

TEST_F(SceneChange, ASurvivorsDelayedDestroyStillComesInTheNextScene) {
    Engine& e = Engine::instance();
    e.frame();
    Node* keeper = e.scene()->findPath("Keeper");
    e.scene()->destroy(e.scene()->createNode("Fuse", keeper), 0.1f);
    e.loadScene("Second");
    e.frame();
    ASSERT_EQ(e.scene()->name(), "Second");
    ASSERT_NE(e.scene()->findPath("Keeper/Fuse"), nullptr);
    for (int i = 0; i < 10; ++i) e.frame();
    EXPECT_EQ(e.scene()->findPath("Keeper/Fuse"), nullptr);
}

// A first scene that fails part-way: the error printed is the first bad file met, and the half-built
// scene is torn down by stop(), before the systems its objects lean on go away at exit.
TEST(FirstSceneFailure, ReportsTheContentErrorAndTearsTheHalfBuiltSceneDown) {
    Engine::registerScene("HalfBuilt", [](Scene& s) {
        s.createNode("Built")->addComponent<Counter>();
        Scene::reportContentError("Prefabs/Broken.json: frameTime must be above 0");
        s.createNode("After")->addComponent<Counter>();
        throw DataError("Scenes/HalfBuilt.json", "missing resource 'Prefabs/Broken'");
    });
    EngineOptions o;
    o.headless = true;
    o.scene = "HalfBuilt";
    destroyedCount = 0;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Engine::instance().start(o));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot load scene 'HalfBuilt': Prefabs/Broken.json: frameTime must be above 0"),
              std::string::npos) << err;
    Engine::instance().stop();
    EXPECT_EQ(Engine::instance().scene(), nullptr);
    EXPECT_EQ(destroyedCount, 2);
}

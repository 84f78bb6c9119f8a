// Scene changes through the engine: at once or in the background, with objects that survive, and
// changes that fail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/resources/ContentRoot.h"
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

// A scene change that cannot be made leaves the running scene as it was, the same objects going
// on, and tells the hook (the game's notice) what is wrong, naming the file.
class FailedSceneChange : public SceneChange {
protected:
    void SetUp() override {
        previousRoot_ = contentRoot();
        dir_ = std::filesystem::temp_directory_path() / ("gritmarch_scene_change_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "Scenes");
        std::ofstream(dir_ / "Scenes/NoTemplate.json")
            << R"({"objects": [{"name": "A"}, {"name": "B", "template": "Prefabs/Gone"}]})";
        std::ofstream(dir_ / "Scenes/NoSheet.json")
            << R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "Images/Gone:0"}]}]})";
        std::ofstream(dir_ / "Scenes/Fine.json") << R"({"objects": [{"name": "Fresh"}]})";
        setContentRoot(dir_);
        Engine::setSceneErrorHook([this](const std::string& message) { errors_.push_back(message); });
        SceneChange::SetUp();
    }
    void TearDown() override {
        SceneChange::TearDown();
        Engine::setSceneErrorHook(nullptr);
        setContentRoot(previousRoot_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path previousRoot_, dir_;
    std::vector<std::string> errors_;
};

TEST_F(FailedSceneChange, KeepsTheRunningSceneAndReportsTheFile) {
    Engine& e = Engine::instance();
    e.frame();
    Node* local = e.scene()->findPath("Local");
    Counter* keeper = e.scene()->findPath("Keeper")->getComponent<Counter>();
    const struct {
        const char* scene;
        const char* named;
    } cases[] = {
        {"Nowhere", "Scenes/Nowhere.json"},
        {"NoTemplate", "Prefabs/Gone"},
        {"NoSheet", "Images/Gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        errors_.clear();
        const int updates = keeper->updates;
        e.loadScene(c.scene);
        e.frame();
        e.frame();
        EXPECT_EQ(e.scene()->name(), "First");
        EXPECT_EQ(e.scene()->findPath("Local"), local);
        EXPECT_EQ(e.scene()->findPath("Keeper")->getComponent<Counter>(), keeper);
        EXPECT_EQ(keeper->updates, updates + 2);
        EXPECT_EQ(destroyedCount, 0);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(c.named), std::string::npos) << errors_[0];
    }
    // A background load that fails is done, and says so.
    auto load = e.loadSceneAsync("NoTemplate");
    for (int i = 0; i < 4 && !load->isDone; ++i) e.frame();
    EXPECT_TRUE(load->isDone);
    EXPECT_TRUE(load->failed);
    EXPECT_EQ(e.scene()->name(), "First");
    // A scene file that reads well still replaces it, survivors and all.
    e.loadScene("Fine");
    e.frame();
    EXPECT_EQ(e.scene()->name(), "Fine");
    EXPECT_NE(e.scene()->findPath("Fresh"), nullptr);
    EXPECT_EQ(e.scene()->findPath("Keeper")->getComponent<Counter>(), keeper);
    EXPECT_EQ(e.scene()->roots().front()->name(), "Keeper");  // survivors keep their place in the order
    EXPECT_EQ(destroyedCount, 1);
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
              std::string::npos)
        << err;
    Engine::instance().stop();
    EXPECT_EQ(Engine::instance().scene(), nullptr);
    EXPECT_EQ(destroyedCount, 2);
}

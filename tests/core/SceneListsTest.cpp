// The scene's own lists that spare a frame from visiting everything: the per-hook lists, the
// per-type search lists and the pose version that only a real change moves. Each must give what a
// walk over every component would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
std::vector<std::string> calls;

struct Updater : Component {
    std::string tag;
    void update() override { calls.push_back(tag + ".update"); }
};
// Only a late hook of its own; its update is the empty default.
struct LateOnly : Component {
    void lateUpdate() override { calls.push_back("late"); }
};
// Inherits its update from a base that has one.
struct Derived : Updater {
    void fixedUpdate() override { calls.push_back(tag + ".fixed"); }
};

struct SceneLists : ::testing::Test {
    Scene scene{"Lists"};
    void SetUp() override {
        Scene::setActive(&scene);
        calls.clear();
    }
    void TearDown() override { Scene::setActive(nullptr); }
    void frame() {
        scene.runStarts();
        scene.runFixedUpdates();
        scene.runUpdates();
        scene.runLateUpdates();
        scene.removeDestroyed();
    }
    Updater* updater(const std::string& tag) {
        auto* u = scene.createNode(tag)->addComponent<Updater>();
        u->tag = tag;
        return u;
    }
};
}  // namespace

TEST_F(SceneLists, HooksKeepCreationOrderThroughDisableDestroyAndInheritance) {
    Updater* a = updater("a");
    scene.createNode("l")->addComponent<LateOnly>();
    auto* d = scene.createNode("d")->addComponent<Derived>();
    d->tag = "d";
    Updater* b = updater("b");
    frame();
    frame();  // the empty defaults have been found out by now
    const std::vector<std::string> all{"d.fixed", "a.update", "d.update", "b.update", "late"};
    std::vector<std::string> twice = all;
    twice.insert(twice.end(), all.begin(), all.end());
    EXPECT_EQ(calls, twice);
    calls.clear();
    a->setEnabled(false);
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"d.fixed", "d.update", "b.update", "late"}));
    calls.clear();
    a->setEnabled(true);
    scene.destroy(&b->node());
    Updater* c = updater("c");  // the newest: after the others
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"d.fixed", "a.update", "d.update", "c.update", "late"}));
    (void)c;
}

TEST_F(SceneLists, SearchesByTypeFollowComponentsAsTheyComeAndGo) {
    Updater* a = updater("a");
    EXPECT_EQ(scene.findComponents<Updater>(), (std::vector<Updater*>{a}));  // the list is made here
    auto* d = scene.createNode("d")->addComponent<Derived>();
    Updater* b = updater("b");
    EXPECT_EQ(scene.findComponents<Updater>(), (std::vector<Updater*>{a, d, b}));
    EXPECT_EQ(scene.findComponents<Derived>(), (std::vector<Derived*>{d}));
    b->node().setActive(false);
    EXPECT_EQ(scene.findComponents<Updater>(), (std::vector<Updater*>{a, d}));
    EXPECT_EQ(scene.findComponents<Updater>(true), (std::vector<Updater*>{a, d, b}));
    scene.destroy(&a->node());
    EXPECT_EQ(scene.findComponent<Updater>(), d);  // marked: no longer found, even before removal
    scene.removeDestroyed();
    EXPECT_EQ(scene.findComponents<Updater>(true), (std::vector<Updater*>{d, b}));

    // Handed over to the next scene, a kept object is found there and no longer here.
    d->node().dontDestroyOnLoad = true;
    Scene next("Next");
    scene.handOverPersistent(next);
    EXPECT_EQ(next.findComponents<Updater>(true), (std::vector<Updater*>{d}));
    EXPECT_EQ(scene.findComponents<Updater>(true), (std::vector<Updater*>{b}));
}

TEST_F(SceneLists, OnlyAWriteThatChangesThePoseMovesItsVersion) {
    Node* n = scene.createNode("n");
    Node* child = scene.createNode("child", n);
    n->setLocalPosition({1, 2, 3});
    const uint64_t v = child->poseVersion();
    n->setLocalPosition({1, 2, 3});
    n->setLocalScale({1, 1, 1});
    n->setLocalEulerAngles({0, 0, 0});
    n->setLayer(n->layer());
    EXPECT_EQ(child->poseVersion(), v);
    struct Write { const char* what; void (*apply)(Node&); };
    const Write writes[] = {
        {"position", [](Node& x) { x.setLocalPosition({0, 0, 0}); }},
        {"negative zero", [](Node& x) { x.setLocalPosition({-0.0f, 0, 0}); }},
        {"scale", [](Node& x) { x.setLocalScale({-1, 1, 1}); }},
        {"angle", [](Node& x) { x.setLocalEulerAngles({0, 0, 90}); }},
        {"layer", [](Node& x) { x.setLayer(x.layer() + 1); }},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.what);
        const uint64_t before = child->poseVersion();
        w.apply(*n);
        EXPECT_GT(child->poseVersion(), before);
    }
}

// The order and timing of component hooks, deferred removal and activation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/SceneFixture.h"
#include "engine/core/Component.h"

using namespace engine;

namespace {
std::vector<std::string> events;

struct Probe : Component {
    std::string label;
    explicit Probe(std::string l = "p") : label(std::move(l)) {}
    void awake() override { events.push_back(label + ".awake"); }
    void onEnable() override { events.push_back(label + ".enable"); }
    void start() override { events.push_back(label + ".start"); }
    void update() override { events.push_back(label + ".update"); }
    void lateUpdate() override { events.push_back(label + ".late"); }
    void onDisable() override { events.push_back(label + ".disable"); }
    void onDestroy() override { events.push_back(label + ".destroy"); }
};

struct Spawner : Component {
    void update() override {
        if (spawned) return;
        spawned = true;
        node().scene()->createNode("child")->addComponent<Probe>("c");
    }
    bool spawned = false;
};

struct Thrower : Component {
    void update() override { throw std::runtime_error("boom"); }
};
}  // namespace

TEST(Lifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    SceneFixture f;
    events.clear();
    f.scene.createNode("a")->addComponent<Probe>("a");
    EXPECT_EQ(events, (std::vector<std::string>{"a.awake", "a.enable"}));
    f.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.late"}));
}

TEST(Lifecycle, ObjectCreatedDuringAFrameStartsNextFrame) {
    SceneFixture f;
    events.clear();
    f.scene.createNode("s")->addComponent<Spawner>();
    f.frame();  // spawner starts and spawns during its update
    EXPECT_EQ(events, (std::vector<std::string>{"c.awake", "c.enable"}));
    f.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"c.awake", "c.enable", "c.start", "c.update", "c.late"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndSilencesTheObject) {
    SceneFixture f;
    Node* n = f.scene.createNode("a");
    auto* p = n->addComponent<Probe>("a");
    Ref<Probe> ref(p);
    f.frame();
    events.clear();
    f.scene.destroy(n);
    EXPECT_FALSE(ref);                      // gone for anyone who kept a reference, right from the mark
    EXPECT_EQ(f.scene.roots().size(), 1u);  // but not freed yet
    f.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"a.disable", "a.destroy"}));
    EXPECT_TRUE(f.scene.roots().empty());
}

TEST(Lifecycle, DelayedDestroyWaitsForScaledTime) {
    SceneFixture f;
    Node* n = f.scene.createNode("a");
    f.scene.destroy(n, 0.5f);
    f.frames(29);
    EXPECT_EQ(f.scene.roots().size(), 1u);
    f.frames(2);
    EXPECT_TRUE(f.scene.roots().empty());
}

TEST(Lifecycle, DeactivatingAParentDisablesChildrenAndReactivatingDoesNotStartAgain) {
    SceneFixture f;
    Node* parent = f.scene.createNode("parent");
    Node* child = f.scene.createNode("child", parent);
    child->addComponent<Probe>("c");
    f.frame();
    events.clear();
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    f.frame();
    parent->setActive(true);
    f.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"c.disable", "c.enable", "c.update", "c.late"}));
}

TEST(Lifecycle, AnExceptionEndsOnlyThatCallbackAndIsLoggedWithTheObjectName) {
    SceneFixture f;
    events.clear();
    f.scene.createNode("bad")->addComponent<Thrower>();
    f.scene.createNode("good")->addComponent<Probe>("g");
    f.frames(2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "g.update"), 2);
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_NE(Log::lines().front().find("'bad'"), std::string::npos);
    EXPECT_NE(Log::lines().front().find("boom"), std::string::npos);
}

namespace {
// Leaves its parent while being destroyed with it (a trail that lingers after its bullet).
struct Leaver : Component {
    void onDestroy() override { node().setParent(nullptr); }
};
}  // namespace

TEST(Lifecycle, EveryDestroyedComponentHearsOnDestroyExactlyOnce) {
    SceneFixture f;
    // A component destroyed on its own, then its object in the same frame.
    Node* a = f.scene.createNode("a");
    auto* alone = a->addComponent<Probe>("a");
    // Children that leave the dying parent from their own hooks.
    Node* parent = f.scene.createNode("parent");
    f.scene.createNode("first", parent)->addComponent<Leaver>();
    f.scene.createNode("second", parent)->addComponent<Probe>("second");
    f.scene.createNode("third", parent)->addComponent<Probe>("third");
    f.frame();
    events.clear();
    f.scene.destroy(alone);
    f.scene.destroy(a);
    f.scene.destroy(parent);
    f.frame();
    EXPECT_EQ(std::count(events.begin(), events.end(), "a.destroy"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "second.destroy"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "third.destroy"), 1);
    EXPECT_TRUE(f.scene.roots().empty());  // the one that left is removed with the rest
}

namespace {
// Steps out from under a parent that is being switched off.
struct Stepper : Component {
    void onDisable() override { node().setParent(nullptr); }
};
}  // namespace

TEST(Lifecycle, AChildLeavingFromItsDisableDoesNotHideItsSiblingFromTheDeactivation) {
    SceneFixture f;
    Node* parent = f.scene.createNode("parent");
    Node* leaver = f.scene.createNode("leaver", parent);
    leaver->addComponent<Stepper>();
    Node* sibling = f.scene.createNode("sibling", parent);
    sibling->addComponent<Probe>("s");
    f.frame();
    events.clear();
    parent->setActive(false);
    EXPECT_FALSE(sibling->activeInHierarchy());
    EXPECT_EQ(events, (std::vector<std::string>{"s.disable"}));
    EXPECT_TRUE(leaver->activeInHierarchy());  // it left: a root of its own, active again
}

namespace {
/// Leaves things behind as it goes: a wreck of its own, a child and one more component on itself.
struct Mourner : Component {
    void onDestroy() override {
        Scene* scene = node().scene();
        scene->createNode("wreck")->addComponent<Probe>("wreck");
        scene->createNode("ember", &node())->addComponent<Probe>("ember");
        node().addComponent<Probe>("late");
    }
};
int count(const std::string& event) { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
}  // namespace

TEST(Lifecycle, WhatADestroyHookMakesHearsItsOwnFarewell) {
    // Destroyed during a frame: what it made on itself goes with it; the wreck stays in the scene.
    {
        SceneFixture f;
        f.scene.createNode("ship")->addComponent<Mourner>();
        f.frame();
        events.clear();
        f.scene.destroy(f.scene.findPath("ship"));
        f.frame();
        EXPECT_EQ(count("ember.destroy"), 1);
        EXPECT_EQ(count("late.destroy"), 1);
        EXPECT_EQ(count("wreck.destroy"), 0);
        ASSERT_EQ(f.scene.roots().size(), 1u);
        EXPECT_EQ(f.scene.roots()[0]->name(), "wreck");
        f.frame();  // nothing of the ship is left in the update order
        EXPECT_EQ(count("wreck.update"), 1);
        EXPECT_EQ(count("late.update") + count("ember.update"), 0);
    }
    // Gone with its scene: the wreck made during the teardown goes too.
    events.clear();
    {
        Scene scene("Dying");
        scene.createNode("ship")->addComponent<Mourner>();
    }
    for (const char* label : {"wreck", "ember", "late"}) {
        EXPECT_EQ(count(std::string(label) + ".awake"), 1) << label;
        EXPECT_EQ(count(std::string(label) + ".destroy"), 1) << label;
    }
}

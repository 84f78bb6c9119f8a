// The scene's own lists that spare a frame from visiting everything: the per-hook lists, the
// per-type search lists and the pose version that only a real change moves. Each must give what a
// walk over every component would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

TEST_F(SceneLists, ComponentsJoinTypeListsMadeAfterTheirClassWasMetAndAfterAHandOver) {
    auto* kept = scene.createNode("kept")->addComponent<Derived>();
    kept->node().dontDestroyOnLoad = true;
    Updater* left = updater("left");
    ASSERT_EQ(scene.findComponents<Updater>(true).size(), 2u);
    ASSERT_EQ(scene.findComponents<Derived>(true).size(), 1u);
    auto* late = scene.createNode("late")->addComponent<Derived>();  // its class was met before both lists
    EXPECT_EQ(scene.findComponents<Derived>(true), (std::vector<Derived*>{kept, late}));
    Updater* also = updater("also");
    EXPECT_EQ(scene.findComponents<Updater>(true), (std::vector<Updater*>{kept, left, late, also}));

    Scene next("Next");
    scene.handOverPersistent(next);
    // The lists come back in another order than before: a newcomer still joins only its own.
    EXPECT_EQ(scene.findComponents<Derived>(true), (std::vector<Derived*>{late}));
    Updater* newcomer = updater("newcomer");
    EXPECT_EQ(scene.findComponents<Derived>(true), (std::vector<Derived*>{late}));
    EXPECT_EQ(scene.findComponents<Updater>(true), (std::vector<Updater*>{left, late, also, newcomer}));
    EXPECT_EQ(next.findComponents<Derived>(true), (std::vector<Derived*>{kept}));
}

namespace {
// Dooms another object as it goes: what it takes along leaves in a second round of removal.
struct TakesAlong : Updater {
    Node* other = nullptr;
    void onDestroy() override {
        if (other) node().scene()->destroy(other);
    }
};
}  // namespace

TEST_F(SceneLists, WhatIsRemovedLeavesEveryListHoweverItWasDoomed) {
    Updater* alone = updater("alone");
    Updater* parent = updater("parent");
    auto* child = scene.createNode("child", &parent->node())->addComponent<Updater>();
    child->tag = "child";
    Updater* victim = updater("victim");
    auto* taker = scene.createNode("taker")->addComponent<TakesAlong>();
    taker->tag = "taker";
    taker->other = &victim->node();
    Updater* stays = updater("stays");
    frame();
    ASSERT_EQ(scene.componentCount(), 6u);
    ASSERT_EQ(scene.findComponents<Updater>().size(), 6u);

    struct Case {
        const char* what;
        std::function<void()> doom;
        size_t left;
    };
    const std::vector<Case> cases{
        {"a component alone", [&] { scene.destroy(alone); }, 5},
        {"an object and its child", [&] { scene.destroy(&parent->node()); }, 3},
        {"an object whose farewell dooms another", [&] { scene.destroy(&taker->node()); }, 1},
    };
    for (const Case& c : cases) {
        c.doom();
        calls.clear();
        frame();
        EXPECT_EQ(scene.componentCount(), c.left) << c.what;
        EXPECT_EQ(scene.findComponents<Updater>(true).size(), c.left) << c.what;
        calls.clear();
        frame();
        EXPECT_EQ(calls.size(), c.left) << c.what;
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"stays.update"}));
    EXPECT_EQ(scene.findComponents<Updater>(true), (std::vector<Updater*>{stays}));
}

namespace {
template <class T>
std::vector<T*> visited(const Scene& scene) {
    std::vector<T*> out;
    scene.forEachComponent<T>([&](T* c) { out.push_back(c); });
    return out;
}
}  // namespace

TEST_F(SceneLists, AVisitByTypeMeetsWhatASearchFinds) {
    Scene other{"Other"};
    auto check = [&](const char* when) {
        EXPECT_EQ(visited<Updater>(scene), scene.findComponents<Updater>()) << when;
        EXPECT_EQ(visited<Updater>(other), other.findComponents<Updater>()) << when;
    };
    Updater* first = updater("first");
    other.createNode("elsewhere")->addComponent<Updater>();
    Updater* second = updater("second");
    check("placed");
    // Made before the next one but put on an object after it: it comes after it.
    auto late = std::make_shared<Updater>();
    updater("third");
    scene.createNode("late")->attach(late);
    ASSERT_EQ(visited<Updater>(scene).back(), late.get());
    check("made early, placed late");
    second->node().setActive(false);
    check("one on an inactive object");
    scene.destroy(&first->node());
    check("one destroyed");
    scene.removeDestroyed();
    check("one removed");
    second->node().setActive(true);
    check("the inactive one back");

    // A search for a type not asked for before, made during a visit, leaves the visit whole.
    std::vector<Updater*> seen;
    scene.forEachComponent<Updater>([&](Updater* u) {
        seen.push_back(u);
        (void)scene.findComponents<LateOnly>();
        (void)scene.findComponents<Derived>();
    });
    EXPECT_EQ(seen, scene.findComponents<Updater>());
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
    struct Write {
        const char* what;
        void (*apply)(Node&);
    };
    const Write writes[] = {
        {"position",
         [](Node& x) {
             x.setLocalPosition({0, 0, 0});
         }},
        {"negative zero",
         [](Node& x) {
             x.setLocalPosition({-0.0f, 0, 0});
         }},
        {"scale",
         [](Node& x) {
             x.setLocalScale({-1, 1, 1});
         }},
        {"angle",
         [](Node& x) {
             x.setLocalEulerAngles({0, 0, 90});
         }},
        {"layer", [](Node& x) { x.setLayer(x.layer() + 1); }},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.what);
        const uint64_t before = child->poseVersion();
        w.apply(*n);
        EXPECT_GT(child->poseVersion(), before);
    }
}

// A component switched off or on an inactive object waits for its start without being looked at;
// switched on, it starts on the next frame's starts, in creation order with the others.
TEST_F(SceneLists, StartsWaitForTheSwitchOnAndKeepCreationOrder) {
    struct Starter : Component {
        std::string tag;
        void start() override { calls.push_back(tag + ".start"); }
    };
    struct Way {
        const char* what;
        void (*off)(Starter&);
        void (*on)(Starter&);
    };
    const Way ways[] = {
        {"component", [](Starter& s) { s.setEnabled(false); }, [](Starter& s) { s.setEnabled(true); }},
        {"object", [](Starter& s) { s.node().setActive(false); }, [](Starter& s) { s.node().setActive(true); }},
        {"parent", [](Starter& s) { s.node().parent()->setActive(false); },
         [](Starter& s) { s.node().parent()->setActive(true); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        calls.clear();
        Node* holder = scene.createNode("holder");
        auto make = [&](const std::string& tag) {
            auto* s = scene.createNode(tag, holder)->addComponent<Starter>();
            s->tag = tag;
            return s;
        };
        Starter* a = make("a");
        Starter* b = make("b");
        Starter* c = make("c");
        way.off(*a);
        if (std::string(way.what) != "parent") way.off(*c);
        frame();
        frame();
        const bool parentWay = std::string(way.what) == "parent";
        EXPECT_EQ(calls, parentWay ? std::vector<std::string>{} : std::vector<std::string>{"b.start"});
        calls.clear();
        way.on(*c);
        if (!parentWay) way.on(*a);
        frame();
        EXPECT_EQ(calls, parentWay ? (std::vector<std::string>{"a.start", "b.start", "c.start"})
                                   : (std::vector<std::string>{"a.start", "c.start"}));
        calls.clear();
        way.off(*b);
        way.on(*b);
        frame();
        EXPECT_EQ(calls, std::vector<std::string>{});  // started once only
        scene.destroy(holder);
        scene.removeDestroyed();
    }
}

// One that waited inactive for its start updates, once started, in its creation place among
// those that started long before it, and every frame from then on.
TEST_F(SceneLists, ALateStarterUpdatesInCreationOrder) {
    Updater* a = updater("a");
    a->node().setActive(false);
    Updater* b = updater("b");
    Updater* c = updater("c");
    c->setEnabled(false);
    frame();
    EXPECT_EQ(calls, std::vector<std::string>{"b.update"});
    calls.clear();
    c->setEnabled(true);
    a->node().setActive(true);
    frame();
    frame();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.update", "b.update", "c.update", "a.update", "b.update", "c.update"}));
    (void)b;
}

// A kept world pose is the one a fresh walk up the parents gives, whatever moved meanwhile.
TEST_F(SceneLists, KeptWorldPosesFollowEveryChangeAbove) {
    Node* root = scene.createNode("root");
    Node* mid = scene.createNode("mid", root);
    Node* leaf = scene.createNode("leaf", mid);
    Node* other = scene.createNode("other");
    root->setLocalPosition({1, 2, 0.5f});
    mid->setLocalPosition({3, 0, 0.25f});
    leaf->setLocalPosition({0, 1, 0});
    struct Change {
        const char* what;
        void (*apply)(Node&, Node&, Node&, Node&);
        Vec3 expected;
    };
    const Change changes[] = {
        {"nothing", [](Node&, Node&, Node&, Node&) {}, {4, 3, 0.75f}},
        {"root moves",
         [](Node& r, Node&, Node&, Node&) {
             r.setLocalPosition({0, 0, 0});
         },
         {3, 1, 0.25f}},
        {"mid turns",
         [](Node&, Node& m, Node&, Node&) {
             m.setLocalEulerAngles({0, 0, 90});
         },
         {2, 0, 0.25f}},
        {"root mirrors",
         [](Node& r, Node&, Node&, Node&) {
             r.setLocalScale({-1, 1, 1});
         },
         {-2, 0, 0.25f}},
        {"mid leaves for other", [](Node&, Node& m, Node&, Node& o) { m.setParent(&o, false); }, {5, 0, 0.25f}},
        {"other moves",
         [](Node&, Node&, Node&, Node& o) {
             o.setLocalPosition({1, 1, 1});
         },
         {3, 1, 1.25f}},
        // The leaf's own write is the newest: only the removal itself can tell the kept pose is old.
        {"mid dies",
         [](Node&, Node& m, Node& l, Node&) {
             l.setLocalPosition({0, 2, 0});
             (void)l.position();
             m.scene()->destroy(&m);
             m.scene()->removeDestroyed();
         },
         {1, 0, 0.25f}},
    };
    other->setLocalPosition({3, 0, 0});
    // Held here, both outlive the removal: the leaf stays under mid, which no longer has a parent.
    std::shared_ptr<Node> keepMid = mid->selfShared(), keepLeaf = leaf->selfShared();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        (void)leaf->position();  // keeps the pose before the change
        c.apply(*root, *mid, *leaf, *other);
        const Vec3 p = leaf->position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
    }
}

// Placing children in world space goes through the parent's kept inverse pose: it follows the
// parent however the parent changed since the last placement.
TEST_F(SceneLists, PlacingUnderAParentFollowsEveryChangeOfIt) {
    Node* grand = scene.createNode("grand");
    Node* parent = scene.createNode("parent", grand);
    Node* a = scene.createNode("a", parent);
    Node* b = scene.createNode("b", parent);
    struct Change {
        const char* what;
        void (*apply)(Node&, Node&);
    };
    const Change changes[] = {
        {"nothing", [](Node&, Node&) {}},
        {"parent moves",
         [](Node&, Node& p) {
             p.setLocalPosition({2, -1, 0.5f});
         }},
        {"parent turns",
         [](Node&, Node& p) {
             p.setLocalEulerAngles({0, 0, 30});
         }},
        {"grand mirrors",
         [](Node& g, Node&) {
             g.setLocalScale({-1, 2, 1});
         }},
        {"grand moves",
         [](Node& g, Node&) {
             g.setLocalPosition({-3, 4, 0});
         }},
        {"parent leaves", [](Node&, Node& p) { p.setParent(nullptr, false); }},
    };
    const Vec3 target{1.5f, -2.25f, 3};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        a->setPosition({0, 0, 0});  // keeps the parent's inverse before the change
        c.apply(*grand, *parent);
        for (Node* n : {a, b}) {
            n->setPosition(target);
            const Vec3 p = n->position();
            EXPECT_NEAR(p.x, target.x, 1e-4f);
            EXPECT_NEAR(p.y, target.y, 1e-4f);
            EXPECT_NEAR(p.z, target.z, 1e-4f);
        }
    }
}

// The remembered casts give what dynamic_cast gives, for a base, for an interface beside the
// component base (a pointer at another offset), and for classes that are neither, each time.
TEST_F(SceneLists, RememberedCastsMatchDynamicCast) {
    struct Listener {
        virtual ~Listener() = default;
        int heard = 0;
    };
    struct Plain : Component {};
    struct Heard : Component, Listener {};
    struct HeardUpdater : Updater, Listener {};
    Node* n = scene.createNode("n");
    std::vector<Component*> all{n->addComponent<Plain>(), n->addComponent<Heard>(), n->addComponent<HeardUpdater>(),
                                n->addComponent<Updater>(), n->addComponent<Derived>()};
    for (int round = 0; round < 3; ++round)
        for (Component* c : all) {
            EXPECT_EQ(componentCast<Listener>(c), dynamic_cast<Listener*>(c));
            EXPECT_EQ(componentCast<Updater>(c), dynamic_cast<Updater*>(c));
            EXPECT_EQ(componentCast<Derived>(c), dynamic_cast<Derived*>(c));
        }
    EXPECT_NE(static_cast<void*>(componentCast<Listener>(all[1])), static_cast<void*>(all[1]));
    EXPECT_EQ(n->getComponents<Listener>().size(), 2u);
    EXPECT_EQ(componentCast<Updater>(static_cast<Component*>(nullptr)), nullptr);
}

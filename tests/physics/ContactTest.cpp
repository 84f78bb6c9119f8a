// Contacts: one-way platforms, triggers, the layer matrix, side friction, and contacts that end because a
// collider leaves the world.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Steps small scenes of walls and crates through the physics world, then compares where bodies end
// up and which contact events their ContactLog recorded. A frame is a fiftieth of a second: at 5
// m/s a body covers 6 m in 60 frames. The physics world, the layer table and the floorFreed flag
// outlive a single case, so a looping test destroys its nodes and runs one more frame before
// building the next case. Position limits sit between the possible outcomes, so they tell "held"
// from "fell through" without needing an exact rest height.
class ContactTest : public PhysicsTest {};

TEST_F(ContactTest, OneWayPlatformBlocksOnlyFromAbove) {
    struct Case {
        const char* what;
        bool oneWay;
        float startY, velocityY, gravityScale;
        bool endsAbove;
        int enters;
    };
    // With gravity off, the rising crate covers 6 * 1.8 = 10.8 m in 90 frames and ends near 9.3
    // unless something stops it. The solid platform holds it below at about -0.6, while a landed
    // crate rests at 0.1 + 0.5 = 0.6, so the limit of 0.5 separates the outcomes.
    const Case cases[] = {
        {"rising through a one-way platform", true, -1.5f, 6, 0, true, 0},
        {"falling onto a one-way platform", true, 2.0f, 0, 1, true, 1},
        {"rising into a solid platform", false, -1.5f, 6, 0, false, 1},
    };
    for (const Case& c : cases) {
        PhysicsWorld::instance().reset();
        Node* platform = wall("Platform", {0, 0}, {4, 0.2f});
        platform->getComponent<BoxCollider>()->setOneWay(c.oneWay);
        Node* hero = crate("Hero", {0, c.startY});
        auto* body = hero->getComponent<Body>();
        body->setGravityScale(c.gravityScale);
        body->setVelocity({0, c.velocityY});
        auto* log = hero->addComponent<ContactLog>();

        frames(90);

        EXPECT_EQ(hero->position().y > 0.5f, c.endsAbove) << c.what << " y=" << hero->position().y;
        EXPECT_EQ(log->count("collisionEnter"), c.enters) << c.what;
        // The normal points from the other object towards the one that hears the event, so a crate
        // standing on a platform gets (0, 1).
        if (c.enters && c.endsAbove) expectNear(log->first("collisionEnter")->normal, {0, 1}, 1e-3f, c.what);
        scene().destroy(platform);
        scene().destroy(hero);
        // Destruction is deferred; this frame carries it out, so the next case doesn't meet the
        // old nodes.
        frames(1);
    }
}

TEST_F(ContactTest, ABodyMeetingAOneWayPlatformFromTheSidePassesWhereAWallStopsIt) {
    for (bool oneWay : {true, false}) {
        PhysicsWorld::instance().reset();
        Node* platform = wall("Platform", {0, 0}, {4, 0.2f});
        platform->getComponent<BoxCollider>()->setOneWay(oneWay);
        // The crate starts level with the platform, its right side at -3 and the platform's edge
        // at -2. A solid platform stops its centre at about -2.5, just short of the -2.4 limit;
        // passing through, it must get beyond 2.5, clear of the far edge.
        Node* hero = crate("Hero", {-3.5f, 0});
        auto* body = hero->getComponent<Body>();
        body->setGravityScale(0);
        body->setVelocity({6, 0});
        auto* log = hero->addComponent<ContactLog>();

        frames(90);

        if (oneWay) {
            EXPECT_GT(hero->position().x, 2.5f) << "one-way";
            EXPECT_EQ(log->count("collisionEnter"), 0);
        } else {
            EXPECT_LT(hero->position().x, -2.4f) << "solid";
            EXPECT_EQ(log->count("collisionEnter"), 1);
        }
        scene().destroy(platform);
        scene().destroy(hero);
        frames(1);
    }
}

TEST_F(ContactTest, RisingThroughThenLandingOnAOneWayPlatform) {
    Node* platform = wall("Platform", {0, 0}, {4, 0.2f});
    platform->getComponent<BoxCollider>()->setOneWay(true);
    Node* hero = crate("Hero", {0, -1.5f});
    hero->getComponent<Body>()->setVelocity({0, 9});  // peaks about 2.6 higher
    auto* log = hero->addComponent<ContactLog>();
    frames(150);
    EXPECT_NEAR(hero->position().y, 0.6f, 0.03f);
    // One entry in all means that the way up left neither an enter nor an exit, and that the crate
    // did not bounce off after landing.
    ASSERT_EQ(log->entries.size(), 1u);
    expectNear(log->entries[0].normal, {0, 1}, 1e-3f);
}

TEST_F(ContactTest, PassThroughOneWayDropsTheBodyThroughItsPlatform) {
    Node* platform = wall("Platform", {0, 0}, {4, 0.2f});
    platform->getComponent<BoxCollider>()->setOneWay(true);
    wall("Ground", {0, -3}, {4, 1});
    Node* hero = crate("Hero", {0, 1});
    auto* log = hero->addComponent<ContactLog>();
    frames(60);
    ASSERT_NEAR(hero->position().y, 0.6f, 0.03f);
    ASSERT_EQ(log->count("collisionEnter"), 1);

    hero->getComponent<Body>()->passThroughOneWay(0.2f);
    frames(120);
    EXPECT_NEAR(hero->position().y, -2.0f, 0.03f);  // on the ground below
    // The three entries are the landing on the platform, the exit when it lets go and the landing
    // on the ground. A second enter on the platform would show that the crate was caught again on
    // its way down.
    ASSERT_EQ(log->entries.size(), 3u);
    EXPECT_EQ(log->entries[1].kind, "collisionExit");
    EXPECT_EQ(log->entries[1].other, "Platform");
    EXPECT_EQ(log->entries[2].other, "Ground");
    // The pass-through lasts 0.2 s, 10 of the 120 frames, and has to switch itself off.
    EXPECT_FALSE(hero->getComponent<Body>()->passingThroughOneWay());
}

TEST_F(ContactTest, TriggerReportsToBothSidesAndNeverPushes) {
    Node* zone = wall("Zone", {0, 0}, {2, 2});
    zone->getComponent<BoxCollider>()->setTrigger(true);
    auto* zoneLog = zone->addComponent<ContactLog>();
    Node* bullet = crate("Bullet", {-3, 0}, {0.2f, 0.2f});
    auto* body = bullet->getComponent<Body>();
    body->setGravityScale(0);
    body->setVelocity({5, 0});
    auto* bulletLog = bullet->addComponent<ContactLog>();

    frames(60);  // 6 m: in and out again

    // The bullet goes from -3 to 3 with its speed unchanged, which shows that the trigger neither
    // slowed nor deflected it.
    EXPECT_NEAR(bullet->position().x, 3.0f, 1e-3f);
    expectNear(body->velocity(), {5, 0}, 1e-5f);
    ASSERT_EQ(bulletLog->entries.size(), 2u);
    EXPECT_EQ(bulletLog->entries[0].kind, "triggerEnter");
    EXPECT_EQ(bulletLog->entries[0].other, "Zone");
    expectNear(bulletLog->entries[0].normal, {-1, 0}, 1e-3f, "the zone is on the bullet's right");
    EXPECT_EQ(bulletLog->entries[1].kind, "triggerExit");
    ASSERT_EQ(zoneLog->entries.size(), 2u);
    EXPECT_EQ(zoneLog->entries[0].kind, "triggerEnter");
    EXPECT_EQ(zoneLog->entries[0].other, "Bullet");
    // Each side gets the normal from its own point of view: the zone sees the bullet on its left,
    // so its normal is the bullet's one reversed.
    expectNear(zoneLog->entries[0].normal, {1, 0}, 1e-3f);
    EXPECT_EQ(zoneLog->entries[1].kind, "triggerExit");
}

TEST_F(ContactTest, CallbacksReachTheBodyObjectOfAChildCollider) {
    wall("Ground", {0, 0}, {10, 1});
    Node* hero = node("Hero", {0, 3});
    hero->addComponent<Body>()->setFixedRotation(true);
    auto* heroLog = hero->addComponent<ContactLog>();
    Node* feet = node("Feet", {0, 3}, hero);
    // Feet has a collider but no Body, so its shape belongs to Hero's body. One landing must reach
    // both nodes, once each.
    feet->addComponent<BoxCollider>();
    auto* feetLog = feet->addComponent<ContactLog>();
    frames(90);
    EXPECT_EQ(heroLog->count("collisionEnter"), 1);
    EXPECT_EQ(feetLog->count("collisionEnter"), 1);
}

TEST_F(ContactTest, LayerMatrixDecidesWhichLayersMeet) {
    struct Case {
        bool meet;
        bool trigger;
    };
    for (const Case& c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        PhysicsWorld::instance().reset();
        // The layer table is shared by the whole process, so names and pairs are set up afresh
        // before each combination.
        Layers::reset();
        Layers::define(8, "Hero");
        Layers::define(9, "Ground");
        Layers::setCollision(8, 9, c.meet);
        Node* ground = wall("Ground", {0, 0}, {10, 1});
        // The ground's collider already exists when its layer changes, so the change has to reach
        // a shape that is already built.
        ground->setLayer(9);
        ground->getComponent<BoxCollider>()->setTrigger(c.trigger);
        Node* hero = node("Hero", {0, 3});
        hero->setLayer(8);
        hero->addComponent<Body>();
        hero->addComponent<BoxCollider>();
        auto* log = hero->addComponent<ContactLog>();

        frames(60);

        const std::string what = std::string(c.meet ? "meeting" : "ignoring") + (c.trigger ? " trigger" : " ground");
        // Held up, the crate rests at 0.5 + 0.5 = 1.0. It falls past 0.9 if the layers ignore each
        // other, and also if the ground is a trigger, since a trigger reports but doesn't carry.
        EXPECT_EQ(hero->position().y > 0.9f, c.meet && !c.trigger) << what;
        EXPECT_EQ(log->count(c.trigger ? "triggerEnter" : "collisionEnter"), c.meet ? 1 : 0) << what;
        scene().destroy(ground);
        scene().destroy(hero);
        frames(1);
    }
}

TEST_F(ContactTest, LeavingTheWorldEndsTheContactForTheOtherSide) {
    enum class How { Deactivate, Destroy, DisableCollider };
    for (How how : {How::Deactivate, How::Destroy, How::DisableCollider}) {
        PhysicsWorld::instance().reset();
        Node* ground = wall("Ground", {0, 0}, {10, 1});
        auto* groundLog = ground->addComponent<ContactLog>();
        // The crate starts exactly on the ground's top, 0.5 + 0.5 = 1, so 20 frames are enough for
        // the contact to begin.
        Node* box = crate("Crate", {0, 1});
        auto* boxLog = box->addComponent<ContactLog>();
        frames(20);
        ASSERT_EQ(boxLog->count("collisionEnter"), 1);

        if (how == How::Deactivate) ground->setActive(false);
        if (how == How::Destroy) scene().destroy(ground);
        if (how == How::DisableCollider) ground->getComponent<BoxCollider>()->setEnabled(false);
        frames(1);

        EXPECT_EQ(boxLog->count("collisionExit"), 1) << static_cast<int>(how);
        // first() gives null when no such event was recorded, so this must stop the test before
        // the lines below read through the pointer.
        ASSERT_NE(boxLog->first("collisionExit"), nullptr);
        EXPECT_EQ(boxLog->first("collisionExit")->other, "Ground");
        expectNear(boxLog->first("collisionExit")->normal, {0, 1}, 1e-3f, "the exit repeats the last normal");
        // Only a still active object hears of it (a destroyed one is gone by now).
        if (how != How::Destroy) {
            // A deactivated ground hears nothing, while one that only lost its collider is still
            // active and gets its exit. After a destroy groundLog points to freed memory and must
            // not be read.
            EXPECT_EQ(groundLog->count("collisionExit"), how == How::DisableCollider ? 1 : 0) << static_cast<int>(how);
        }
        frames(30);
        EXPECT_LT(box->position().y, 0.0f);  // nothing holds it any more
        scene().destroy(box);
        if (how != How::Destroy) scene().destroy(ground);
        frames(1);
    }
}

TEST_F(ContactTest, RebuildingAFixtureIsNoNewContact) {
    wall("Ground", {0, 0}, {10, 1});
    Node* hero = crate("Hero", {0, 1.2f});
    hero->getComponent<BoxCollider>()->setOffset({0.2f, 0});
    auto* log = hero->addComponent<ContactLog>();
    frames(30);
    ASSERT_EQ(log->count("collisionEnter"), 1);

    // All these changes come before the next frame, while the crate stands on the ground.
    // Mirroring takes the box offset from 0.2 to -0.2, the size differs just enough to count as a
    // change, and the body type goes away and back. The crate still overlaps the ground
    // throughout, so neither an exit nor a second enter may be recorded.
    hero->setLocalScale({-1, 1, 1});  // turns round: the box moves to the other side
    hero->getComponent<BoxCollider>()->setSize({1, 1.0001f});
    hero->getComponent<Body>()->setType(BodyType::Kinematic);
    hero->getComponent<Body>()->setType(BodyType::Dynamic);
    frames(10);
    EXPECT_EQ(log->entries.size(), 1u);
}

TEST_F(ContactTest, ErrorInACallbackEndsOnlyThatCallback) {
    struct Throws : Component {
        void onCollisionEnter(const Contact&) override { throw std::runtime_error("boom"); }
    };
    wall("Ground", {0, 0}, {10, 1});
    Node* box = crate("Crate", {0, 1.2f});
    // The throwing component is added ahead of the log, so the log's entry shows that the error
    // didn't keep the event from the object's other components. An error escaping from frames()
    // would fail the test as well.
    box->addComponent<Throws>();
    auto* log = box->addComponent<ContactLog>();
    frames(20);
    EXPECT_EQ(log->count("collisionEnter"), 1);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

class MaterialTest : public PhysicsTest {};

/// Pushes its body to the right at a fixed speed every step, as a running hero does.
struct Pusher : Component {
    void fixedUpdate() override {
        auto* body = node().getComponent<Body>();
        // The sideways speed is renewed each step, because the wall takes it away and friction
        // needs the pressure. The vertical speed is kept, so that gravity can build up a slide.
        body->setVelocity({4, body->velocity().y});
    }
};

TEST_F(MaterialTest, SideFrictionDecidesWhetherABodyPressedIntoAWallSlidesDown) {
    struct Case {
        const char* what;
        float friction, sideFriction;  // sideFriction < 0: left as the friction
        bool slides;
    };
    const Case cases[] = {
        {"one friction all round holds it on the wall", 0.4f, -1, false},
        {"no friction on its sides lets it slide down", 0.4f, 0, true},
    };
    for (const Case& c : cases) {
        PhysicsWorld::instance().reset();
        // The wall's near face is at 0.9, so the runner, 0.3 wide to each side, is stopped at
        // about x 0.6. The wall reaches from -10 to 10, which leaves room to slide past the -5
        // limit while still touching it.
        Node* wallNode = wall("Wall", {1, 0}, {0.2f, 20});
        Node* runner = crate("Runner", {0, 2}, {0.6f, 1.4f});
        auto* box = runner->getComponent<BoxCollider>();
        box->setFriction(c.friction);
        if (c.sideFriction >= 0) box->setSideFriction(c.sideFriction);
        runner->addComponent<Pusher>();
        frames(60);
        EXPECT_EQ(runner->position().y < -5, c.slides) << c.what << " y=" << runner->position().y;
        scene().destroy(wallNode);
        scene().destroy(runner);
        frames(1);
    }
}

TEST_F(MaterialTest, NoSideFrictionStillGripsUnderneath) {
    wall("Floor", {0, 0}, {40, 0.2f});
    Node* runner = crate("Runner", {0, 0.8f}, {0.6f, 1.4f});
    auto* box = runner->getComponent<BoxCollider>();
    box->setFriction(0.4f);
    box->setSideFriction(0);
    frames(30);
    runner->getComponent<Body>()->setVelocity({4, 0});
    frames(60);
    EXPECT_NEAR(runner->getComponent<Body>()->velocity().x, 0, 1e-3f);  // it stopped on its feet
    // Braking evenly from 4 m/s to rest within 1.2 s covers at most 2.4 m, so 3 leaves a margin.
    EXPECT_LT(runner->position().x, 3);
}

TEST_F(ContactTest, DroppingThroughAPlatformLetsOnlyThatOneGo) {
    // The lower platform's top is at -1.1, so a crate caught there rests at -0.6. The gap between
    // the platforms is 1.0, exactly the crate's height.
    wall("Upper", {0, 0}, {4, 0.2f})->getComponent<BoxCollider>()->setOneWay(true);
    wall("Lower", {0, -1.2f}, {4, 0.2f})->getComponent<BoxCollider>()->setOneWay(true);
    Node* hero = crate("Hero", {0, 1});
    frames(60);
    // The crate must be standing on the upper platform before the drop is asked for, since that is
    // the one to let go.
    ASSERT_NEAR(hero->position().y, 0.6f, 0.03f);
    // Long enough to reach the lower platform while it lasts.
    hero->getComponent<Body>()->passThroughOneWay(1.0f);
    frames(120);
    EXPECT_NEAR(hero->position().y, -1.2f + 0.6f, 0.03f);  // caught by the lower one
}

namespace {
// Kept outside the component, because it is read after the component itself has been destroyed.
bool floorFreed = false;
/// Tells when the floor's memory goes.
struct FreedFlag : Component {
    ~FreedFlag() override { floorFreed = true; }
};
/// Reads what it stopped touching, the way game code does.
struct ExitReader : Component {
    int exits = 0;
    std::string otherPath;
    // Starts as true so that the test also fails if no exit ever arrives.
    bool floorFreedAtExit = true;
    void onCollisionExit(const Contact& c) override {
        ++exits;
        // The path is stored as text during the callback, since the other node may be gone by the
        // time the test looks.
        otherPath = c.otherNode ? c.otherNode->path() : "";
        floorFreedAtExit = floorFreed;
    }
};
}  // namespace

TEST_F(ContactTest, AnObjectThatGoesAwayIsStillWholeInTheOtherSidesExit) {
    for (bool sceneChange : {false, true}) {
        SCOPED_TRACE(sceneChange ? "its scene replaced" : "destroyed in play");
        PhysicsWorld::instance().reset();
        floorFreed = false;
        Node* level = node("Level", {0, 0});
        // The collider sits two levels below the node that gets destroyed. The full path
        // "Level/Floor/Top" in the exit shows that the parents were still in place too, not just
        // the touching object.
        Node* top = node("Top", {0, 0}, node("Floor", {0, 0}, level));
        top->addComponent<BoxCollider>()->setSize({4, 0.2f});
        top->addComponent<FreedFlag>();
        Node* keeper = crate("Keeper", {0, 1});
        // Lets the crate and its reader outlive the scene change; otherwise reader would dangle in
        // the checks that follow.
        keeper->dontDestroyOnLoad = true;
        auto* reader = keeper->addComponent<ExitReader>();
        frames(60);
        ASSERT_NEAR(keeper->position().y, 0.6f, 0.03f);

        if (sceneChange) {
            changeScene();
            EXPECT_EQ(reader->exits, 1);  // heard during the teardown, not after the next scene's step
            EXPECT_TRUE(floorFreed);
        } else {
            scene().destroy(level);
        }
        frames(30);
        EXPECT_EQ(reader->exits, 1);
        EXPECT_EQ(reader->otherPath, "Level/Floor/Top");
        EXPECT_FALSE(reader->floorFreedAtExit);
        EXPECT_TRUE(floorFreed);
        EXPECT_LT(keeper->position().y, 0);  // nothing under it any more
        scene().destroy(keeper);
        frames(1);
    }
}

// A trigger circle turning with its object (a turret's sight after the hero): round its origin it
// covers the same ground at any angle, so a body inside stays inside; off its origin it swings round
// and meets what lies on its new path.
TEST_F(ContactTest, ATurningTriggerCircleCoversWhatItsOutlineCovers) {
    struct Case {
        const char* name;
        Vec2 offset;
        Vec2 visitor;
        int enters;
        int exits;
    };
    // The circle turns by 90 degrees in all, so an offset of (2, 0) ends at (0, 2). The second
    // visitor waits there and is met at 80 degrees, when the centre is about 0.35 away. The third
    // starts inside the circle, is still inside at 10 degrees and is left behind at 20, when the
    // centre is about 0.7 away. The first must see no extra events, as turning doesn't move a
    // centred circle.
    const Case cases[] = {
        {"round its origin, a body inside", {0, 0}, {0.5f, 0}, 1, 0},
        {"off its origin, a body on its swing", {2, 0}, {0, 2}, 1, 0},
        {"off its origin, a body it swings away from", {2, 0}, {2, 0}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* sight = node("Sight", {0, 0});
        auto* circle = sight->addComponent<CircleCollider>();
        circle->setRadius(0.5f);
        circle->setOffset(c.offset);
        circle->setTrigger(true);
        Node* visitor = crate("Visitor", c.visitor, {0.2f, 0.2f});
        visitor->getComponent<Body>()->setGravityScale(0);
        auto* log = visitor->addComponent<ContactLog>();
        for (int i = 1; i <= 9; ++i) {
            // One frame for each 10 degrees, so the world sees the circle along its path and not
            // just at the end.
            sight->setRotation(10.0f * i);
            frames(1);
        }
        frames(2);
        EXPECT_EQ(log->count("triggerEnter"), c.enters);
        EXPECT_EQ(log->count("triggerExit"), c.exits);
        scene().destroy(sight);
        scene().destroy(visitor);
        frames(1);
    }
}

}  // namespace
}  // namespace physics_test

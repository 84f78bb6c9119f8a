// Bodies: falling and landing, type switches, removal, code moves, riding a moving parent.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Builds small scenes through the fixture's helpers, runs them for a number of frames, then
// compares positions, velocities, logged contacts and point queries with values worked out by
// hand. A frame advances 0.02 s, since 50 of them make one second. Changes made through nodes or
// bodies are mostly followed by at least one frame before the physics side is queried. A log
// counts contacts only from when it is added, so it goes on before the motion under test.
class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, FallsAndLandsWithNormalsSeenFromEachSide) {
    Node* ground = wall("Ground", {0, 0}, {10, 1});
    auto* groundLog = ground->addComponent<ContactLog>();
    Node* box = crate("Crate", {0, 3});
    auto* boxLog = box->addComponent<ContactLog>();

    frames(120);

    EXPECT_NEAR(box->position().y, 1.0f, 0.03f);  // resting on the top at 0.5
    EXPECT_NEAR(box->position().x, 0.0f, 1e-4f);
    ASSERT_EQ(boxLog->entries.size(), 1u);
    EXPECT_EQ(boxLog->entries[0].kind, "collisionEnter");
    EXPECT_EQ(boxLog->entries[0].other, "Ground");
    expectNear(boxLog->entries[0].normal, {0, 1}, 1e-3f, "the floor pushes the crate up");
    ASSERT_EQ(groundLog->entries.size(), 1u);
    EXPECT_EQ(groundLog->entries[0].other, "Crate");
    expectNear(groundLog->entries[0].normal, {0, -1}, 1e-3f, "the crate presses the floor down");
}

TEST_F(BodyTest, WallOnTheRightReportsNormalToTheLeft) {
    wall("Wall", {2, 0}, {1, 4});
    Node* runner = crate("Runner", {0, 0});
    auto* body = runner->getComponent<Body>();
    body->setGravityScale(0);
    // At 5 m/s, 30 frames would carry the runner to x = 3. The wall's left face is at 1.5 and the
    // crate's half width is 0.5, so its centre must stay short of 1.0.
    body->setVelocity({5, 0});
    auto* log = runner->addComponent<ContactLog>();

    frames(30);

    ASSERT_NE(log->first("collisionEnter"), nullptr);
    expectNear(log->first("collisionEnter")->normal, {-1, 0}, 1e-3f);
    EXPECT_LT(runner->position().x, 1.0f);
}

TEST_F(BodyTest, KinematicMovesOnlyByVelocityThenFallsOnceDynamic) {
    wall("Ground", {0, 0}, {10, 1});
    Node* stone = crate("Stone", {0, 3});
    auto* body = stone->getComponent<Body>();
    body->setType(BodyType::Kinematic);
    auto* log = stone->addComponent<ContactLog>();

    frames(25);
    expectNear(stone->position().xy(), {0, 3}, 1e-5f, "gravity leaves a kinematic body alone");

    body->setVelocity({1, 0});
    frames(25);
    EXPECT_NEAR(stone->position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(stone->position().y, 3.0f, 1e-5f);

    // From here gravity applies. The sideways velocity is cleared before the next frame so that
    // the stone falls straight down from x = 0.5. The single enter expected at the end also shows
    // that the kinematic phase logged none.
    body->setType(BodyType::Dynamic);
    body->setVelocity({0, 0});
    frames(120);
    EXPECT_NEAR(stone->position().y, 1.0f, 0.03f);
    EXPECT_EQ(log->count("collisionEnter"), 1);
}

TEST_F(BodyTest, RemovedBodyLeavesItsCollidersStatic) {
    Node* enemy = crate("Enemy", {0, 3});
    frames(10);
    const float stoppedAt = enemy->position().y;
    ASSERT_LT(stoppedAt, 3.0f);

    // Only the Body component goes; the node and its BoxCollider stay. The collider must then
    // stand still at the height reached after 10 frames of falling, belong to no body and still be
    // found by queries.
    scene().destroy(enemy->getComponent<Body>());
    frames(30);

    EXPECT_NEAR(enemy->position().y, stoppedAt, 1e-6f);
    auto* collider = enemy->getComponent<BoxCollider>();
    EXPECT_EQ(collider->attachedBody(), nullptr);
    EXPECT_EQ(PhysicsWorld::instance().overlapPoint(enemy->position().xy()), collider);

    // It still holds what falls on it.
    Node* other = crate("Other", {0, stoppedAt + 3});
    frames(120);
    // Two half heights of 0.5 separate the centres when one crate rests on the other.
    EXPECT_NEAR(other->position().y, stoppedAt + 1.0f, 0.03f);
}

TEST_F(BodyTest, CodeMoveTeleportsTheBodyAndKeepsItsVelocity) {
    struct Case {
        BodyType type;
        const char* what;
    };
    for (const Case& c : {Case{BodyType::Dynamic, "dynamic"}, Case{BodyType::Kinematic, "kinematic"}}) {
        PhysicsWorld::instance().reset();
        Node* n = crate(std::string("Mover ") + c.what, {0, 0});
        auto* body = n->getComponent<Body>();
        body->setType(c.type);
        body->setGravityScale(0);
        body->setVelocity({1, 0});
        frames(5);
        // Moves the node, not the body, so the next step has to start from the new place. One
        // frame at 1 m/s adds 0.02, which gives x = 10.02. A result near 0.12 would mean that the
        // simulation had overwritten the move.
        n->setPosition({10, 5, 0});
        frames(1);
        expectNear(n->position().xy(), {10.02f, 5}, 1e-3f, c.what);
        expectNear(body->velocity(), {1, 0}, 1e-4f, c.what);
        // Its collider went along.
        EXPECT_EQ(PhysicsWorld::instance().overlapPoint({10, 5}), n->getComponent<BoxCollider>()) << c.what;
        scene().destroy(n);
        frames(1);
    }
}

TEST_F(BodyTest, ChildBodyRidesItsMovingParent) {
    Node* rock = wall("Rock", {0, 0}, {4, 0.2f});
    Node* hero = crate("Hero", {0, 0.62f});
    // The hero starts 0.02 above its resting height: the rock's top is at 0.1 and the half height
    // is 0.5, so it settles near 0.6.
    hero->setParent(rock);
    frames(30);  // settle on the rock
    const float restY = hero->position().y;

    for (int i = 0; i < 40; ++i) {
        // One small move per frame, 40 × 0.05 = 2.0 in all. The hero must be carried along as a
        // child without being shaken off the surface or lifted from it.
        rock->translate({0.05f, 0, 0});
        frames(1);
    }
    EXPECT_NEAR(rock->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(hero->position().x, 2.0f, 0.02f);
    EXPECT_NEAR(hero->position().y, restY, 0.02f);
    EXPECT_EQ(PhysicsWorld::instance().overlapPoint({2, 0}), rock->getComponent<BoxCollider>());
}

TEST_F(BodyTest, StaticColliderFollowsWhateverItHangsUnderAfterAReparenting) {
    Node* first = node("FirstCarrier", {0, 0});
    Node* grand = node("Grand", {0, 0});
    Node* second = node("SecondCarrier", {0, 0}, grand);
    Node* door = node("Door", {0, 0}, first);
    auto* box = door->addComponent<BoxCollider>();
    box->setSize({1, 1});
    frames(1);
    auto& world = PhysicsWorld::instance();
    ASSERT_EQ(world.overlapPoint({0, 0}), box);

    first->setPosition({5, 0, 0});
    frames(1);
    EXPECT_EQ(world.overlapPoint({5, 0}), box);
    door->setParent(second);  // stays where it is in the world
    // The door now hangs under second, so moving first must leave it at x = 5. Lifting grand by 5
    // then moves second and the door with it, to (5, 5), although neither was moved directly.
    first->setPosition({10, 0, 0});
    frames(1);
    EXPECT_EQ(world.overlapPoint({5, 0}), box) << "moved with the carrier it left";
    grand->setPosition({0, 5, 0});
    frames(1);
    EXPECT_EQ(world.overlapPoint({5, 5}), box) << "missed a move two levels up";
    door->setParent(nullptr);
    second->setPosition({20, 20, 0});
    frames(1);
    EXPECT_EQ(world.overlapPoint({5, 5}), box) << "a root moved with its former parent";
    door->setPosition({-3, 0, 0});
    frames(1);
    EXPECT_EQ(world.overlapPoint({-3, 0}), box);
}

TEST_F(BodyTest, MovingGroundAwayWakesWhatSleepsOnIt) {
    Node* rock = wall("Rock", {0, 0}, {4, 0.2f});
    Node* box = crate("Crate", {0, 0.62f});
    frames(120);  // long enough to fall asleep
    ASSERT_NEAR(box->position().y, 0.6f, 0.03f);
    // The ground moves while the crate is asleep. If this did not wake it, the crate would go on
    // hanging at about 0.6 with nothing below.
    rock->setPosition({10, 0, 0});
    frames(30);
    EXPECT_LT(box->position().y, 0.0f);
}

TEST_F(BodyTest, ColliderRidesTheNearestBodyUpItsChain) {
    Node* tank = crate("Tank", {0, 5});
    Node* gun = node("Gun", {1, 5}, tank);
    auto* gunBox = gun->addComponent<BoxCollider>();
    gunBox->setSize({0.5f, 0.5f});
    EXPECT_EQ(gunBox->attachedBody(), tank->getComponent<Body>());
    // The tank's 1 × 1 box gives 1 and the gun's 0.5 × 0.5 box gives 0.25. The child's collider
    // therefore counts towards the mass of the body it rides on.
    EXPECT_NEAR(tank->getComponent<Body>()->mass(), 1.25f, 1e-4f);  // both areas at density 1

    frames(20);
    const float y = tank->position().y;
    ASSERT_LT(y, 4.5f);
    EXPECT_NEAR(gun->position().y, y, 1e-4f);
    // The gun's box spans x from 0.75 to 1.25 and the tank's ends at 0.5, so only the gun can
    // answer here.
    EXPECT_EQ(PhysicsWorld::instance().overlapPoint({1, y}), gunBox);

    // A body of its own takes it over, and giving it up hands it back.
    auto* own = gun->addComponent<Body>();
    EXPECT_EQ(gunBox->attachedBody(), own);
    // Disabling the body is enough to hand the collider back, and no frame is needed in between.
    own->setEnabled(false);
    EXPECT_EQ(gunBox->attachedBody(), tank->getComponent<Body>());
}

TEST_F(BodyTest, SettersReachTheSimulation) {
    Node* n = crate("Spinner", {0, 0});
    auto* body = n->getComponent<Body>();
    body->setFixedRotation(false);
    body->setGravityScale(0);
    body->setAngularVelocity(90);
    body->setMass(4);
    EXPECT_NEAR(body->mass(), 4.0f, 1e-5f);
    frames(50);  // one second
    EXPECT_NEAR(body->angularVelocity(), 90.0f, 1e-3f);
    EXPECT_NEAR(n->rotation(), 90.0f, 0.5f);

    // Changing the rotation lock must not bring back the mass worked out from the area, which is 1
    // for this crate. The impulse below would then give 8 m/s instead of 2.
    body->setFixedRotation(true);
    EXPECT_NEAR(body->mass(), 4.0f, 1e-5f);
    body->addImpulse({8, 0});
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-4f);  // 8 N s on 4 kg
}

}  // namespace
}  // namespace physics_test

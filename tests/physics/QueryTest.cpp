// Queries, mirrored and reshaped outlines, the layers file and the data-file fields.
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"

namespace physics_test {
namespace {

// Two static unit boxes shared by the tests below: ground covers x -0.5 to 0.5 on layer 9, water
// covers x 2.5 to 3.5 on layer 10 and is a trigger. Expected hits and distances are worked out
// from these edges, so moving or resizing a box means redoing the numbers in the tests.
class QueryTest : public PhysicsTest {
protected:
    // Runs after the PhysicsTest constructor has reset Layers, so the names must be defined anew
    // for each test before a mask can use them. Ground is made before water, and the order check
    // on overlapBoxAll relies on that.
    void SetUp() override {
        Layers::define(9, "Ground");
        Layers::define(10, "Water");
        ground_ = wall("GroundBox", {0, 0}, {1, 1});
        ground_->setLayer(9);
        water_ = wall("WaterBox", {3, 0}, {1, 1});
        water_->setLayer(10);
        water_->getComponent<BoxCollider>()->setTrigger(true);
    }
    Collider* groundBox() { return ground_->getComponent<BoxCollider>(); }
    Collider* waterBox() { return water_->getComponent<BoxCollider>(); }
    Node* ground_ = nullptr;
    Node* water_ = nullptr;
};

TEST_F(QueryTest, OverlapBoxByMaskAndAngle) {
    auto& world = PhysicsWorld::instance();
    struct Case {
        Vec2 center, size;
        float angle;
        const char* layer;
        int expected;  // 0 none, 1 ground, 2 water
    };
    // The thin bar at (0.9, 0.9) reaches 0.8 from its centre along its length. At -45 degrees it
    // lies on the diagonal through the origin, so its end is at about 0.9 - 0.57 = 0.33, inside
    // the ground's corner at 0.5. At 45 it lies across that diagonal and misses, which pins down
    // the sign of the angle. The last box starts at x = 0.55, so a gap of 0.05 must already count
    // as a miss.
    const Case cases[] = {
        {{0, 0}, {0.5f, 0.5f}, 0, "Ground", 1},         {{0, 0}, {0.5f, 0.5f}, 0, "Water", 0},
        {{3, 0.4f}, {0.78f, 0.05f}, 0, "Water", 2},  // triggers are found too
        {{0.9f, 0.9f}, {0.1f, 1.6f}, 0, "Ground", 0},   {{0.9f, 0.9f}, {0.1f, 1.6f}, 45, "Ground", 0},
        {{0.9f, 0.9f}, {0.1f, 1.6f}, -45, "Ground", 1},  // the tilted bar reaches the corner
        {{0.7f, 0}, {0.3f, 0.3f}, 0, "Ground", 0},
    };
    for (const Case& c : cases) {
        Collider* expected = c.expected == 1 ? groundBox() : c.expected == 2 ? waterBox() : nullptr;
        EXPECT_EQ(world.overlapBox(c.center, c.size, c.angle, Layers::mask({c.layer})), expected)
            << c.center.x << "," << c.center.y << " at " << c.angle << " on " << c.layer;
        // The yes-or-no query must agree with the one returning a collider in every case.
        EXPECT_EQ(world.overlapsBox(c.center, c.size, c.angle, Layers::mask({c.layer})), expected != nullptr)
            << c.center.x << "," << c.center.y << " at " << c.angle << " on " << c.layer;
    }
    // Spans x -0.5 to 3.5, so it covers both boxes.
    const auto all = world.overlapBoxAll({1.5f, 0}, {4, 0.5f}, 0, kAllLayers);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], groundBox());  // creation order
    EXPECT_EQ(all[1], waterBox());
    EXPECT_EQ(world.overlapBoxAll({1.5f, 0}, {4, 0.5f}, 0, Layers::mask({"Water"})).size(), 1u);
    // No layer is called "Nobody" here, so the mask must match nothing, even with the query lying
    // exactly on the ground box.
    EXPECT_EQ(world.overlapBox({0, 0}, {1, 1}, 0, Layers::mask({"Nobody"})), nullptr);
    EXPECT_FALSE(world.overlapsBox({0, 0}, {1, 1}, 0, Layers::mask({"Nobody"})));
}

TEST_F(QueryTest, PointAndRay) {
    auto& world = PhysicsWorld::instance();
    EXPECT_EQ(world.overlapPoint({0.4f, -0.4f}), groundBox());
    EXPECT_EQ(world.overlapPoint({0.6f, 0}), nullptr);
    EXPECT_EQ(world.overlapPoint({3, 0}, Layers::mask({"Ground"})), nullptr);

    // The direction has length 2 on purpose: from x = -5 to the face at -0.5 is 4.5 world units,
    // whereas a distance counted in multiples of the direction would be 2.25.
    RaycastHit hit = world.raycast({-5, 0}, {2, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, groundBox());
    EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
    expectNear(hit.point, {-0.5f, 0}, 0.02f);
    expectNear(hit.normal, {-1, 0}, 1e-4f);

    // The ground box stands in the way but is masked out, so the ray goes on to the water's near
    // face at 2.5, which is 7.5 away. It also shows that rays hit triggers.
    hit = world.raycast({-5, 0}, {1, 0}, 10, Layers::mask({"Water"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, waterBox());
    EXPECT_NEAR(hit.distance, 7.5f, 0.02f);
    // A range of 3 ends at x = -2, short of the ground box.
    EXPECT_FALSE(world.raycast({-5, 0}, {1, 0}, 3));
    // Enemies probe for ground straight down.
    hit = world.raycast({0, 3}, {0, -1}, 5, Layers::mask({"Ground"}));
    ASSERT_TRUE(hit);
    expectNear(hit.normal, {0, 1}, 1e-4f);
}

TEST_F(QueryTest, NegativeScaleMirrorsTheOutline) {
    struct Case {
        bool onBody;
    };
    // The same checks run for a collider without a body and for one on a body; kinematic, so that
    // gravity does not move it during the frames.
    for (const Case& c : {Case{false}, Case{true}}) {
        PhysicsWorld::instance().reset();
        Node* n = node("Gunner", {0, 5});
        if (c.onBody) n->addComponent<Body>()->setType(BodyType::Kinematic);
        n->setLocalScale({-1, 1, 1});
        auto* box = n->addComponent<BoxCollider>();
        box->setSize({0.5f, 0.5f});
        // With x scaled by -1 the offset lands at world x = -1, so the box covers -1.25 to -0.75.
        // The queries that follow come before any frame has run.
        box->setOffset({1, 0});
        auto& world = PhysicsWorld::instance();
        EXPECT_EQ(world.overlapPoint({-1, 5}), box) << c.onBody;
        EXPECT_EQ(world.overlapPoint({1, 5}), nullptr) << c.onBody;

        n->setLocalScale({1, 1, 1});  // faces right again
        frames(1);
        EXPECT_EQ(world.overlapPoint({1, 5}), box) << c.onBody;
        EXPECT_EQ(world.overlapPoint({-1, 5}), nullptr) << c.onBody;

        // A new size must show in queries without a frame in between: the box now covers x 0 to 2,
        // where before it ended at 1.25 and would have missed 1.9.
        box->setSize({2, 0.5f});
        EXPECT_EQ(world.overlapPoint({1.9f, 5}), box) << c.onBody;
        EXPECT_NEAR(box->bounds().w, 2.0f, 1e-4f);
        // Removal happens at the end of a frame, so one is run to keep this box out of the next
        // case, which uses the same place.
        scene().destroy(n);
        frames(1);
    }
}

TEST_F(QueryTest, CircleAndConcavePolygonOutlines) {
    Node* ball = node("Ball", {10, 0});
    ball->setLocalScale({2, 2, 1});
    auto* circle = ball->addComponent<CircleCollider>();
    circle->setRadius(0.5f);
    Node* ell = node("Ell", {20, 0});
    auto* poly = ell->addComponent<PolygonCollider>();
    poly->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});  // an L
    auto& world = PhysicsWorld::instance();
    EXPECT_EQ(world.overlapPoint({10.9f, 0}), circle);  // radius scaled to 1
    // About 1.13 from the centre: outside the circle, yet inside the square around it.
    EXPECT_EQ(world.overlapPoint({10.8f, 0.8f}), nullptr);
    EXPECT_EQ(world.overlapPoint({21.5f, 0.5f}), poly);
    EXPECT_EQ(world.overlapPoint({20.5f, 1.5f}), poly);
    EXPECT_EQ(world.overlapPoint({21.5f, 1.5f}), nullptr);  // the notch stays empty

    // The point queried next was inside the L, so a hit would mean the former outline was still in
    // place.
    poly->setPoints({{0, 0}, {0, 0}, {0, 0}});  // degenerate: no outline, no crash
    frames(1);
    EXPECT_EQ(world.overlapPoint({20.5f, 0.5f}), nullptr);
}

TEST_F(QueryTest, InactiveAndDisabledCollidersAreNotFound) {
    auto& world = PhysicsWorld::instance();
    // Switching the node or the collider off or on takes effect at once; no frame is run in this
    // test.
    ground_->setActive(false);
    EXPECT_EQ(world.overlapPoint({0, 0}), nullptr);
    ground_->setActive(true);
    EXPECT_EQ(world.overlapPoint({0, 0}), groundBox());
    groundBox()->setEnabled(false);
    EXPECT_EQ(world.overlapPoint({0, 0}), nullptr);
    // Only the water box is left: a disabled collider is not counted either.
    EXPECT_EQ(world.colliderCount(), 1u);
}

// Uses no fixture, so it resets the static Layers state itself, at the start and again at the end,
// to leave no names behind for other tests.
TEST(LayersFile, NamesAndIgnoredPairs) {
    Layers::reset();
    Layers::loadFile(GRITMARCH_SOURCE_DIR "/tests/physics/data/Layers.json");
    EXPECT_EQ(Layers::nameToLayer("Hero"), 8);
    EXPECT_EQ(Layers::mask({"Hero", "Ground"}), (1u << 8) | (1u << 9));
    // An ignored pair must hold whichever layer is given first.
    EXPECT_FALSE(Layers::collides(8, 10));
    EXPECT_FALSE(Layers::collides(10, 8));
    EXPECT_TRUE(Layers::collides(8, 9));
    // Caught by hand rather than with EXPECT_THROW, because the message must also name the file at
    // fault.
    try {
        Layers::loadFile(GRITMARCH_SOURCE_DIR "/tests/physics/data/BadLayers.json");
        ADD_FAILURE() << "an unknown layer name must be refused";
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("BadLayers.json"), std::string::npos);
    }
    Layers::reset();
}

TEST_F(PhysicsTest, DataFilesSetBodyAndColliderFields) {
    registerEngineComponents();
    const auto object = nlohmann::json::parse(R"({
        "name": "Stone", "position": [0, 4, 0],
        "components": [
            {"type": "Body"},
            {"type": "BoxCollider", "size": [2, 0.5], "offset": [0, 0.25], "isTrigger": true, "oneWay": false}
        ]})");
    // Works on a copy with the first component swapped, so each call starts from the same object
    // and the collider stays second.
    auto withBody = [&](const char* bodyJson) {
        auto o = object;
        o["components"][0] = nlohmann::json::parse(bodyJson);
        return o;
    };
    Node* stone = SceneLoader::buildObject(
        scene(), withBody(R"({"type": "Body", "bodyType": "kinematic", "gravityScale": 0.2, "fixedRotation": true,
                     "velocity": [1, 2], "mass": 3})"),
        nullptr, "stone.json");
    ASSERT_NE(stone, nullptr);
    auto* body = stone->getComponent<Body>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FLOAT_EQ(body->gravityScale(), 0.2f);
    EXPECT_TRUE(body->fixedRotation());
    // No frame has run since the build, so this is the velocity as read from the data.
    expectNear(body->velocity(), {1, 2}, 1e-6f);
    auto* box = stone->getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    expectNear(box->size(), {2, 0.5f}, 1e-6f);
    expectNear(box->offset(), {0, 0.25f}, 1e-6f);
    EXPECT_TRUE(box->isTrigger());
    // The collider must find the body that sits on its own node.
    EXPECT_EQ(box->attachedBody(), body);

    // An unknown body type must be refused with an error, not replaced by a default.
    EXPECT_THROW(
        SceneLoader::buildObject(scene(), withBody(R"({"type": "Body", "bodyType": "floating"})"), nullptr, "bad.json"),
        DataError);
}

}  // namespace
}  // namespace physics_test

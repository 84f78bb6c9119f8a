// World poses composed through the hierarchy, mirroring and reparenting.
#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {
// The poses pass through sines and cosines, so they are compared within 1e-4 instead of exactly,
// and a miss on one axis still lets the others report.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, ChildPoseComposesParentTranslationRotationAndScale) {
    SceneFixture f;
    Node* parent = f.scene.createNode("p");
    Node* child = f.scene.createNode("c", parent);
    parent->setLocalPosition({10, 0, 1});
    parent->setLocalEulerAngles({0, 0, 90});
    parent->setLocalScale({2, 2, 1});
    child->setLocalPosition({1, 0, 0.5f});
    // Scale comes first, then rotation, then translation: (1, 0, 0.5) scales to (2, 0, 0.5), turns
    // by 90 degrees to (0, 2, 0.5) and moves by (10, 0, 1) to (10, 2, 1.5).
    expectNear(child->position(), {10, 2, 1.5f});
    EXPECT_NEAR(child->rotation(), 90, 1e-4f);
}

TEST(Transform, NegativeXScaleMirrorsEverythingBelow) {
    SceneFixture f;
    Node* hero = f.scene.createNode("hero");
    Node* gun = f.scene.createNode("gun", hero);
    gun->setLocalPosition({0.5f, 0.2f, 0});
    hero->setLocalScale({-1, 1, 1});
    expectNear(gun->position(), {-0.5f, 0.2f, 0});
    EXPECT_FLOAT_EQ(gun->lossyScale().x, -1);
}

TEST(Transform, SettingTheWorldPositionUnderAParentAndReparentingKeepWorldPose) {
    SceneFixture f;
    Node* parent = f.scene.createNode("p");
    parent->setLocalPosition({3, 4, 0});
    parent->setLocalScale({-2, 1, 1});
    Node* child = f.scene.createNode("c", parent);
    child->setPosition({1, 1, 0});
    expectNear(child->position(), {1, 1, 0});
    // The setter undoes the parent's pose to find the local one: x is (1 - 3) / -2 = 1 and y is (1
    // - 4) / 1 = -3.
    expectNear(child->localPosition(), {1, -3, 0});
    child->setParent(nullptr);
    expectNear(child->position(), {1, 1, 0});
    // Without a parent the child becomes a root beside "p".
    EXPECT_EQ(f.scene.roots().size(), 2u);
}

TEST(Transform, FindByPathAndPoseVersionFollowParents) {
    SceneFixture f;
    Node* root = f.scene.createNode("Hero");
    Node* top = f.scene.createNode("Top", root);
    Node* gun = f.scene.createNode("Gun", top);
    EXPECT_EQ(root->find("Top/Gun"), gun);
    EXPECT_EQ(f.scene.findPath("Hero/Top/Gun"), gun);
    EXPECT_EQ(root->find("Top/Nope"), nullptr);
    EXPECT_EQ(gun->path(), "Hero/Top/Gun");
    uint64_t before = gun->poseVersion();
    // Only the topmost node moves, so the version has to rise through two levels of parents.
    root->setLocalPosition({1, 0, 0});
    EXPECT_GT(gun->poseVersion(), before);
}

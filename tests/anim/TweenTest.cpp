// Move-by-offset tweens: their curve, their end, and what happens when their node goes away.
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tween.h"
#include "engine/core/Scene.h"

namespace {

using engine::Ease;
using engine::Vec3;

// Compares axis by axis. The default tolerance leaves room for the rounding that builds up when a
// move is made of many small steps.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Ease, CurvesRunFromZeroToOneWithTheirShape) {
    const Ease all[] = {Ease::Linear, Ease::InQuad,  Ease::OutQuad,   Ease::InOutQuad,
                        Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::OutExpo};
    for (Ease e : all) {
        // A plain tolerance is used at 0, because EXPECT_FLOAT_EQ scales its margin with the
        // values and leaves almost none near zero.
        EXPECT_NEAR(engine::evaluateEase(e, 0), 0, 1e-6) << static_cast<int>(e);
        // The end must be 1 for every curve. For OutExpo the bare formula 1 - 2^(-10t) gives about
        // 0.99902 at t = 1, which this check rejects.
        EXPECT_FLOAT_EQ(engine::evaluateEase(e, 1), 1) << static_cast<int>(e);
        float last = 0;
        for (int i = 1; i <= 20; ++i) {  // never turns back
            float v = engine::evaluateEase(e, i / 20.f);
            EXPECT_GE(v, last) << static_cast<int>(e);
            last = v;
        }
    }
    EXPECT_FLOAT_EQ(engine::evaluateEase(Ease::Linear, 0.3f), 0.3f);
    EXPECT_NEAR(engine::evaluateEase(Ease::OutExpo, 0.1f), 0.5f, 1e-6);  // 1 - 2^-1
    EXPECT_NEAR(engine::evaluateEase(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
    EXPECT_NEAR(engine::evaluateEase(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
}

// Makes one scene active for each test. The scene is a member, so it outlives TearDown and the
// active pointer is cleared before the scene is destroyed.
struct TweenScene : ::testing::Test {
    engine::Scene scene{"Tweens"};
    void SetUp() override { engine::Scene::setActive(&scene); }
    void TearDown() override { engine::Scene::setActive(nullptr); }
    // Advances tweens and nothing else. Nodes marked for destruction stay until a test calls
    // removeDestroyed itself.
    void frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) engine::AnimationSystem::advanceTweens(scene, dt);
    }
};

// An enemy's death hop: (-0.5 x its scale, 0.5, 0) over 0.15 s, ease-out exponential.
TEST_F(TweenScene, AnEaseOutMoveEndsAtTheOffsetAndRunsItsActionOnce) {
    engine::Node* enemy = scene.createNode("Enemy");
    enemy->setPosition({3, 1, 0});
    int ended = 0;
    Vec3 atEnd;
    auto tween = engine::Tween::moveBy(*enemy, {-0.5f, 0.5f, 0}, 0.15f, Ease::OutExpo, [&] {
        ++ended;
        // Records the position from inside the action, which shows that the node is already at its
        // end when the action runs.
        atEnd = enemy->position();
    });
    frames(1, 0.015f);  // a tenth of the time: the curve is already half way
    expectNear(enemy->position(), {2.75f, 1.25f, 0});
    EXPECT_TRUE(tween.active());
    // Nine steps make 0.135 s of 0.15 s, so the action must not have run yet.
    frames(8, 0.015f);
    EXPECT_EQ(ended, 0);
    // Two steps instead of one: ten steps of 0.015 may add up to slightly less than 0.15 in
    // floating point, and the eleventh goes clearly past it.
    frames(2, 0.015f);
    EXPECT_EQ(ended, 1);
    // The tight tolerance demands the exact offset. Stopping at the curve's 0.99902 would miss by
    // about 0.0005 on each axis.
    expectNear(atEnd, {2.5f, 1.5f, 0}, 1e-6f);
    EXPECT_FALSE(tween.active());
    frames(10);
    EXPECT_EQ(ended, 1);
    expectNear(enemy->position(), {2.5f, 1.5f, 0}, 1e-6f);
}

// A stone comes forward: (0, 0, -2) over 2 s, linear; and frozen time holds it.
TEST_F(TweenScene, ALinearMoveIsProportionalAndStopsWithScaledTime) {
    engine::Node* stone = scene.createNode("Stone");
    engine::Tween::moveBy(*stone, {0, 0, -2}, 2, Ease::Linear);
    // 30 steps of 0.025 s are 0.75 s of 2 s, so 0.375 of the way: -2 x 0.375 = -0.75.
    frames(30, 0.025f);
    expectNear(stone->position(), {0, 0, -0.75f});
    frames(100, 0);
    expectNear(stone->position(), {0, 0, -0.75f});
    frames(50, 0.025f);
    expectNear(stone->position(), {0, 0, -2});
}

// Covers two paths: a is advanced once between being marked and being removed, while b is removed
// before another advance. Neither may run its action.
TEST_F(TweenScene, ATweenOnADestroyedNodeEndsSilently) {
    engine::Node* a = scene.createNode("A");
    engine::Node* b = scene.createNode("B");
    int actions = 0;
    auto ta = engine::Tween::moveBy(*a, {1, 0, 0}, 0.1f, Ease::Linear, [&] { ++actions; });
    engine::Tween::moveBy(*b, {1, 0, 0}, 0.1f, Ease::Linear, [&] { ++actions; });
    frames(2);
    scene.destroy(a);  // marked now, removed at the end of the frame
    frames(1);
    scene.removeDestroyed();
    scene.destroy(b);
    scene.removeDestroyed();
    // 20 frames are a third of a second, well past the 0.1 s both tweens would have needed.
    frames(20);
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(ta.active());
    ta.complete();  // nothing left to complete
    EXPECT_EQ(actions, 0);
}

TEST_F(TweenScene, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    engine::Node* a = scene.createNode("A");
    engine::Node* b = scene.createNode("B");
    int actions = 0;
    auto ta = engine::Tween::moveBy(*a, {1, 0, 0}, 1, Ease::Linear, [&] { ++actions; });
    auto tb = engine::Tween::moveBy(*b, {0, 2, 0}, 1, Ease::Linear, [&] { ++actions; });
    frames(1, 0.5f);
    ta.kill();
    tb.complete();
    // Checked before any further advance: complete() moves the node and runs the action within the
    // call.
    expectNear(b->position(), {0, 2, 0});
    EXPECT_EQ(actions, 1);
    frames(4, 0.5f);
    expectNear(a->position(), {0.5f, 0, 0});
    EXPECT_EQ(actions, 1);

    // Killing by node; a chained tween from an end action starts on the next advance.
    auto tc = engine::Tween::moveBy(*a, {1, 0, 0}, 1, Ease::Linear);
    // The count is 1 because the tween killed earlier on this node no longer counts.
    EXPECT_EQ(engine::Tween::killTweensOf(*a), 1);
    EXPECT_FALSE(tc.active());
    engine::Tween::moveBy(*a, {0, 1, 0}, 0.1f, Ease::Linear, [&] {
        engine::Tween::moveBy(*a, {0, 1, 0}, 0.1f, Ease::Linear);
    });
    // This step uses up the first tween's whole 0.1 s. The chained one gets no share of it, so y
    // is 1 here and 1.5 after half of its own time.
    frames(1, 0.1f);
    expectNear(a->position(), {0.5f, 1, 0});
    frames(1, 0.05f);
    expectNear(a->position(), {0.5f, 1.5f, 0});
}

TEST_F(TweenScene, TweensOfAnotherScenesNodesWaitForTheirScene) {
    engine::Scene other("Other");
    engine::Node* n = other.createNode("N");
    engine::Tween::moveBy(*n, {1, 0, 0}, 0.1f, Ease::Linear);
    // Ten frames are about 0.167 s, longer than the tween's 0.1 s, so it would have finished if
    // the scene weren't taken into account.
    frames(10);
    expectNear(n->position(), {0, 0, 0});
    engine::AnimationSystem::advanceTweens(other, 0.2f);
    expectNear(n->position(), {1, 0, 0});
}

}  // namespace

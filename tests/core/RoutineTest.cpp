// Delayed calls on scaled time: never inside the starting call, frozen at time scale 0, dropped
// with their owner.
#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"
#include "engine/core/Component.h"

using namespace engine;

namespace {
// Each test hangs callbacks on a component in its own scene and steps the frames by hand, so a
// delay becomes a frame count: with steps of about 1/60 s, 0.25 s takes 15 frames. This empty
// component only serves as the owner of the calls.
struct Owner : Component {};
}  // namespace

TEST(Routine, ZeroDelayRunsInALaterFrameNotInsideTheCall) {
    SceneFixture f;
    auto* owner = f.scene.createNode("o")->addComponent<Owner>();
    int runs = 0;
    owner->callLater(0, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    f.frame();
    EXPECT_EQ(runs, 1);
    f.frames(3);
    EXPECT_EQ(runs, 1);
}

TEST(Routine, FiresAfterItsDelayInScheduledOrder) {
    SceneFixture f;
    auto* owner = f.scene.createNode("o")->addComponent<Owner>();
    std::vector<int> order;
    // Queued out of due order: 1 falls due at frame 15, 2 and 3 at frame 30, where equal delays
    // must keep their scheduling order.
    owner->callLater(0.5f, [&] { order.push_back(2); });
    owner->callLater(0.25f, [&] { order.push_back(1); });
    owner->callLater(0.5f, [&] { order.push_back(3); });
    f.frames(14);
    EXPECT_TRUE(order.empty());
    f.frames(1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    f.frames(15);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Routine, TimeScaleZeroHoldsItUntilTimeRuns) {
    SceneFixture f;
    auto* owner = f.scene.createNode("o")->addComponent<Owner>();
    bool fired = false;
    Time::setTimeScale(0);
    owner->callLater(3, [&] { fired = true; });
    f.frames(600);
    EXPECT_FALSE(fired);
    Time::setTimeScale(1);
    // 3 s is 180 frames; one more leaves room for rounding. The 600 frozen frames contributed
    // nothing.
    f.frames(181);
    EXPECT_TRUE(fired);
}

TEST(Routine, DroppedWhenTheOwnerIsDestroyedOrDeactivated) {
    SceneFixture f;
    Node* a = f.scene.createNode("a");
    Node* b = f.scene.createNode("b");
    int runs = 0;
    a->addComponent<Owner>()->callLater(0.1f, [&] { ++runs; });
    b->addComponent<Owner>()->callLater(0.1f, [&] { ++runs; });
    f.scene.destroy(a);
    b->setActive(false);
    f.frames(20);
    // Switching the owner back on shows the call was dropped, not paused: 20 frames would outlast
    // its whole 0.1 s delay.
    b->setActive(true);
    f.frames(20);
    EXPECT_EQ(runs, 0);
}

TEST(Routine, StoppedThroughItsHandleAndInvokeByName) {
    SceneFixture f;
    auto* owner = f.scene.createNode("o")->addComponent<Owner>();
    int fires = 0, stopped = 0;
    owner->bindMessage("Fire", [&](const std::string&) { ++fires; });
    auto handle = owner->callLater(0.1f, [&] { ++stopped; });
    owner->stopRoutine(handle);
    owner->invoke("Fire", 0.1f);
    f.frames(10);
    EXPECT_EQ(stopped, 0);
    // The handle stays usable after the stop, and a stopped routine counts as finished although
    // its callback never ran.
    EXPECT_TRUE(handle->finished());
    EXPECT_EQ(fires, 1);
}

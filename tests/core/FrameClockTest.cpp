// The windowed game's frame clock: deadlines on a grid of whole periods, catch-up and resynchronising.
#include <gtest/gtest.h>

#include "engine/app/FrameClock.h"

using engine::FrameClock;

namespace {
constexpr double kPeriod = 0.01;  // a round period keeps the cases readable
constexpr int kCatchUp = 5;
}  // namespace

TEST(FrameClock, DeadlinesStayOnTheGridHoweverLateAFrameIsTaken) {
    struct Case {
        const char* what;
        double wake;  // when the loop looks, seconds after start
        int due;      // frames it is given
        double nextDeadline;
        long dropped;
    };
    // Each case follows the one before on the same clock, started at 100 s.
    const Case cases[] = {
        {"early: nothing yet", 0.005, 0, 0.01, 0},
        {"just before the deadline", 0.00999, 0, 0.01, 0},
        {"on time", 0.01, 1, 0.02, 0},
        {"late by a bit: the next deadline does not move", 0.0201, 1, 0.03, 0},
        {"nothing due again before it", 0.0299, 0, 0.03, 0},
        {"a slow frame: the missed one is due too", 0.0405, 2, 0.05, 0},
        {"at the catch-up limit everything missed is run", 0.0999, 5, 0.1, 0},
        {"a long stall: the limit runs, the rest is given up, the grid starts from now", 0.2005, 5, 0.2105, 6},
        {"on the new grid", 0.212, 1, 0.2205, 6},
    };
    FrameClock clock(kPeriod, kCatchUp);
    const double start = 100;
    clock.start(start);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(clock.takeDue(start + c.wake), c.due);
        EXPECT_NEAR(clock.nextDeadline() - start, c.nextDeadline, 1e-9);
        EXPECT_EQ(clock.framesDropped(), c.dropped);
    }
}

TEST(FrameClock, AThousandFramesTakenLateEndOnTheGrid) {
    // Waking 0.3 periods late every time neither loses frames nor drifts.
    FrameClock clock(1.0 / 60.0, 15);
    clock.start(0);
    long frames = 0;
    for (int i = 1; i <= 1000; ++i) frames += clock.takeDue((i + 0.3) / 60.0);
    EXPECT_EQ(frames, 1000);
    EXPECT_NEAR(clock.nextDeadline(), 1001 / 60.0, 1e-9);
    EXPECT_EQ(clock.framesDropped(), 0);
}

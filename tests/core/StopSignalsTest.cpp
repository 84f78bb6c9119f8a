// SIGTERM and SIGINT end the game within a second even when it is stuck where the run loop never
// looks (a load that does not return): the watchdog ends the process with 128 + the signal.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/app/StopSignals.h"

TEST(StopSignals, AStuckGameEndsSoonAfterTheSignal) {
    // qemu-user (a build for another machine, run through GRITMARCH_TOOL_RUNNER) cannot fork a
    // process that already has threads: the child's emulator aborts.
    if (std::string(GRITMARCH_TOOL_RUNNER) != "") GTEST_SKIP() << "fork under an emulator";
    for (int sig : {SIGTERM, SIGINT}) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::StopSignals::install();
            const char go = 1;
            if (::write(ready[1], &go, 1) != 1) ::_exit(90);
            for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));  // stuck, never asks
        }
        // The parent's write end closed first, so a child that dies before writing reads as end of
        // file here rather than as a wait for ever.
        ::close(ready[1]);
        char go = 0;
        const bool started = ::read(ready[0], &go, 1) == 1;
        ::close(ready[0]);
        if (!started) ::waitpid(child, nullptr, 0);
        ASSERT_TRUE(started) << "the child died before it was ready";
        ASSERT_EQ(::kill(child, sig), 0);
        // Far above the grace time, so a busy machine cannot fail it; a hang can.
        int status = 0;
        pid_t done = 0;
        for (int i = 0; i < 1000 && done == 0; ++i) {
            done = ::waitpid(child, &status, WNOHANG);
            if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (done == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "signal " << sig << ": the stuck process did not end";
        }
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << sig << " killed it instead of the watchdog ending it";
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    }
}

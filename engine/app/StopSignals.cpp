#include "engine/app/StopSignals.h"

#ifndef _WIN32
#include <semaphore.h>
#include <signal.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <thread>

namespace engine {
namespace {

std::atomic<int> signalled{0};

#ifndef _WIN32
sem_t wake;

extern "C" void onStopSignal(int sig) {
    int none = 0;
    if (!signalled.compare_exchange_strong(none, sig)) _exit(128 + signalled.load());  // asked twice
    sem_post(&wake);  // async-signal-safe, unlike anything that locks
}

void watchdog() {
    while (sem_wait(&wake) != 0) {}
    std::this_thread::sleep_for(std::chrono::duration<double>(StopSignals::kGraceSeconds));
    // The run loop had its chance: whatever holds the game up, it ends now. The store's writes
    // are atomic, so a write cut short leaves the last store whole.
    _exit(128 + signalled.load());
}
#endif

}  // namespace

void StopSignals::install() {
#ifndef _WIN32
    // Once per process: a forked child has none of its parent's threads, so it starts its own watchdog.
    static pid_t installedIn = 0;
    if (installedIn == ::getpid()) return;
    installedIn = ::getpid();
    sem_init(&wake, 0, 0);
    std::thread(watchdog).detach();
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
#endif
}

int StopSignals::received() { return signalled.load(std::memory_order_relaxed); }

}  // namespace engine

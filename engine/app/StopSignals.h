#pragma once
// SIGTERM and SIGINT end the game within a second, whatever it is doing. Between frames the run
// loop sees the signal and quits as it always does (the store is already on the disk or on its
// way, the dump and trace are written); a watchdog thread ends the process after kGraceSeconds
// when that does not happen (a load that never returns, a hook stuck in a loop). A second
// signal ends it at once.
namespace engine {

class StopSignals {
public:
    /// How long the run loop has to quit on its own after a signal (s).
    static constexpr double kGraceSeconds = 0.8;

    /// Installs the handlers and starts the watchdog; the first call in a process only.
    static void install();
    /// The signal received (SIGTERM, SIGINT), or 0.
    static int received();
};

}  // namespace engine

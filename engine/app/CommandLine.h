#pragma once
// The command line: the options a run is started with (README, "Command line"), the flags the
// game adds, and the check that every file named on it can be used before the first frame.
// Engine::parseArgs reads it (CommandLine.cpp).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

struct EngineOptions {
    bool headless = false;
    std::string scene;  ///< the first scene; empty: the game's default
    long frames = -1;   ///< quit with exit code 0 after this many frames; -1 runs on
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string inputFile;
    std::string recordFile;
    std::string prefsDir;
    std::string contentDir;  ///< the content folder; empty: GRITMARCH_CONTENT or the built-in one
    std::vector<std::pair<long, std::string>> screenshots;  ///< frame number, PNG path
    std::string dumpFile;
    std::string traceFile;
    long traceEvery = 1;
    bool bench = false;        ///< headless; draw every frame and print the timing line at exit
    bool benchWindow = false;  ///< in a window; print the frame pacing line at exit
    bool verbose = false;      ///< print the debug lines of the log too (GRITMARCH_LOG=debug does the same)
};

/// A command-line flag the game adds: its handler gets the value (empty for a flag without one)
/// and returns an error message, or an empty text when the value is good.
struct GameFlag {
    std::string name;       ///< "--ads"
    std::string valueName;  ///< "fill|none|slow"; empty: the flag takes no value
    std::string help;       ///< one line for --help
    std::function<std::string(const std::string& value)> handler;
};

/// One line on stderr naming the flag and the path of the first file on the command line that
/// cannot be used (an input that cannot be read, an output whose folder is missing, a screenshot
/// frame beyond --frames); true when every one can.
bool commandLinePathsUsable(const EngineOptions& options);

/// The level from which log lines are printed during the run: debug with --verbose or the
/// environment's GRITMARCH_LOG=debug, else info (every line is kept for the dump either way).
Log::Level logPrintLevel(const EngineOptions& options);

}  // namespace engine

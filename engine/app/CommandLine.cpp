/*
 * Turns argv into EngineOptions, prints the help and version texts, and checks the named files
 * before a run. Engine::parseArgs tries the built-in flags first and hands the rest to the list
 * filled by Engine::addFlag, so the game's flags must be added before parsing. It returns an exit
 * code when the program should end, or -1 to go on. Engine::start later calls
 * commandLinePathsUsable, which can compare options with each other because the whole line has
 * been read by then.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/app/HelpText.h"
#include "engine/app/PathCheck.h"

namespace engine {
namespace {

// Built on the first call, so flags can be added even while other static objects are being
// initialised.
std::vector<GameFlag>& gameFlags() {
    static std::vector<GameFlag> flags;
    return flags;
}

// A number out of long's range is refused rather than clamped: long is 32 bits on 32-bit ARM, and
// a clamped value would run another game there than on a 64-bit machine.
bool parseLong(const char* text, long& out) {
    char* end = nullptr;
    // strtol sets errno only on failure, so an older ERANGE would otherwise refuse a good number.
    errno = 0;
    long v = std::strtol(text, &end, 10);
    // Empty text needs its own test: strtol then stops at the terminator, just as after a good
    // number. For "12x" it stops at the x, and *end refuses it.
    if (!text[0] || *end || errno == ERANGE) return false;
    out = v;
    return true;
}

// Any 64-bit seed, on every machine; a negative one counts as its two's complement.
bool parseSeed(const char* text, uint64_t& out) {
    char* end = nullptr;
    errno = 0;
    // "-1" becomes 18446744073709551615. A negative text goes through strtoll so that one below
    // -2^63 is refused; strtoull would wrap some of those without an error.
    const uint64_t v =
        text[0] == '-' ? static_cast<uint64_t>(std::strtoll(text, &end, 10)) : std::strtoull(text, &end, 10);
    if (!text[0] || *end || errno == ERANGE) return false;
    out = v;
    return true;
}

// Returns the exit code for a bad command line, so that callers can print and return in one
// statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "gritmarch: %s\n", message.c_str());
    return 2;
}

/// A flag the game added, at argv[i] (its value, if it takes one, after it): -1 when it is
/// good, else the exit code after one error line.
int parseGameFlag(int argc, char** argv, int& i) {
    const std::string flag = argv[i];
    auto game = std::find_if(gameFlags().begin(), gameFlags().end(), [&](auto& f) { return f.name == flag; });
    if (game == gameFlags().end()) return fail("unknown flag '" + flag + "' (see --help)");
    std::string given;
    if (!game->valueName.empty()) {
        if (i + 1 >= argc) return fail(flag + " needs " + game->valueName);
        // Advances the caller's index too, so parseArgs does not read the value as the next flag.
        // The value is taken as it is, even if it starts with dashes.
        given = argv[++i];
    }
    // A flag without a handler is accepted and has no further effect.
    if (std::string error = game->handler ? game->handler(given) : ""; !error.empty()) return fail(error);
    return -1;
}

}  // namespace

bool commandLinePathsUsable(const EngineOptions& o) {
    // Returns false in every case, so each check below can report and leave at once; only the
    // first problem is printed.
    auto report = [](const char* flag, const std::string& path, const std::string& problem) {
        std::fprintf(stderr, "gritmarch: %s %s: %s\n", flag, path.c_str(), problem.c_str());
        return false;
    };
    std::string problem;
    // The path is checked only if the option was given; problem then holds the reason, and an
    // empty one means the file is usable.
    if (!o.inputFile.empty() && !(problem = inputPathProblem(o.inputFile)).empty())
        return report("--input", o.inputFile, problem);
    if (!o.recordFile.empty() && !(problem = outputPathProblem(o.recordFile)).empty())
        return report("--record", o.recordFile, problem);
    if (!o.dumpFile.empty() && !(problem = outputPathProblem(o.dumpFile)).empty())
        return report("--dump", o.dumpFile, problem);
    if (!o.traceFile.empty() && !(problem = outputPathProblem(o.traceFile)).empty())
        return report("--trace", o.traceFile, problem);
    // A folder that does not exist yet passes; only an existing path of another kind is refused.
    if (!o.prefsDir.empty() && std::filesystem::exists(o.prefsDir) && !std::filesystem::is_directory(o.prefsDir))
        return report("--prefs-dir", o.prefsDir, "is not a folder");
    // With --frames 0 this is 1, so a screenshot at frame 1 is accepted and one at frame 2
    // refused; -1 means the run has no set end.
    const long lastFrame = o.frames >= 0 ? std::max(o.frames, 1L) : -1;  // at least one frame runs
    for (const auto& [frame, file] : o.screenshots) {
        const std::string shot = std::to_string(frame) + ":" + file;
        if (frame < 1) return report("--screenshot", shot, "frames are counted from 1");
        if (lastFrame >= 0 && frame > lastFrame)
            return report("--screenshot", shot, "the run ends at frame " + std::to_string(lastFrame));
        if (!(problem = outputPathProblem(file)).empty()) return report("--screenshot", shot, problem);
    }
    return true;
}

Log::Level logPrintLevel(const EngineOptions& options) {
    const char* env = std::getenv("GRITMARCH_LOG");
    // Only the exact text "debug" counts; an unset variable or another value leaves the level to
    // --verbose.
    const bool debug = options.verbose || (env && std::string(env) == "debug");
    return debug ? Log::Level::Debug : Log::Level::Info;
}

void Engine::addFlag(GameFlag flag) {
    for (auto& f : gameFlags())
        if (f.name == flag.name) {
            // A flag added again under the same name replaces the earlier one in its place, so the
            // help lists it once.
            f = std::move(flag);
            return;
        }
    gameFlags().push_back(std::move(flag));
}

// Shared by setVersion, which writes through the reference, and --version, which prints "unknown"
// if no version was set before parsing.
std::string& Engine::programVersion() {
    static std::string version = "unknown";
    return version;
}

void Engine::setVersion(const std::string& version) { programVersion() = version; }

std::string Engine::usage() {
    // The synopsis names every flag, the game's own too.
    std::vector<std::string> synopsis = {"[--headless]",       "[--scene NAME]",       "[--frames N]",
                                         "[--seed N]",         "[--input FILE]",       "[--record FILE]",
                                         "[--prefs-dir DIR]",  "[--content-dir DIR]",  "[--screenshot N:FILE.png]...",
                                         "[--dump FILE.json]", "[--trace FILE.jsonl]", "[--trace-every K]",
                                         "[--bench]",          "[--bench-window]",     "[--verbose]"};
    // A flag "--ads" with the value name "fill|none|slow" becomes "[--ads fill|none|slow]";
    // without a value name it is "[--ads]".
    for (auto& f : gameFlags()) synopsis.push_back("[" + f.name + (f.valueName.empty() ? "" : " " + f.valueName) + "]");
    synopsis.push_back("[--version]");
    synopsis.push_back("[--help]");
    std::string text =
        wrapSynopsis("usage: gritmarch", synopsis, 100) +
        "  --bench: headless; draws every frame off screen and prints one JSON line of timings at exit\n"
        "  --bench-window: in a window; prints at exit one JSON line of the frame pacing (frames due and\n"
        "    shown, the gaps between shown frames) and the CPU seconds used per second of play\n"
        "  --verbose: prints the log's debug lines too (so does GRITMARCH_LOG=debug)\n";
    for (auto& f : gameFlags())
        text += "  " + f.name + (f.valueName.empty() ? "" : " " + f.valueName) + ": " + f.help + "\n";
    return text;
}

int Engine::parseArgs(int argc, char** argv, EngineOptions& o) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Takes the next argument and steps over it; at the end of the line it returns false and
        // leaves out untouched.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        long n = 0;
        if (flag == "--help" || flag == "-h") {
            std::fputs(usage().c_str(), stdout);
            return 0;
        } else if (flag == "--version") {
            std::printf("gritmarch %s\n", programVersion().c_str());
            return 0;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--scene") {
            if (!value(v)) return fail("--scene needs a scene name");
            o.scene = v;
        } else if (flag == "--frames") {
            // v stays null when the value is missing, so the message quotes what was given only if
            // there was something. Negative counts are refused, as -1 stands for a run without
            // end.
            if (!value(v) || !parseLong(v, n) || n < 0)
                return fail(std::string("--frames needs a whole number of frames from 0 to ") +
                            std::to_string(std::numeric_limits<long>::max()) +
                            (v ? std::string(", got '") + v + "'" : ""));
            o.frames = n;
        } else if (flag == "--seed") {
            if (!value(v) || !parseSeed(v, o.seed)) return fail("--seed needs a whole number of at most 64 bits");
            // Tells an explicit --seed 1 from the default seed, which is also 1.
            o.seedGiven = true;
        } else if (flag == "--input") {
            if (!value(v)) return fail("--input needs a file");
            o.inputFile = v;
        } else if (flag == "--record") {
            if (!value(v)) return fail("--record needs a file");
            o.recordFile = v;
        } else if (flag == "--prefs-dir") {
            if (!value(v)) return fail("--prefs-dir needs a folder");
            o.prefsDir = v;
        } else if (flag == "--content-dir") {
            if (!value(v)) return fail("--content-dir needs a folder");
            // With an error code the check does not throw; a path that cannot be examined counts
            // as no folder.
            std::error_code ec;
            if (!std::filesystem::is_directory(v, ec))
                return fail(std::string("--content-dir: no such folder '") + v + "'");
            o.contentDir = v;
        } else if (flag == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs N:FILE.png");
            std::string shot = v;
            size_t colon = shot.find(':');
            // Split at the first colon: "120:shots/a.png" gives frame 120 and "shots/a.png", and
            // later colons stay in the path. "120:" and ":a.png" are both refused. The frame's
            // range is left to commandLinePathsUsable, since --frames may still follow.
            if (colon == std::string::npos || !parseLong(shot.substr(0, colon).c_str(), n) || colon + 1 >= shot.size())
                return fail("--screenshot needs N:FILE.png, got '" + shot + "'");
            o.screenshots.emplace_back(n, shot.substr(colon + 1));
        } else if (flag == "--dump") {
            if (!value(v)) return fail("--dump needs a file");
            o.dumpFile = v;
        } else if (flag == "--trace") {
            if (!value(v)) return fail("--trace needs a file");
            o.traceFile = v;
        } else if (flag == "--trace-every") {
            if (!value(v) || !parseLong(v, n) || n < 1) return fail("--trace-every needs a whole number above 0");
            o.traceEvery = n;
        } else if (flag == "--bench") {
            o.bench = true;
            o.headless = true;
        } else if (flag == "--bench-window") {
            o.benchWindow = true;
        } else if (flag == "--verbose") {
            o.verbose = true;
        } else if (int code = parseGameFlag(argc, argv, i); code >= 0) {
            // Reached only by names no branch above matched, so a game's flag cannot override a
            // built-in one. A good flag gives -1 and the loop goes on.
            return code;
        }
    }
    // Checked after the loop so that the order of the flags does not matter. --bench sets headless
    // as well, hence the choice of which flag to name.
    if (o.benchWindow && o.headless)
        return fail(std::string("--bench-window measures a window; it cannot go with ") +
                    (o.bench ? "--bench" : "--headless"));
    return -1;
}

}  // namespace engine

#pragma once
// What every fuzz target shares: a quiet log (findings are crashes and sanitizer reports, not the
// error lines a bad file is meant to give) and a scratch folder of its own for inputs that have to
// be files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/GameRegistry.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/resources/ContentRoot.h"

namespace fuzzsupport {

/// Silences the log once and lets it forget what it kept, so memory does not grow over millions of inputs.
inline void quietLog() {
    static const bool once = (engine::Log::setPrintLevel(engine::Log::Level::Off), true);
    (void)once;
    engine::Log::clear();
}

/// Once a process: the game's components, its physics layers and a silent audio device, as a level
/// needs them before a scene or a map's objects can be built.
inline void setUpGame() {
    static const bool done = [] {
        game::registerGame();
        engine::Layers::loadFile(engine::findContentFile("Settings/Layers", {".json"}).string());
        engine::Audio::init(true);
        return true;
    }();
    (void)done;
}

/// A folder under /tmp for this process (fuzzers may run side by side).
inline const std::filesystem::path& scratchDir(const char* target) {
    static const std::filesystem::path dir = [target] {
        auto d = std::filesystem::temp_directory_path() /
                 ("gritmarch-fuzz-" + std::string(target) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

inline void writeFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

/// Runs `read`: true when it finished, false when it ended in `Expected`, the one error a bad file
/// may give. Any other exception is a finding: it is printed and the process aborts.
template <class Expected, class Read>
bool readsOrFails(const char* expectedName, Read&& read) {
    try {
        read();
        return true;
    } catch (const Expected&) {
        return false;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "not a %s: %s\n", expectedName, e.what());
        std::abort();
    }
}

}  // namespace fuzzsupport

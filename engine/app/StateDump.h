#pragma once
// The game's state as one JSON object: at exit into --dump, every K frames a line of --trace
// (keys in docs/dump.md). The engine writes its own keys (Engine::writeDump, StateDump.cpp) and
// the game adds sections (Engine::addDumpSection).
#include <fstream>
#include <string>

namespace engine {

/// The --trace file: one dump a line.
class TraceFile {
public:
    /// Opens (truncates) the file; false when it cannot be written.
    bool open(const std::string& path);
    bool isOpen() const { return open_; }
    /// One line, flushed at once so that a watcher (the soak) sees how far the run is.
    void writeLine(const std::string& text);
    /// Closes the file; false when a line could not be written.
    bool close();

private:
    std::ofstream out_;
    bool open_ = false;
};

/// Writes `text` and a newline to `path`, truncating it; false when it could not be written whole.
bool writeDumpFile(const std::string& path, const std::string& text);

}  // namespace engine

/*
 * Keeps written lines in memory and prints to stderr those at or above the print level. Both
 * pieces of state are function-local statics, made on first use, so logging already works while
 * other globals are being constructed.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::vector<std::string>& store() {
    static std::vector<std::string> lines;
    return lines;
}
Log::Level& printLevel() {
    static Log::Level level = Log::Level::Debug;
    return level;
}
const char* prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Debug: return "debug";
        case Log::Level::Info: return "info";
        case Log::Level::Warning: return "warning";
        case Log::Level::Error: return "error";
        case Log::Level::Off: return "";
    }
    return "";
}
}  // namespace

void Log::write(Level level, const std::string& line) {
    store().push_back(line);
    if (level >= printLevel()) std::fprintf(stderr, "[%s] %s\n", prefix(level), line.c_str());
}
// The live list, not a copy: later writes show up in it.
const std::vector<std::string>& Log::lines() { return store(); }
void Log::clear() { store().clear(); }
void Log::setPrintLevel(Level level) { printLevel() = level; }

}  // namespace engine

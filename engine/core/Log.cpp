#include "engine/core/Log.h"

#include <cstdio>

#include "engine/util/Utf8.h"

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

void Log::write(Level level, const std::string& text) {
    // A line may quote whatever a file held; the log (and the dump that holds it) stays UTF-8.
    std::string line = isValidUtf8(text) ? text : toValidUtf8(text);
    if (level >= printLevel()) std::fprintf(stderr, "[%s] %s\n", prefix(level), line.c_str());
    store().push_back(std::move(line));
}
const std::vector<std::string>& Log::lines() { return store(); }
void Log::clear() { store().clear(); }
void Log::setPrintLevel(Level level) { printLevel() = level; }

}  // namespace engine

#pragma once
// The game's log: levelled lines to stderr, all of them kept in memory for state dumps.
#include <string>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { Debug, Info, Warning, Error, Off };
    static void debug(const std::string& line) { write(Level::Debug, line); }
    static void info(const std::string& line) { write(Level::Info, line); }
    static void warning(const std::string& line) { write(Level::Warning, line); }
    static void error(const std::string& line) { write(Level::Error, line); }
    static void write(Level level, const std::string& line);
    /// Every line written since start (or the last clear), without level prefixes.
    static const std::vector<std::string>& lines();
    static void clear();
    /// Lines below this level are kept in memory but not printed (Off prints none).
    static void setPrintLevel(Level level);
};

}  // namespace engine

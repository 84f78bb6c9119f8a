#pragma once
// Recording what the player does and playing a recording back (the menu's demo). A recording is
// an input script (InputScript.h); a replay plays one as if the player did it, and the player's
// own input meanwhile only ends it (the rules are Input::State::applyDuringReplay).
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {

/// The file a recording goes to, written line by line as the player acts.
class InputRecorder {
public:
    /// Opens (truncates) `path` and writes the format's first line; false after one error line
    /// naming the path when it cannot be opened.
    bool start(const std::string& path);
    /// Flushes and closes; false (after one error line) when it could not be written whole; true
    /// when nothing was being recorded.
    bool finish();
    bool isOpen() const { return out_.is_open(); }
    /// One event's line (InputScript.h) at `frame` (the frame counter of the run).
    void write(long frame, const std::string& line) { out_ << frame << ' ' << line << '\n'; }

private:
    std::ofstream out_;
    std::string path_;
};

/// A recorded run playing back: its own events, applied by the simulation's frame.
struct InputReplay {
    std::vector<Queued> events;  // sorted by frame
    size_t next = 0;
    bool active = false;
    bool interrupted = false;  // the player's own input ended it
    bool applying = false;     // its own events are being applied now (they are not the player's)

    /// Every line has been applied.
    bool finished() const { return active && next >= events.size(); }
};

}  // namespace engine

#pragma once
// The input script format, read and written here only: one event a line, `FRAME VERB ARGS`, `#`
// comments (docs/input-and-ui.md). Scripted input, recordings and the menu's demo all use it, so a
// recorded game replays: what a recording writes of an event is what the parser reads back as it.
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

/// One input happening, live or scripted, waiting for the frame that applies it.
struct Queued {
    enum class Kind {
        Key,
        PadButton,
        PadStick,
        PadRemoved,
        PadUnplugged,
        Focus,
        HoldAxis,
        HoldButton,
        Pointer,
        Click,
        Quit,
        Scene
    };
    Kind kind = Kind::Key;
    long frame = 0;  // scripted events only
    int code = 0;    // key code, pad button or pad stick axis
    int pad = -1;    // pad instance id
    bool down = false;
    float value = 0;
    std::string name;  // axis, button or object name
    PointerPhase phase = PointerPhase::Down;
    Vec2 point;
    bool scriptPoint = false;  // point in reference-canvas coordinates, else screen pixels
    int pointerId = 0;
};

namespace inputscript {

/// A script's lines as events sorted by frame (stable: one frame's lines keep their order); false
/// after logging the first bad line as "NAME:LINE: what".
bool parse(const std::string& text, const std::string& name, std::vector<Queued>& events);

/// The script line of an event, without its frame: "key Left down", "axis Horizontal 0.5",
/// "pointer down 960 540" (canvas units), "click ButtonPlay", "focus lost", "pad unplugged",
/// "quit", "scene Level_1". A pointer's point is taken as canvas units; a pad's button or stick
/// (recorded as axis and button holds instead) has no line of its own: empty.
std::string line(const Queued& e);

/// Numbers in scripts: at most two decimals, no trailing zeros ("960", "12.5").
std::string formatNumber(float v);

}  // namespace inputscript
}  // namespace engine

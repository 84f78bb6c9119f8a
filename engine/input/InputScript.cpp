/*
 * Turns script text into Queued events and events back into script text. parse splits a line into
 * words, reads the frame number and hands the words to parseVerb, which fills one event or returns
 * the error text to log; the first bad line ends the parse. Good events come out ordered by frame,
 * so a reader can walk them with one index. The other way, line chooses an event's words and
 * leaves axis values and coordinates to formatNumber.
 */
#include "engine/input/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::inputscript {
namespace {

// strtof stops at the first character it cannot use, so end must be at the terminator: "0.5x"
// fails at the x. Empty text would pass that test and so has its own; isfinite refuses "inf",
// "nan" and overflow. out is overwritten even on failure.
bool parseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(out);
}

// Digits only, because strtol alone would also take a sign or leading spaces. Pointer ids are read
// with this too.
bool parseFrame(const std::string& text, long& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // Out of long's range (32 bits on 32-bit ARM) is an error on every machine, never clamped.
    errno = 0;
    // Where long has 64 bits, 3000000000 converts without error and the comparison refuses it;
    // where it has 32, strtol reports ERANGE.
    out = std::strtol(text.c_str(), nullptr, 10);
    return errno != ERANGE && out <= 2147483647L;
}

/// Whether text is digits only, however many: a frame number, though maybe beyond parseFrame's range.
bool allDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool upDown(const std::string& w, bool& out) {
    if (w == "down") {
        out = true;
        return true;
    }
    if (w == "up") {
        out = false;
        return true;
    }
    return false;
}

// Takes the words from index from up to, but not including, to.
std::string joined(const std::vector<std::string>& t, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) s += (i > from ? " " : "") + t[i];
    return s;
}

/// The words of a line up to its comment.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> t;
    std::istringstream words(line);
    for (std::string w; words >> w;) {
        // A # counts only at the start of a word: "12 click A#1" keeps the name A#1.
        if (w[0] == '#') break;
        t.push_back(w);
    }
    return t;
}

/// The verb and arguments of one line (`t[0]` the frame, `t[1]` the verb) into `e`; the error
/// to report, or empty when the line is good.
std::string parseVerb(const std::vector<std::string>& t, Queued& e) {
    using K = Queued::Kind;
    // t must hold at least two words, which parse checks before the call.
    const std::string& verb = t[1];
    if (verb == "axis") {
        if (t.size() != 4) return "usage: FRAME axis NAME VALUE";
        if (!Input::isAxisName(t[2])) return "unknown axis '" + t[2] + "' (Horizontal, Vertical)";
        if (!parseFloat(t[3], e.value) || e.value < -1 || e.value > 1)
            return "axis value must be a number from -1 to 1, got '" + t[3] + "'";
        e.kind = K::HoldAxis;
        e.name = t[2];
    } else if (verb == "button") {
        if (t.size() != 4 || !upDown(t[3], e.down)) return "usage: FRAME button NAME down|up";
        if (!Input::isButtonName(t[2])) return "unknown button '" + t[2] + "' (Jump, Cancel)";
        e.kind = K::HoldButton;
        e.name = t[2];
    } else if (verb == "key") {
        if (t.size() < 4 || !upDown(t.back(), e.down)) return "usage: FRAME key NAME down|up";
        // Key names can contain spaces, so the last word is the state and all between it and the
        // verb is the name: "12 key Left Shift down" joins words 2 and 3 into "Left Shift".
        std::string key = joined(t, 2, t.size() - 1);
        e.code = SDL_GetKeyFromName(key.c_str());
        if (e.code == SDLK_UNKNOWN) return "unknown key name '" + key + "'";
        e.kind = K::Key;
    } else if (verb == "pointer") {
        if (t.size() != 5 && t.size() != 6) return "usage: FRAME pointer down|move|up X Y [ID]";
        if (t[2] == "down")
            e.phase = PointerPhase::Down;
        else if (t[2] == "move")
            e.phase = PointerPhase::Move;
        else if (t[2] == "up")
            e.phase = PointerPhase::Up;
        else
            return "pointer phase must be down, move or up, got '" + t[2] + "'";
        if (!parseFloat(t[3], e.point.x) || !parseFloat(t[4], e.point.y))
            return "pointer needs X and Y numbers in canvas coordinates";
        // Stays 0 when no ID is given, which matches line leaving a 0 out. parseFrame's upper
        // limit keeps the cast to int in range.
        long id = 0;
        if (t.size() == 6 && !parseFrame(t[5], id)) return "pointer id must be a whole number, got '" + t[5] + "'";
        e.pointerId = static_cast<int>(id);
        e.kind = K::Pointer;
        // Tells applyPointer that the point is in canvas units already and must not be converted
        // from screen pixels.
        e.scriptPoint = true;
    } else if (verb == "click") {
        if (t.size() < 3) return "usage: FRAME click OBJECTNAME";
        e.kind = K::Click;
        e.name = joined(t, 2, t.size());
    } else if (verb == "focus") {
        if (t.size() != 3 || (t[2] != "lost" && t[2] != "gained")) return "usage: FRAME focus lost|gained";
        e.kind = K::Focus;
        e.down = t[2] == "gained";
    } else if (verb == "pad") {
        if (t.size() != 3 || t[2] != "unplugged") return "usage: FRAME pad unplugged";
        e.kind = K::PadUnplugged;
    } else if (verb == "quit") {
        if (t.size() != 2) return "quit takes no arguments";
        e.kind = K::Quit;
    } else if (verb == "scene") {
        if (t.size() != 3) return "usage: FRAME scene NAME";
        e.kind = K::Scene;
        e.name = t[2];
    } else {
        return "unknown verb '" + verb + "' (axis, button, key, pointer, click, focus, pad, quit, scene)";
    }
    return "";
}

}  // namespace

// On false, events still holds the lines read before the bad one, unsorted. Text with no events is
// valid and gives an empty list.
bool parse(const std::string& text, const std::string& name, std::vector<Queued>& events) {
    events.clear();
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        Log::error(name + ":" + std::to_string(lineNo) + ": " + what);
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        const std::vector<std::string> t = wordsOf(line);
        if (t.empty()) continue;
        Queued e;
        if (!parseFrame(t[0], e.frame)) {
            if (allDigits(t[0]))
                return fail("frame number " + t[0] + " is beyond the last frame a script can name (2147483647)");
            return fail("a line starts with a frame number, got '" + t[0] + "'");
        }
        if (t.size() < 2) return fail("missing verb after the frame number");
        if (std::string error = parseVerb(t, e); !error.empty()) return fail(error);
        events.push_back(std::move(e));
    }
    // Lines may stand out of frame order in the text. A down and an up on one frame must keep
    // their order, or the release would come before its press.
    std::stable_sort(events.begin(), events.end(), [](const Queued& a, const Queued& b) { return a.frame < b.frame; });
    return true;
}

std::string line(const Queued& e) {
    using K = Queued::Kind;
    const char* upDownWord = e.down ? " down" : " up";
    switch (e.kind) {
        case K::Key: return std::string("key ") + SDL_GetKeyName(e.code) + upDownWord;
        case K::HoldAxis: return "axis " + e.name + ' ' + formatNumber(e.value);
        case K::HoldButton: return "button " + e.name + upDownWord;
        case K::Pointer: {
            // Indexed by the phase's value, so the order must follow PointerPhase's enumerators.
            static const char* verbs[] = {"down", "move", "up"};
            std::string s = std::string("pointer ") + verbs[static_cast<int>(e.phase)] + ' ' + formatNumber(e.point.x) +
                            ' ' + formatNumber(e.point.y);
            if (e.pointerId != 0) s += ' ' + std::to_string(e.pointerId);
            return s;
        }
        case K::Click: return "click " + e.name;
        case K::Focus: return e.down ? "focus gained" : "focus lost";
        // Both read back as PadUnplugged, which names no pad: replaying it gives the notice
        // without closing a pad.
        case K::PadRemoved:
        case K::PadUnplugged: return "pad unplugged";
        case K::Quit: return "quit";
        case K::Scene: return "scene " + e.name;
        case K::PadButton:
        case K::PadStick: break;
    }
    return "";
}

std::string formatNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    // The two printed decimals shield the zeros of the whole part: "960.00" is cut to "960." and
    // then to "960".
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.004 prints as "-0.00" and is cut to "-0".
    if (s == "-0") s = "0";
    return s;
}

}  // namespace engine::inputscript

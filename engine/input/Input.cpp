#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Notice.h"
#include "engine/ui/UISystem.h"
#include "engine/util/RegularFile.h"

namespace engine {
namespace {

constexpr float kAxisSensitivity = 3.0f;  // units per second towards the pressed direction
constexpr float kAxisGravity = 3.0f;      // units per second back to rest
constexpr float kStickDeadZone = 0.2f;

// The actions a player may bind to keys of their own; the pad's d-pad and stick always move.
enum Action { kMoveLeft, kMoveRight, kMoveDown, kMoveUp, kJump, kPause, kActionCount };
const char* const kActionNames[kActionCount] = {"Left", "Right", "Down", "Up", "Jump", "Pause"};

struct AxisDef {
    const char* name;
    Action negative, positive;
    SDL_GameControllerAxis stick;
    float stickSign;  // SDL's stick y grows downwards, the game's "Vertical" upwards
};
const AxisDef kAxes[] = {
    {"Horizontal", kMoveLeft, kMoveRight, SDL_CONTROLLER_AXIS_LEFTX, 1.0f},
    {"Vertical", kMoveDown, kMoveUp, SDL_CONTROLLER_AXIS_LEFTY, -1.0f},
};
constexpr int kAxisCount = 2;

struct ButtonDef {
    const char* name;
    int action;  // the bindable action whose keys and pad button it reads, or -1 for fixed ones
    std::vector<SDL_Keycode> keys;
    SDL_GameControllerButton pad;
};
const ButtonDef kButtons[] = {
    {"Jump", kJump, {}, SDL_CONTROLLER_BUTTON_INVALID},
    {"Cancel", kPause, {}, SDL_CONTROLLER_BUTTON_INVALID},
    // Menus: Submit presses the chosen button, Back leaves (pad B, the phone's back key).
    {"Submit", -1, {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}, SDL_CONTROLLER_BUTTON_A},
    {"Back", -1, {SDLK_AC_BACK}, SDL_CONTROLLER_BUTTON_B},
};
constexpr int kButtonCount = 4;

/// What a fresh game binds: arrows and WASD, Space / Z / K to jump, Escape to pause; pad A, Start.
struct Bindings {
    std::vector<SDL_Keycode> keys[kActionCount] = {
        {SDLK_LEFT, SDLK_a}, {SDLK_RIGHT, SDLK_d}, {SDLK_DOWN, SDLK_s}, {SDLK_UP, SDLK_w},
        {SDLK_SPACE, SDLK_z, SDLK_k}, {SDLK_ESCAPE}};
    // One pad button each (the stick always moves too).
    int pad[kActionCount] = {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                             SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_UP,
                             SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_START};
};

int actionIndex(const std::string& name) {
    for (int i = 0; i < kActionCount; ++i)
        if (name == kActionNames[i]) return i;
    return -1;
}

int axisIndex(const std::string& name) {
    for (int i = 0; i < kAxisCount; ++i)
        if (name == kAxes[i].name) return i;
    return -1;
}
int buttonIndex(const std::string& name) {
    for (int i = 0; i < kButtonCount; ++i)
        if (name == kButtons[i].name) return i;
    return -1;
}

float moveTowards(float from, float to, float step) {
    if (std::fabs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

std::string& mappingFile() {
    static std::string path;
    return path;
}

std::function<void(bool)>& focusHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

/// Numbers in scripts: at most two decimals, no trailing zeros ("960", "12.5").
std::string formatNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

bool parseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(out);
}

bool parseFrame(const std::string& text, long& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    out = std::strtol(text.c_str(), nullptr, 10);
    return errno != ERANGE;  // never clamped to the largest long
}

/// Whether text is digits only, however many: a frame number, though maybe beyond a long.
bool allDigits(const std::string& text) { return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos; }

}  // namespace

/// One input happening, live or scripted, waiting for the frame that applies it.
struct Queued {
    enum class Kind { Key, PadButton, PadStick, PadRemoved, PadUnplugged, Focus, HoldAxis, HoldButton, Pointer, Click, Quit, Scene };
    Kind kind = Kind::Key;
    long frame = 0;        // scripted events only
    int code = 0;          // key code, pad button or pad stick axis
    int pad = -1;          // pad instance id
    bool down = false;
    float value = 0;
    std::string name;      // axis, button or object name
    PointerPhase phase = PointerPhase::Down;
    Vec2 point;
    bool scriptPoint = false;  // point in reference-canvas coordinates, else screen pixels
    int pointerId = 0;
};

struct PadState {
    SDL_GameController* controller = nullptr;
    std::set<int> buttons;
    float stick[kAxisCount] = {0, 0};
};

struct Input::State {
    std::vector<Queued> script;  // sorted by frame
    size_t scriptNext = 0;
    std::vector<Queued> pending;  // live events since the last frame
    std::set<SDL_Keycode> keys;
    std::map<int, PadState> pads;  // by joystick instance id
    bool padsOpened = false;
    float holdAxis[kAxisCount] = {0, 0};
    bool holdButton[kButtonCount] = {};
    float axisValue[kAxisCount] = {0, 0};
    float axisRaw[kAxisCount] = {0, 0};
    bool held[kButtonCount] = {};
    bool wentDown[kButtonCount] = {};
    bool wentUp[kButtonCount] = {};
    // What the pads contributed last, so that a recording writes them as axis and button holds.
    float recordedPadAxis[kAxisCount] = {0, 0};
    bool recordedPadButton[kButtonCount] = {};
    std::vector<Touch> touches;
    std::map<SDL_FingerID, int> fingerIds;
    bool mouseDown = false;
    InputDevice lastDevice = InputDevice::None;
    bool quit = false;
    std::string sceneRequest;
    bool blocked = false;
    std::ofstream record;
    std::string recordPath;
    long frame = 0;
    Bindings bindings;
    bool capturing = false;       // the next key or pad button pressed is caught for remapping
    std::string captured;
    std::set<SDL_Keycode> swallowed;  // caught keys: their release must not act either
    bool padUnplugged = false;    // during this frame
    // A recorded run playing back (the menu's demo): its own events, by the simulation's frame.
    std::vector<Queued> replay;
    size_t replayNext = 0;
    bool replaying = false;
    bool replayInterrupted = false;
    bool applyingReplay = false;
    long lastActivity = 0;  // the frame of the player's last press, move or click

    void clearPlayerState() {
        keys.clear();
        swallowed.clear();
        for (auto& [id, pad] : pads) {
            pad.buttons.clear();
            pad.stick[0] = pad.stick[1] = 0;
        }
        for (int a = 0; a < kAxisCount; ++a) holdAxis[a] = axisValue[a] = axisRaw[a] = recordedPadAxis[a] = 0;
        for (int b = 0; b < kButtonCount; ++b) holdButton[b] = held[b] = wentDown[b] = wentUp[b] = recordedPadButton[b] = false;
        capturing = false;
        captured.clear();
        touches.clear();
        fingerIds.clear();
        mouseDown = false;
        lastDevice = InputDevice::None;
        EventSystem::reset();
    }

    /// A press, a stick or axis moved off rest, a pointer down or a click: the player is there.
    static bool isActivity(const Queued& e) {
        using K = Queued::Kind;
        switch (e.kind) {
            case K::Key: case K::PadButton: case K::HoldButton: return e.down;
            case K::PadStick: case K::HoldAxis: return std::fabs(e.value) >= 0.5f;
            case K::Pointer: return e.phase == PointerPhase::Down;
            case K::Click: return true;
            default: return false;
        }
    }

    /// Whether a recording takes lines now; the bot's every-frame holds then cost no formatting.
    bool recording() const { return record.is_open() && !applyingReplay; }
    void writeRecord(const std::string& line) {
        if (recording()) record << frame << ' ' << line << '\n';
    }

    const std::vector<SDL_Keycode>& keysOf(int b) const {
        return kButtons[b].action >= 0 ? bindings.keys[kButtons[b].action] : kButtons[b].keys;
    }
    int padOf(int b) const { return kButtons[b].action >= 0 ? bindings.pad[kButtons[b].action] : kButtons[b].pad; }
    bool anyKeyHeld(const std::vector<SDL_Keycode>& list) const {
        for (SDL_Keycode k : list)
            if (keys.count(k)) return true;
        return false;
    }

    bool buttonHeldNow(int b) const { return holdButton[b] || anyKeyHeld(keysOf(b)) || padButton(b); }

    float padAxis(int a) const {
        float best = 0;
        for (auto& [id, pad] : pads) {
            // The d-pad by default; whatever buttons the player bound to the two directions.
            float dpad = static_cast<float>(pad.buttons.count(bindings.pad[kAxes[a].positive])) -
                         static_cast<float>(pad.buttons.count(bindings.pad[kAxes[a].negative]));
            for (float v : {dpad, pad.stick[a]})
                if (std::fabs(v) > std::fabs(best)) best = v;
        }
        return best;
    }

    bool padButton(int b) const {
        for (auto& [id, pad] : pads)
            if (pad.buttons.count(padOf(b))) return true;
        return false;
    }

    float axisTarget(int a) const {
        bool neg = anyKeyHeld(bindings.keys[kAxes[a].negative]);
        bool pos = anyKeyHeld(bindings.keys[kAxes[a].positive]);
        float best = static_cast<float>(pos) - static_cast<float>(neg);
        for (float v : {padAxis(a), holdAxis[a]})
            if (std::fabs(v) > std::fabs(best)) best = v;
        return std::clamp(best, -1.0f, 1.0f);
    }

    /// Button edges: a transition seen by any event of the frame counts, so a press and a release
    /// within one frame report both.
    void refreshButtons() {
        for (int b = 0; b < kButtonCount; ++b) {
            bool now = buttonHeldNow(b);
            if (now && !held[b]) wentDown[b] = true;
            if (!now && held[b]) wentUp[b] = true;
            held[b] = now;
        }
    }

    void recordPads() {
        for (int a = 0; a < kAxisCount; ++a) {
            float v = padAxis(a);
            if (v != recordedPadAxis[a]) {
                recordedPadAxis[a] = v;
                writeRecord(std::string("axis ") + kAxes[a].name + ' ' + formatNumber(v));
            }
        }
        for (int b = 0; b < kButtonCount; ++b) {
            bool v = padButton(b);
            if (v != recordedPadButton[b]) {
                recordedPadButton[b] = v;
                writeRecord(std::string("button ") + kButtons[b].name + (v ? " down" : " up"));
            }
        }
    }

    void applyPointer(const Queued& e) {
        // A live point is rounded the way the recording writes it, so that a recorded game replays
        // the very same point.
        Vec2 canvas = e.point;
        if (!e.scriptPoint) {
            Vec2 exact = Input::screenToScriptPoint(e.point);
            canvas = {std::strtof(formatNumber(exact.x).c_str(), nullptr),
                      std::strtof(formatNumber(exact.y).c_str(), nullptr)};
        }
        Vec2 screen = Input::scriptToScreenPoint(canvas);
        static const char* verbs[] = {"down", "move", "up"};
        std::string line = std::string("pointer ") + verbs[static_cast<int>(e.phase)] + ' ' + formatNumber(canvas.x) +
                           ' ' + formatNumber(canvas.y);
        if (e.pointerId != 0) line += ' ' + std::to_string(e.pointerId);
        writeRecord(line);
        lastDevice = InputDevice::Pointer;
        auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == e.pointerId; });
        switch (e.phase) {
            case PointerPhase::Down:
                if (it == touches.end()) touches.push_back({e.pointerId, screen});
                else it->position = screen;
                EventSystem::pointerDown(e.pointerId, screen);
                break;
            case PointerPhase::Move:
                if (it == touches.end()) return;  // hovering: nothing takes it
                it->position = screen;
                EventSystem::pointerMove(e.pointerId, screen);
                break;
            case PointerPhase::Up:
                if (it != touches.end()) touches.erase(it);
                EventSystem::pointerUp(e.pointerId, screen);
                break;
        }
    }

    void apply(const Queued& e) {
        using K = Queued::Kind;
        if (isActivity(e) && !applyingReplay) lastActivity = frame;
        // A scene asked for ends a replay too, and goes ahead.
        if (replaying && !applyingReplay && e.kind == K::Scene) replayInterrupted = true;
        if (replaying && !applyingReplay && e.kind != K::Quit && e.kind != K::PadRemoved && e.kind != K::Scene) {
            // The player's own input during a replay only ends it (the recording keeps the press).
            if (isActivity(e) || e.kind == K::Focus) {
                replayInterrupted = true;
                if (e.kind == K::Key) writeRecord(std::string("key ") + SDL_GetKeyName(e.code) + " down");
                else if (e.kind == K::Click) writeRecord("click " + e.name);
                else if (e.kind == K::Focus) writeRecord(e.down ? "focus gained" : "focus lost");
                else {
                    // A pad, a touch or a held button: written as a tap that ends the replay the same way.
                    writeRecord("button Submit down");
                    writeRecord("button Submit up");
                }
            }
            if (e.kind == K::Key && !e.down) keys.erase(e.code);
            if (e.kind == K::Focus && focusHandler()) focusHandler()(e.down);  // still muted while away
            return;
        }
        switch (e.kind) {
            case K::Key:
                if (recording()) writeRecord(std::string("key ") + SDL_GetKeyName(e.code) + (e.down ? " down" : " up"));
                lastDevice = InputDevice::KeyboardOrPad;
                if (capturing && e.down && !blocked) {
                    // A key pressed to be bound does nothing else, not even when let go.
                    capturing = false;
                    captured = std::string("key:") + SDL_GetKeyName(e.code);
                    swallowed.insert(e.code);
                    break;
                }
                if (!e.down && swallowed.erase(e.code)) break;
                if (e.down) keys.insert(e.code);
                else keys.erase(e.code);
                break;
            case K::PadButton: {
                auto it = pads.find(e.pad);
                if (it == pads.end()) break;
                if (capturing && e.down && !blocked) {
                    capturing = false;
                    const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.code));
                    captured = std::string("pad:") + (name ? name : "");
                    lastDevice = InputDevice::KeyboardOrPad;
                    break;
                }
                if (e.down) it->second.buttons.insert(e.code);
                else it->second.buttons.erase(e.code);
                lastDevice = InputDevice::KeyboardOrPad;
                recordPads();
                break;
            }
            case K::PadStick: {
                auto it = pads.find(e.pad);
                if (it == pads.end()) break;
                for (int a = 0; a < kAxisCount; ++a)
                    if (kAxes[a].stick == e.code) it->second.stick[a] = e.value * kAxes[a].stickSign;
                if (e.value != 0) lastDevice = InputDevice::KeyboardOrPad;
                recordPads();
                break;
            }
            case K::PadRemoved: {
                auto it = pads.find(e.pad);
                if (it == pads.end()) break;
                if (it->second.controller) SDL_GameControllerClose(it->second.controller);
                pads.erase(it);
                recordPads();
                writeRecord("pad unplugged");
                padUnplugged = true;
                Notice::show("Game pad unplugged");
                break;
            }
            case K::PadUnplugged:
                writeRecord("pad unplugged");
                padUnplugged = true;
                Notice::show("Game pad unplugged");
                break;
            case K::Focus:
                writeRecord(e.down ? "focus gained" : "focus lost");
                if (focusHandler()) focusHandler()(e.down);
                break;
            case K::HoldAxis: {
                int a = axisIndex(e.name);
                holdAxis[a] = e.value;
                if (recording()) writeRecord("axis " + e.name + ' ' + formatNumber(e.value));
                if (e.value != 0) lastDevice = InputDevice::KeyboardOrPad;
                break;
            }
            case K::HoldButton:
                holdButton[buttonIndex(e.name)] = e.down;
                if (recording()) writeRecord("button " + e.name + (e.down ? " down" : " up"));
                lastDevice = InputDevice::KeyboardOrPad;
                break;
            case K::Pointer:
                // A press during a scene change would land on a screen that is about to go.
                if (blocked && e.phase == PointerPhase::Down) break;
                applyPointer(e);
                break;
            case K::Click:
                if (blocked) {
                    Log::debug("input: click " + e.name + " ignored while a scene loads");
                    break;
                }
                writeRecord("click " + e.name);
                lastDevice = InputDevice::Pointer;
                if (!EventSystem::click(e.name)) Log::error("input: click " + e.name + ": no button with that object name");
                break;
            case K::Quit:
                writeRecord("quit");
                quit = true;
                break;
            case K::Scene:
                writeRecord("scene " + e.name);
                sceneRequest = e.name;
                break;
        }
        refreshButtons();
    }

    void openPads() {
        padsOpened = true;
        // Headless runs replay scripts: a pad lying on the desk must not join in.
        if (Renderer::instance().headless() || !SDL_WasInit(SDL_INIT_VIDEO)) return;
        // SDL reads its own database and SDL_GAMECONTROLLERCONFIG as it starts.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::warning(std::string("input: no game pads: ") + SDL_GetError());
            return;
        }
        // The community's mapping file, when the player keeps one in the game's data folder.
        if (!mappingFile().empty()) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(mappingFile(), ec)) {
                int added = SDL_GameControllerAddMappingsFromFile(mappingFile().c_str());
                if (added < 0) Log::warning("input: " + mappingFile() + ": " + SDL_GetError());
                else Log::info("input: " + std::to_string(added) + " pad mappings from " + mappingFile());
            }
        }
        // Pads already plugged in arrive as device-added events.
    }

    void addPad(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) return;
        SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
        if (!c) return;
        int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (pads.count(id)) {
            SDL_GameControllerClose(c);
            return;
        }
        pads[id].controller = c;
        const char* name = SDL_GameControllerName(c);
        Log::info(std::string("input: game pad ") + (name ? name : "?"));
        Notice::show(std::string("Game pad connected") + (name ? std::string(": ") + name : ""));
    }

    int fingerPointerId(SDL_FingerID finger, bool create) {
        auto it = fingerIds.find(finger);
        if (it != fingerIds.end()) return it->second;
        if (!create) return -1;
        int id = 1;  // 0 is the mouse
        for (bool taken = true; taken; ) {
            taken = false;
            for (auto& [f, used] : fingerIds)
                if (used == id) { taken = true; ++id; break; }
        }
        fingerIds[finger] = id;
        return id;
    }
};

Input& Input::instance() {
    static Input input;
    return input;
}

Input::Input() : s_(std::make_unique<State>()) {}
// Open pads are left to SDL_Quit: at process exit SDL may already have closed them.
Input::~Input() = default;

bool Input::loadScript(const std::string& path) {
    std::string why;
    const std::optional<std::string> text = readRegularFile(path, &why);
    if (!text) {
        Log::error(path + ": cannot open the input script (it " + why + ")");
        return false;
    }
    return loadScriptText(*text, path);
}

namespace {
bool isPlayerInput(Queued::Kind kind) {
    using K = Queued::Kind;
    return kind == K::Key || kind == K::HoldAxis || kind == K::HoldButton || kind == K::Pointer;
}

/// The script format's lines as events sorted by frame; false after logging the first bad line.
bool parseScript(const std::string& text, const std::string& name, std::vector<Queued>& events) {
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
        std::vector<std::string> t;
        std::istringstream words(line);
        for (std::string w; words >> w;) {
            if (w[0] == '#') break;
            t.push_back(w);
        }
        if (t.empty()) continue;
        Queued e;
        if (!parseFrame(t[0], e.frame)) {
            if (allDigits(t[0]))
                return fail("frame number " + t[0] + " is beyond the last frame a run can reach (" +
                            std::to_string(std::numeric_limits<long>::max()) + ")");
            return fail("a line starts with a frame number, got '" + t[0] + "'");
        }
        if (t.size() < 2) return fail("missing verb after the frame number");
        const std::string& verb = t[1];
        auto joined = [&](size_t from, size_t to) {
            std::string s;
            for (size_t i = from; i < to; ++i) s += (i > from ? " " : "") + t[i];
            return s;
        };
        auto upDown = [&](const std::string& w, bool& out) {
            if (w == "down") { out = true; return true; }
            if (w == "up") { out = false; return true; }
            return false;
        };
        using K = Queued::Kind;
        if (verb == "axis") {
            if (t.size() != 4) return fail("usage: FRAME axis NAME VALUE");
            if (!Input::isAxisName(t[2])) return fail("unknown axis '" + t[2] + "' (Horizontal, Vertical)");
            if (!parseFloat(t[3], e.value) || e.value < -1 || e.value > 1)
                return fail("axis value must be a number from -1 to 1, got '" + t[3] + "'");
            e.kind = K::HoldAxis;
            e.name = t[2];
        } else if (verb == "button") {
            if (t.size() != 4 || !upDown(t[3], e.down)) return fail("usage: FRAME button NAME down|up");
            if (!Input::isButtonName(t[2])) return fail("unknown button '" + t[2] + "' (Jump, Cancel)");
            e.kind = K::HoldButton;
            e.name = t[2];
        } else if (verb == "key") {
            if (t.size() < 4 || !upDown(t.back(), e.down)) return fail("usage: FRAME key NAME down|up");
            std::string key = joined(2, t.size() - 1);
            e.code = SDL_GetKeyFromName(key.c_str());
            if (e.code == SDLK_UNKNOWN) return fail("unknown key name '" + key + "'");
            e.kind = K::Key;
        } else if (verb == "pointer") {
            if (t.size() != 5 && t.size() != 6) return fail("usage: FRAME pointer down|move|up X Y [ID]");
            if (t[2] == "down") e.phase = PointerPhase::Down;
            else if (t[2] == "move") e.phase = PointerPhase::Move;
            else if (t[2] == "up") e.phase = PointerPhase::Up;
            else return fail("pointer phase must be down, move or up, got '" + t[2] + "'");
            if (!parseFloat(t[3], e.point.x) || !parseFloat(t[4], e.point.y))
                return fail("pointer needs X and Y numbers in canvas coordinates");
            long id = 0;
            if (t.size() == 6 && !parseFrame(t[5], id)) return fail("pointer id must be a whole number, got '" + t[5] + "'");
            e.pointerId = static_cast<int>(id);
            e.kind = K::Pointer;
            e.scriptPoint = true;
        } else if (verb == "click") {
            if (t.size() < 3) return fail("usage: FRAME click OBJECTNAME");
            e.kind = K::Click;
            e.name = joined(2, t.size());
        } else if (verb == "focus") {
            if (t.size() != 3 || (t[2] != "lost" && t[2] != "gained")) return fail("usage: FRAME focus lost|gained");
            e.kind = K::Focus;
            e.down = t[2] == "gained";
        } else if (verb == "pad") {
            if (t.size() != 3 || t[2] != "unplugged") return fail("usage: FRAME pad unplugged");
            e.kind = K::PadUnplugged;
        } else if (verb == "quit") {
            if (t.size() != 2) return fail("quit takes no arguments");
            e.kind = K::Quit;
        } else if (verb == "scene") {
            if (t.size() != 3) return fail("usage: FRAME scene NAME");
            e.kind = K::Scene;
            e.name = t[2];
        } else {
            return fail("unknown verb '" + verb + "' (axis, button, key, pointer, click, focus, pad, quit, scene)");
        }
        events.push_back(std::move(e));
    }
    std::stable_sort(events.begin(), events.end(), [](const Queued& a, const Queued& b) { return a.frame < b.frame; });
    return true;
}
}  // namespace

bool Input::loadScriptText(const std::string& text, const std::string& name) {
    std::vector<Queued> events;
    if (!parseScript(text, name, events)) return false;
    s_->script = std::move(events);
    s_->scriptNext = 0;
    return true;
}

bool Input::startReplay(const std::string& text, const std::string& name) {
    std::vector<Queued> events;
    if (!parseScript(text, name, events)) return false;
    // A demo plays what a player could do (axes, buttons, keys, pointer), never the script's own
    // verbs: a `quit` or `scene` in a recording must not end the game or leave the demo.
    std::erase_if(events, [](const Queued& e) { return !isPlayerInput(e.kind); });
    s_->clearPlayerState();
    s_->replay = std::move(events);
    s_->replayNext = 0;
    s_->replaying = true;
    s_->replayInterrupted = false;
    return true;
}

void Input::stopReplay() {
    if (!s_->replaying) return;
    s_->replaying = false;
    s_->replay.clear();
    s_->replayNext = 0;
    s_->clearPlayerState();  // nothing the recording held stays held
}

bool Input::replaying() const { return s_->replaying; }
bool Input::replayInterrupted() const { return s_->replayInterrupted; }
bool Input::replayFinished() const { return s_->replaying && s_->replayNext >= s_->replay.size(); }
long Input::lastActivityFrame() const { return s_->lastActivity; }

bool Input::startRecording(const std::string& path) {
    s_->record.close();
    s_->record.clear();
    s_->record.open(path, std::ios::trunc);
    s_->recordPath = path;
    if (!s_->record) {
        Log::error(path + ": cannot write the input recording");
        s_->record.close();
        return false;
    }
    s_->record << "# Gritmarch input recording: FRAME VERB ARGS\n";
    return true;
}

bool Input::finishRecording() {
    if (!s_->record.is_open()) return true;
    s_->record.flush();
    const bool written = static_cast<bool>(s_->record);
    if (!written) Log::error(s_->recordPath + ": writing the input recording failed");
    s_->record.close();
    return written;
}

void Input::handleEvent(const SDL_Event& ev) {
    State& s = *s_;
    if (!s.padsOpened) s.openPads();
    Queued e;
    using K = Queued::Kind;
    // Window units to frame pixels: the frame sits between the letterbox bars.
    auto screenOfWindow = [](Uint32 /*windowId*/, float x, float y) { return Renderer::instance().windowToFrame(x, y); };
    switch (ev.type) {
        case SDL_QUIT:
            e.kind = K::Quit;
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event != SDL_WINDOWEVENT_FOCUS_LOST && ev.window.event != SDL_WINDOWEVENT_FOCUS_GAINED) return;
            e.kind = K::Focus;
            e.down = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (ev.key.repeat) return;
            e.kind = K::Key;
            e.code = ev.key.keysym.sym;
            e.down = ev.type == SDL_KEYDOWN;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            s.addPad(ev.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            e.kind = K::PadRemoved;
            e.pad = ev.cdevice.which;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            e.kind = K::PadButton;
            e.pad = ev.cbutton.which;
            e.code = ev.cbutton.button;
            e.down = ev.type == SDL_CONTROLLERBUTTONDOWN;
            break;
        case SDL_CONTROLLERAXISMOTION: {
            if (ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
            float v = std::clamp(ev.caxis.value / 32767.0f, -1.0f, 1.0f);
            float m = std::fabs(v) < kStickDeadZone ? 0 : (std::fabs(v) - kStickDeadZone) / (1 - kStickDeadZone);
            // Rounded like a recording writes it, so that a recorded stick replays exactly.
            e.value = std::round(sign(v) * m * 100) / 100;
            e.kind = K::PadStick;
            e.pad = ev.caxis.which;
            e.code = ev.caxis.axis;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return;
            e.kind = K::Pointer;
            e.phase = ev.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
            e.point = screenOfWindow(ev.button.windowID, float(ev.button.x), float(ev.button.y));
            s.mouseDown = ev.type == SDL_MOUSEBUTTONDOWN;
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !s.mouseDown) return;
            e.kind = K::Pointer;
            e.phase = PointerPhase::Move;
            e.point = screenOfWindow(ev.motion.windowID, float(ev.motion.x), float(ev.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            int id = s.fingerPointerId(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            if (id < 0) return;
            if (ev.type == SDL_FINGERUP) s.fingerIds.erase(ev.tfinger.fingerId);
            int ww = 0, wh = 0;
            if (SDL_Window* w = Renderer::instance().window()) SDL_GetWindowSize(w, &ww, &wh);
            e.kind = K::Pointer;
            e.phase = ev.type == SDL_FINGERDOWN ? PointerPhase::Down
                    : ev.type == SDL_FINGERUP   ? PointerPhase::Up
                                                : PointerPhase::Move;
            if (ww > 0 && wh > 0) {
                e.point = Renderer::instance().windowToFrame(ev.tfinger.x * ww, ev.tfinger.y * wh);
            } else {
                Vec2 size = UISystem::screenSize();
                e.point = {ev.tfinger.x * size.x, ev.tfinger.y * size.y};
            }
            e.pointerId = id;
            break;
        }
        default:
            return;
    }
    s.pending.push_back(std::move(e));
}

void Input::beginFrame(long frame, long replayFrame) {
    State& s = *s_;
    if (!s.padsOpened) s.openPads();
    s.frame = frame;
    s.padUnplugged = false;
    for (int b = 0; b < kButtonCount; ++b) s.wentDown[b] = s.wentUp[b] = false;
    // Live events first (they happened before this frame began), then the script's lines of this frame.
    std::vector<Queued> live = std::move(s.pending);
    s.pending.clear();
    for (const Queued& e : live) s.apply(e);
    while (s.scriptNext < s.script.size() && s.script[s.scriptNext].frame <= frame) s.apply(s.script[s.scriptNext++]);
    if (s.replaying && !s.replayInterrupted) {
        s.applyingReplay = true;
        const long at = replayFrame < 0 ? frame : replayFrame;
        while (s.replayNext < s.replay.size() && s.replay[s.replayNext].frame <= at) s.apply(s.replay[s.replayNext++]);
        s.applyingReplay = false;
    }
    const float dt = Time::unscaledDeltaTime();
    for (int a = 0; a < kAxisCount; ++a) {
        float target = s.axisTarget(a);
        float& v = s.axisValue[a];
        if (target != 0) {
            if (sign(v) == -sign(target)) v = 0;  // reversing snaps through rest
            v = moveTowards(v, target, kAxisSensitivity * dt);
        } else {
            v = moveTowards(v, 0, kAxisGravity * dt);
        }
        s.axisRaw[a] = sign(target);
    }
}

bool Input::quitRequested() const { return s_->quit; }

std::string Input::takeSceneRequest() { return std::exchange(s_->sceneRequest, std::string()); }

void Input::reset() {
    finishRecording();
    auto pads = std::move(s_->pads);
    bool padsOpened = s_->padsOpened;
    s_ = std::make_unique<State>();
    // Pads stay plugged in across runs; only their pressed state is forgotten.
    for (auto& [id, pad] : pads) s_->pads[id].controller = pad.controller;
    s_->padsOpened = padsOpened;
    EventSystem::reset();
}

void Input::setBlocked(bool blocked) { s_->blocked = blocked; }

void Input::setFocusHandler(std::function<void(bool focused)> handler) { focusHandler() = std::move(handler); }
void Input::setPadMappingFile(const std::string& path) { mappingFile() = path; }
bool Input::padUnplugged() const { return s_->padUnplugged; }

const std::vector<std::string>& Input::bindableActions() {
    static const std::vector<std::string> names(kActionNames, kActionNames + kActionCount);
    return names;
}

std::vector<std::string> Input::keysFor(const std::string& action) const {
    std::vector<std::string> names;
    if (int a = actionIndex(action); a >= 0)
        for (SDL_Keycode k : s_->bindings.keys[a]) names.push_back(SDL_GetKeyName(k));
    return names;
}

bool Input::bindKey(const std::string& action, const std::string& keyName) {
    const int a = actionIndex(action);
    const SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
    if (a < 0 || key == SDLK_UNKNOWN) return false;
    auto& keys = s_->bindings.keys;
    const SDL_Keycode previous = keys[a].empty() ? SDLK_UNKNOWN : keys[a].front();
    // A key belongs to one action: the action that had it takes this one's old key instead.
    for (int other = 0; other < kActionCount; ++other) {
        if (other == a) continue;
        auto& list = keys[other];
        auto it = std::find(list.begin(), list.end(), key);
        if (it == list.end()) continue;
        list.erase(it);
        if (list.empty() && previous != SDLK_UNKNOWN) list.push_back(previous);
    }
    keys[a] = {key};
    return true;
}

bool Input::setKeys(const std::string& action, const std::vector<std::string>& keyNames) {
    const int a = actionIndex(action);
    if (a < 0) return false;
    std::vector<SDL_Keycode> keys;
    for (const std::string& name : keyNames)
        if (SDL_Keycode k = SDL_GetKeyFromName(name.c_str()); k != SDLK_UNKNOWN) keys.push_back(k);
    if (keys.empty()) return false;  // a stored list of nothing known keeps the default
    s_->bindings.keys[a] = std::move(keys);
    return true;
}

std::string Input::padButtonFor(const std::string& action) const {
    const int a = actionIndex(action);
    if (a < 0 || s_->bindings.pad[a] == SDL_CONTROLLER_BUTTON_INVALID) return "";
    const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(s_->bindings.pad[a]));
    return name ? name : "";
}

bool Input::bindPadButton(const std::string& action, const std::string& buttonName) {
    const int a = actionIndex(action);
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(buttonName.c_str());
    if (a < 0 || s_->bindings.pad[a] == SDL_CONTROLLER_BUTTON_INVALID || button == SDL_CONTROLLER_BUTTON_INVALID)
        return false;
    auto& pad = s_->bindings.pad;
    for (int other = 0; other < kActionCount; ++other)
        if (other != a && pad[other] == button) pad[other] = pad[a];
    pad[a] = button;
    return true;
}

void Input::resetBindings() { s_->bindings = Bindings(); }

void Input::captureNext(bool on) {
    s_->capturing = on;
    s_->captured.clear();
}
bool Input::capturing() const { return s_->capturing; }
std::string Input::takeCaptured() { return std::exchange(s_->captured, std::string()); }
bool Input::blocked() const { return s_->blocked; }

float Input::getAxis(const std::string& name) const {
    int a = axisIndex(name);
    return a < 0 || s_->blocked ? 0.0f : s_->axisValue[a];
}
float Input::getAxisRaw(const std::string& name) const {
    int a = axisIndex(name);
    return a < 0 || s_->blocked ? 0.0f : s_->axisRaw[a];
}
bool Input::isAxisName(const std::string& name) { return axisIndex(name) >= 0; }

bool Input::getButton(const std::string& name) const {
    int b = buttonIndex(name);
    return b >= 0 && !s_->blocked && s_->held[b];
}
bool Input::getButtonDown(const std::string& name) const {
    int b = buttonIndex(name);
    return b >= 0 && !s_->blocked && s_->wentDown[b];
}
bool Input::getButtonUp(const std::string& name) const {
    int b = buttonIndex(name);
    return b >= 0 && !s_->blocked && s_->wentUp[b];
}
bool Input::isButtonName(const std::string& name) { return buttonIndex(name) >= 0; }

bool Input::getKey(const std::string& keyName) const {
    SDL_Keycode k = SDL_GetKeyFromName(keyName.c_str());
    return k != SDLK_UNKNOWN && !s_->blocked && s_->keys.count(k);
}

InputDevice Input::lastDevice() const { return s_->lastDevice; }
const std::vector<Touch>& Input::touches() const { return s_->touches; }
int Input::padCount() const { return static_cast<int>(s_->pads.size()); }

bool Input::queueKey(const std::string& keyName, bool down) {
    SDL_Keycode k = SDL_GetKeyFromName(keyName.c_str());
    if (k == SDLK_UNKNOWN) return false;
    Queued e;
    e.kind = Queued::Kind::Key;
    e.code = k;
    e.down = down;
    s_->pending.push_back(e);
    return true;
}

bool Input::queueButton(const std::string& name, bool down) {
    if (!isButtonName(name)) return false;
    Queued e;
    e.kind = Queued::Kind::HoldButton;
    e.name = name;
    e.down = down;
    s_->pending.push_back(e);
    return true;
}

bool Input::queueAxis(const std::string& name, float value) {
    if (!isAxisName(name)) return false;
    Queued e;
    e.kind = Queued::Kind::HoldAxis;
    e.name = name;
    e.value = std::clamp(value, -1.0f, 1.0f);
    s_->pending.push_back(e);
    return true;
}

void Input::queuePointer(PointerPhase phase, Vec2 canvasPoint, int pointerId) {
    Queued e;
    e.kind = Queued::Kind::Pointer;
    e.phase = phase;
    e.point = canvasPoint;
    e.scriptPoint = true;
    e.pointerId = pointerId;
    s_->pending.push_back(e);
}

void Input::queueClick(const std::string& objectName) {
    Queued e;
    e.kind = Queued::Kind::Click;
    e.name = objectName;
    s_->pending.push_back(e);
}

void Input::queueQuit() {
    Queued e;
    e.kind = Queued::Kind::Quit;
    s_->pending.push_back(e);
}

// Script points are canvas units from the top-left corner: the canvas's own scale.
Vec2 Input::screenToScriptPoint(Vec2 screen) { return screen / UISystem::canvasScale(); }

Vec2 Input::scriptToScreenPoint(Vec2 canvas) { return canvas * UISystem::canvasScale(); }

}  // namespace engine

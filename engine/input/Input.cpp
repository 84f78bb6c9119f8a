// The live devices (keyboard, pads, mouse and touch) as events, the frame's step that applies
// them with the script's and the replay's lines, and what the game reads of the result. The state
// and how an event changes it: InputState.h; the script format: InputScript.h; recording and
// replay: InputReplay.h; the bindings: InputBindings.cpp.
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Notice.h"
#include "engine/ui/UISystem.h"
#include "engine/util/RegularFile.h"

namespace engine {

using namespace inputbindings;

namespace {

// Stick deflection below this fraction of full travel reads as 0; handleEvent stretches the rest
// back over 0 to 1.
constexpr float kStickDeadZone = 0.2f;

// Kept outside Input's state, so the path can be set before the first Input exists and outlives
// reset(). The setter assigns through the returned reference.
std::string& mappingFile() {
    static std::string path;
    return path;
}

float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

}  // namespace

Input& Input::instance() {
    static Input input;
    return input;
}

Input::Input() : s_(std::make_unique<State>()) {}
// Open pads are left to SDL_Quit: at process exit SDL may already have closed them.
Input::~Input() = default;

// A file that cannot be read leaves the script already loaded in place and still running.
bool Input::loadScript(const std::string& path) {
    std::string why;
    const std::optional<std::string> text = readRegularFile(path, &why);
    if (!text) {
        Log::error(path + ": cannot open the input script (it " + why + ")");
        return false;
    }
    return loadScriptText(*text, path);
}

// Parsing fills a local list first, so a bad script changes nothing. A good one replaces the old
// script and starts at its first line; beginFrame then runs at once whatever lines are due at or
// before its frame.
bool Input::loadScriptText(const std::string& text, const std::string& name) {
    std::vector<Queued> events;
    if (!inputscript::parse(text, name, events)) return false;
    s_->script = std::move(events);
    s_->scriptNext = 0;
    return true;
}

long Input::lastActivityFrame() const { return s_->lastActivity; }

// Runs once, from the first event or frame, whichever comes first. The flag is set before the
// checks, so a headless run or a failed start is not tried again.
void Input::State::openPads() {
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
        // The error_code overload keeps a path that cannot be examined from throwing; it simply
        // counts as no file.
        std::error_code ec;
        if (std::filesystem::is_regular_file(mappingFile(), ec)) {
            int added = SDL_GameControllerAddMappingsFromFile(mappingFile().c_str());
            // SDL answers with the number of mappings added, or -1 on failure, so 0 is still a
            // success.
            if (added < 0)
                Log::warning("input: " + mappingFile() + ": " + SDL_GetError());
            else
                Log::info("input: " + std::to_string(added) + " pad mappings from " + mappingFile());
        }
    }
    // Pads already plugged in arrive as device-added events.
}

// A device-added event carries a device index, which shifts as pads come and go, while the later
// events of a pad carry its instance id. The map is therefore keyed by the instance id, known only
// once the pad is open.
void Input::State::addPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // SDL counts the opens of a controller, so a pad announced twice gives back the second open
    // here and keeps the first.
    if (pads.count(id)) {
        SDL_GameControllerClose(c);
        return;
    }
    pads[id].controller = c;
    const char* name = SDL_GameControllerName(c);
    Log::info(std::string("input: game pad ") + (name ? name : "?"));
    Notice::show(std::string("Game pad connected") + (name ? std::string(": ") + name : ""));
}

// Gives a finger the lowest free id from 1 up and keeps it until the finger lifts. With ids 1 and
// 2 in use a new finger gets 3; if finger 1 had lifted, it would get 1. Without `create`, an
// unknown finger answers -1.
int Input::State::fingerPointerId(SDL_FingerID finger, bool create) {
    auto it = fingerIds.find(finger);
    if (it != fingerIds.end()) return it->second;
    if (!create) return -1;
    int id = 1;  // 0 is the mouse
    for (bool taken = true; taken;) {
        taken = false;
        for (auto& [f, used] : fingerIds)
            if (used == id) {
                // The map is not ordered by id, so after each clash the scan starts over with the
                // next number.
                taken = true;
                ++id;
                break;
            }
    }
    fingerIds[finger] = id;
    return id;
}

namespace {

/// The mouse's left button and the fingers as pointer events in frame pixels; false for what is
/// no pointer of the game's (other buttons, a hovering mouse, touch echoed as mouse).
bool pointerEventOf(const SDL_Event& ev, Input::State& s, Queued& e) {
    e.kind = Queued::Kind::Pointer;
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return false;
            e.phase = ev.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
            // Window units to frame pixels: the frame sits between the letterbox bars.
            e.point = Renderer::instance().windowToFrame(float(ev.button.x), float(ev.button.y));
            // Remembered here and not when the event is applied, because the motion events that
            // follow in the same batch need it to tell a drag from hovering.
            s.mouseDown = ev.type == SDL_MOUSEBUTTONDOWN;
            return true;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !s.mouseDown) return false;
            e.phase = PointerPhase::Move;
            e.point = Renderer::instance().windowToFrame(float(ev.motion.x), float(ev.motion.y));
            return true;
        default: break;
    }
    // SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP
    if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
    // Only a finger going down may claim an id; a move or lift of a finger never seen going down
    // is dropped.
    int id = s.fingerPointerId(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
    if (id < 0) return false;
    // The id was read above, so the Up event still carries it while the number is already free for
    // the next finger.
    if (ev.type == SDL_FINGERUP) s.fingerIds.erase(ev.tfinger.fingerId);
    int ww = 0, wh = 0;
    if (SDL_Window* w = Renderer::instance().window()) SDL_GetWindowSize(w, &ww, &wh);
    e.phase = ev.type == SDL_FINGERDOWN ? PointerPhase::Down
              : ev.type == SDL_FINGERUP ? PointerPhase::Up
                                        : PointerPhase::Move;
    // SDL gives finger positions as fractions of the window: 0.5 across a window 1280 wide is 640
    // window units, which then convert like the mouse's. Without a window the fractions spread
    // over the screen size instead.
    if (ww > 0 && wh > 0) {
        e.point = Renderer::instance().windowToFrame(ev.tfinger.x * ww, ev.tfinger.y * wh);
    } else {
        Vec2 size = UISystem::screenSize();
        e.point = {ev.tfinger.x * size.x, ev.tfinger.y * size.y};
    }
    e.pointerId = id;
    return true;
}

}  // namespace

// Translates an SDL event into a Queued one and leaves its effect to beginFrame, which keeps the
// order of arrival. Newly added pads are the exception: they are opened right here.
void Input::handleEvent(const SDL_Event& ev) {
    State& s = *s_;
    if (!s.padsOpened) s.openPads();
    Queued e;
    using K = Queued::Kind;
    switch (ev.type) {
        case SDL_QUIT: e.kind = K::Quit; break;
        case SDL_WINDOWEVENT:
            if (ev.window.event != SDL_WINDOWEVENT_FOCUS_LOST && ev.window.event != SDL_WINDOWEVENT_FOCUS_GAINED)
                return;
            e.kind = K::Focus;
            e.down = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The system's auto-repeat is dropped, so a held key is one press and cannot give a
            // new edge.
            if (ev.key.repeat) return;
            e.kind = K::Key;
            e.code = ev.key.keysym.sym;
            e.down = ev.type == SDL_KEYDOWN;
            break;
        case SDL_CONTROLLERDEVICEADDED: s.addPad(ev.cdevice.which); return;
        case SDL_CONTROLLERDEVICEREMOVED:
            e.kind = K::PadRemoved;
            // Unlike the added event, this one carries the instance id, the key used in `pads`.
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
            // SDL's range is -32768 to 32767, so the lowest reading divides to just under -1 and
            // needs the clamp.
            float v = std::clamp(ev.caxis.value / 32767.0f, -1.0f, 1.0f);
            // Rescaled so that the value grows from 0 at the edge of the dead zone instead of
            // jumping to 0.2: a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and a full push still
            // gives 1.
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
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (!pointerEventOf(ev, s, e)) return;
            break;
        default: return;
    }
    s.pending.push_back(std::move(e));
}

// The order matters: last frame's edges are cleared first, then live events, script and replay are
// applied, and the axes are settled from the result.
void Input::beginFrame(long frame, long replayFrame) {
    State& s = *s_;
    if (!s.padsOpened) s.openPads();
    s.frame = frame;
    s.padUnplugged = false;
    // Edges last one frame; `held` is left alone, since a button stays down until something
    // releases it.
    for (int b = 0; b < kButtonCount; ++b) s.wentDown[b] = s.wentUp[b] = false;
    s.forgetThisFramesPresses();
    // Live events first (they happened before this frame began), then the script's lines of this frame.
    std::vector<Queued> live = std::move(s.pending);
    // A moved-from vector has no promised content, so it is emptied explicitly. Events queued
    // while the live ones are applied land here and wait for the next frame.
    s.pending.clear();
    for (const Queued& e : live) s.apply(e);
    while (s.scriptNext < s.script.size() && s.script[s.scriptNext].frame <= frame) s.apply(s.script[s.scriptNext++]);
    // Checked after the live events and the script, so a replay they interrupt plays no more
    // lines, not even this frame's.
    if (s.replay.active && !s.replay.interrupted) {
        s.replay.applying = true;
        // With frame 900 and replayFrame 40, the replay's lines up to 40 are due, however long the
        // game ran before the replay began.
        const long at = replayFrame < 0 ? frame : replayFrame;
        while (s.replay.next < s.replay.events.size() && s.replay.events[s.replay.next].frame <= at)
            s.apply(s.replay.events[s.replay.next++]);
        s.replay.applying = false;
    }
    s.settleAxes();
}

bool Input::quitRequested() const { return s_->quit; }

// Reading empties the request, so one `scene` line is answered once.
std::string Input::takeSceneRequest() { return std::exchange(s_->sceneRequest, std::string()); }

// The recording is closed first, because the recorder lives in the state that is replaced below.
// The bindings live there too, so they start over with it.
void Input::reset() {
    finishRecording();
    auto pads = std::move(s_->pads);
    bool padsOpened = s_->padsOpened;
    s_ = std::make_unique<State>();
    // Pads stay plugged in across runs; only their pressed state is forgotten.
    for (auto& [id, pad] : pads) s_->pads[id].controller = pad.controller;
    // Carried over so that openPads does not run a second time for pads that are already open.
    s_->padsOpened = padsOpened;
    EventSystem::reset();
}

void Input::setBlocked(bool blocked) { s_->blocked = blocked; }
bool Input::blocked() const { return s_->blocked; }

// The handler is held outside the state, so reset() does not remove it.
void Input::setFocusHandler(std::function<void(bool focused)> handler) { inputFocusHandler() = std::move(handler); }
// Takes effect only when set before the first event or frame, since openPads reads it once.
void Input::setPadMappingFile(const std::string& path) { mappingFile() = path; }
bool Input::padUnplugged() const { return s_->padUnplugged; }

float Input::getAxis(const std::string& name) const {
    int a = axisIndex(name);
    // The index is tested before it is used: an unknown name gives -1, which must not reach the
    // array.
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

// Looks at the key itself, whatever action it is bound to.
bool Input::getKey(const std::string& keyName) const {
    SDL_Keycode k = SDL_GetKeyFromName(keyName.c_str());
    return k != SDLK_UNKNOWN && !s_->blocked && s_->keys.count(k);
}

InputDevice Input::lastDevice() const { return s_->lastDevice; }
bool Input::lastKeysWereAPad() const { return s_->padLast; }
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

// The name is checked now, so the caller learns of a mistake at once and not when the event is
// applied.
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
    // Held to the range of a real stick, but with no dead zone: 0.1 stays 0.1 and 1.5 becomes 1.
    e.value = std::clamp(value, -1.0f, 1.0f);
    s_->pending.push_back(e);
    return true;
}

void Input::queuePointer(PointerPhase phase, Vec2 canvasPoint, int pointerId) {
    Queued e;
    e.kind = Queued::Kind::Pointer;
    e.phase = phase;
    e.point = canvasPoint;
    // Marks the point as canvas units; live pointers arrive in frame pixels.
    e.scriptPoint = true;
    e.pointerId = pointerId;
    s_->pending.push_back(e);
}

// The object's name is not checked here, so there is no result to return.
void Input::queueClick(const std::string& objectName) {
    Queued e;
    e.kind = Queued::Kind::Click;
    e.name = objectName;
    s_->pending.push_back(e);
}

// Goes through the queue like other input, so quitRequested() does not change before the next
// beginFrame.
void Input::queueQuit() {
    Queued e;
    e.kind = Queued::Kind::Quit;
    s_->pending.push_back(e);
}

// Script points are canvas units from the top-left corner: the canvas's own scale.
Vec2 Input::screenToScriptPoint(Vec2 screen) { return screen / UISystem::canvasScale(); }

// On a screen 720 high the scale is 2/3, so the canvas point (960, 540) lands on pixel (640, 360).
Vec2 Input::scriptToScreenPoint(Vec2 canvas) { return canvas * UISystem::canvasScale(); }

}  // namespace engine

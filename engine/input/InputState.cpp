// How one event changes what Input holds, and what the held keys, pads and holds make of the
// platform axes and buttons.
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Notice.h"

namespace engine {

using namespace inputbindings;

// Returns a reference, so the same call serves to set the handler and to run it. It starts out
// empty, which is why apply tests it before calling.
std::function<void(bool)>& inputFocusHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

// The pads stay in the map with their controllers open; only what they hold is emptied. Script,
// pending events, replay and bindings are left alone.
void Input::State::clearPlayerState() {
    keys.clear();
    swallowed.clear();
    for (auto& [id, pad] : pads) {
        pad.buttons.clear();
        pad.pressedThisFrame.clear();
        pad.stick[0] = pad.stick[1] = 0;
    }
    for (int a = 0; a < kAxisCount; ++a)
        holdAxis[a] = axisValue[a] = axisRaw[a] = holdAxisPressed[a] = recordedPadAxis[a] = 0;
    keysPressedThisFrame.clear();
    // held goes together with the edges: left true, it would make the next refreshButtons report a
    // release.
    for (int b = 0; b < kButtonCount; ++b)
        holdButton[b] = held[b] = wentDown[b] = wentUp[b] = recordedPadButton[b] = false;
    capturing = false;
    captured.clear();
    touches.clear();
    fingerIds.clear();
    mouseDown = false;
    lastDevice = InputDevice::None;
    padLast = false;
    EventSystem::reset();
}

// Releases and pointer moves do not count. The 0.5 threshold applies to both directions, so a
// stick resting at 0.1 is no activity while a push to -0.7 is.
bool Input::State::isActivity(const Queued& e) {
    using K = Queued::Kind;
    switch (e.kind) {
        case K::Key:
        case K::PadButton:
        case K::HoldButton: return e.down;
        case K::PadStick:
        case K::HoldAxis: return std::fabs(e.value) >= 0.5f;
        case K::Pointer: return e.phase == PointerPhase::Down;
        case K::Click: return true;
        default: return false;
    }
}

bool Input::State::anyKeyHeld(const std::vector<SDL_Keycode>& list) const {
    for (SDL_Keycode k : list)
        if (keys.count(k)) return true;
    return false;
}

// Any one source is enough, so letting go of a key while a pad button bound to the same action is
// down does not release the button.
bool Input::State::buttonHeldNow(int b) const {
    return holdButton[b] || anyKeyHeld(bindings.keysOf(b)) || padButton(b);
}

// The strongest push wins; pushes are not added up. A pad with its stick at -0.6 and another at
// 0.3 give -0.6. Both directions held on one pad cancel to 0, and on a tie the earlier value
// stays.
float Input::State::padAxis(int a) const {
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

bool Input::State::padButton(int b) const {
    for (auto& [id, pad] : pads)
        if (pad.buttons.count(bindings.padOf(b))) return true;
    return false;
}

// Keys are taken first, then pads, then the scripted hold, and a later source wins only when it
// pushes further. With the right key down, a pad at -1 changes nothing; with both keys down they
// cancel to 0 and a stick at 0.4 gets through.
float Input::State::axisTarget(int a) const {
    bool neg = anyKeyHeld(bindings.keys[kAxes[a].negative]);
    bool pos = anyKeyHeld(bindings.keys[kAxes[a].positive]);
    float best = static_cast<float>(pos) - static_cast<float>(neg);
    for (float v : {padAxis(a), holdAxis[a]})
        if (std::fabs(v) > std::fabs(best)) best = v;
    return std::clamp(best, -1.0f, 1.0f);
}

float Input::State::tappedTarget(int a) const {
    auto tapped = [&](const std::vector<SDL_Keycode>& list) {
        // A key still held is left out here, since axisTarget already counts it.
        for (SDL_Keycode k : list)
            if (keysPressedThisFrame.count(k) && !keys.count(k)) return true;
        return false;
    };
    const Action neg = kAxes[a].negative, pos = kAxes[a].positive;
    float best = static_cast<float>(tapped(bindings.keys[pos])) - static_cast<float>(tapped(bindings.keys[neg]));
    for (auto& entry : pads) {
        const auto& pad = entry.second;  // not a structured binding: clang 14 (the fuzz build) cannot capture one
        auto padTapped = [&](int button) { return pad.pressedThisFrame.count(button) && !pad.buttons.count(button); };
        const float dpad =
            static_cast<float>(padTapped(bindings.pad[pos])) - static_cast<float>(padTapped(bindings.pad[neg]));
        if (std::fabs(dpad) > std::fabs(best)) best = dpad;
    }
    // Counts only once the hold is back at 0: an axis set to 1 and then to 0 within a frame still
    // pushes 1 for that frame.
    if (holdAxis[a] == 0 && std::fabs(holdAxisPressed[a]) > std::fabs(best)) best = holdAxisPressed[a];
    return best;
}

void Input::State::settleAxes() {
    // No easing in or out: the hero runs at full speed on any push, so an eased release would run
    // him on for a third of a second after the key is let go.
    for (int a = 0; a < kAxisCount; ++a) {
        const float now = axisTarget(a);
        axisValue[a] = now != 0 ? now : tappedTarget(a);
        // Only the direction is kept, at full strength: 0.3 becomes 1.
        axisRaw[a] = axisValue[a] > 0 ? 1.0f : (axisValue[a] < 0 ? -1.0f : 0.0f);
    }
}

// Setting 0.5, then -0.8, then 0 in one frame leaves holdAxis at 0 and holdAxisPressed at -0.8,
// which tappedTarget then uses.
void Input::State::noteHoldAxis(int a, float value) {
    holdAxis[a] = value;
    if (std::fabs(value) > std::fabs(holdAxisPressed[a])) holdAxisPressed[a] = value;
}

// Without this, one tap would go on pushing its axis in the frames that follow.
void Input::State::forgetThisFramesPresses() {
    keysPressedThisFrame.clear();
    for (auto& [id, pad] : pads) pad.pressedThisFrame.clear();
    for (float& v : holdAxisPressed) v = 0;
}

// Only sets edges and does not clear them, so a later event in the frame cannot wipe out an
// earlier press. A repeated down of a held button makes no new edge.
void Input::State::refreshButtons() {
    for (int b = 0; b < kButtonCount; ++b) {
        bool now = buttonHeldNow(b);
        if (now && !held[b]) wentDown[b] = true;
        if (!now && held[b]) wentUp[b] = true;
        held[b] = now;
    }
}

// Compares the combined value of all pads with the last one noted, so a stick that reports the
// same position again adds no line. The noted values are kept up even when no recording is open.
void Input::State::recordPads() {
    for (int a = 0; a < kAxisCount; ++a) {
        float v = padAxis(a);
        if (v != recordedPadAxis[a]) {
            recordedPadAxis[a] = v;
            Queued hold;
            hold.kind = Queued::Kind::HoldAxis;
            hold.name = kAxes[a].name;
            hold.value = v;
            record(hold);
        }
    }
    for (int b = 0; b < kButtonCount; ++b) {
        bool v = padButton(b);
        if (v != recordedPadButton[b]) {
            recordedPadButton[b] = v;
            Queued hold;
            hold.kind = Queued::Kind::HoldButton;
            hold.name = kButtons[b].name;
            hold.down = v;
            record(hold);
        }
    }
}

void Input::State::apply(const Queued& e) {
    using K = Queued::Kind;
    // Noted before the replay rules can take the event, so input that they use up still counts as
    // the player being there. The replay's own events do not.
    if (isActivity(e) && !replay.applying) lastActivity = frame;
    if (replay.active && !replay.applying && applyDuringReplay(e)) return;
    switch (e.kind) {
        case K::Key: applyKey(e); break;
        case K::PadButton:
        case K::PadStick:
        case K::PadRemoved: applyPad(e); break;
        case K::PadUnplugged: announcePadUnplugged(); break;
        case K::Focus:
            record(e);
            if (inputFocusHandler()) inputFocusHandler()(e.down);
            break;
        case K::HoldAxis:
            // The name becomes an array index at once, so it must be a known axis; parseVerb has
            // checked this for script lines.
            noteHoldAxis(axisIndex(e.name), e.value);
            record(e);
            if (e.value != 0) lastDevice = InputDevice::KeyboardOrPad, padLast = true;
            break;
        case K::HoldButton:
            holdButton[buttonIndex(e.name)] = e.down;
            record(e);
            lastDevice = InputDevice::KeyboardOrPad;
            padLast = true;
            break;
        case K::Pointer:
            // A press during a scene change would land on a screen that is about to go.
            if (blocked && e.phase == PointerPhase::Down) break;
            // Moves and releases pass even while blocked, so a pointer that went down before the
            // scene change can still be let go.
            applyPointer(e);
            break;
        case K::Click:
            // Dropped before record, so an ignored click leaves no line in the recording.
            if (blocked) {
                Log::debug("input: click " + e.name + " ignored while a scene loads");
                break;
            }
            record(e);
            lastDevice = InputDevice::Pointer;
            if (!EventSystem::click(e.name)) Log::error("input: click " + e.name + ": no button with that object name");
            break;
        case K::Quit:
            record(e);
            quit = true;
            break;
        case K::Scene:
            record(e);
            sceneRequest = e.name;
            break;
    }
    // Runs after each event and not once a frame: a down and an up in the same frame would
    // otherwise leave held as it was and show no edge.
    refreshButtons();
}

void Input::State::applyKey(const Queued& e) {
    // Recorded before the capture test, so a key caught for remapping is in the recording too.
    record(e);
    lastDevice = InputDevice::KeyboardOrPad;
    padLast = false;
    if (capturing && e.down && !blocked) {
        // A key pressed to be bound does nothing else, not even when let go.
        capturing = false;
        captured = std::string("key:") + SDL_GetKeyName(e.code);
        swallowed.insert(e.code);
        return;
    }
    // erase returns how many it removed, so the release of a caught key is dropped once and the
    // key's next press acts as usual.
    if (!e.down && swallowed.erase(e.code)) return;
    if (e.down) {
        keys.insert(e.code);
        keysPressedThisFrame.insert(e.code);
    } else {
        keys.erase(e.code);
    }
}

void Input::State::applyPad(const Queued& e) {
    using K = Queued::Kind;
    auto it = pads.find(e.pad);
    // An event for a pad that is no longer in the map is ignored.
    if (it == pads.end()) return;
    PadState& pad = it->second;
    if (e.kind == K::PadRemoved) {
        if (pad.controller) SDL_GameControllerClose(pad.controller);
        // The reference pad is dead from here on, so this branch must return without using it.
        pads.erase(it);
        // Must come after the erase: a pad removed while pushing an axis then counts as 0, and the
        // recording gets the line that lets the axis go.
        recordPads();
        announcePadUnplugged();
        return;
    }
    if (e.kind == K::PadStick) {
        for (int a = 0; a < kAxisCount; ++a)
            if (kAxes[a].stick == e.code) pad.stick[a] = e.value * kAxes[a].stickSign;
        if (e.value != 0) lastDevice = InputDevice::KeyboardOrPad, padLast = true;
        recordPads();
        return;
    }
    if (capturing && e.down && !blocked) {
        // A pad button pressed to be bound does nothing else.
        capturing = false;
        const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.code));
        // SDL gives null for a button it has no name for, and a string cannot be built from null.
        // The caught button is never put in buttons, so its later release erases nothing.
        captured = std::string("pad:") + (name ? name : "");
        lastDevice = InputDevice::KeyboardOrPad;
        padLast = true;
        return;
    }
    if (e.down) {
        pad.buttons.insert(e.code);
        pad.pressedThisFrame.insert(e.code);
    } else {
        pad.buttons.erase(e.code);
    }
    lastDevice = InputDevice::KeyboardOrPad;
    padLast = true;
    recordPads();
}

// Serves both a real removal and a scripted line, and builds a fresh event so that either is
// recorded the same way.
void Input::State::announcePadUnplugged() {
    Queued unplugged;
    unplugged.kind = Queued::Kind::PadUnplugged;
    record(unplugged);
    padUnplugged = true;
    Notice::show("Game pad unplugged");
}

void Input::State::applyPointer(const Queued& e) {
    // A live point is rounded the way the recording writes it, so that a recorded game replays
    // the very same point.
    Queued canvas = e;
    if (!e.scriptPoint) {
        Vec2 exact = Input::screenToScriptPoint(e.point);
        // Written as text and read back: 12.3456 becomes "12.35" and then 12.35, the number a
        // replay will parse.
        canvas.point = {std::strtof(inputscript::formatNumber(exact.x).c_str(), nullptr),
                        std::strtof(inputscript::formatNumber(exact.y).c_str(), nullptr)};
        canvas.scriptPoint = true;
    }
    // Derived from the rounded point, not from the live one, so that live play and replay go
    // through the same conversion.
    const Vec2 screen = Input::scriptToScreenPoint(canvas.point);
    record(canvas);
    lastDevice = InputDevice::Pointer;
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == e.pointerId; });
    switch (e.phase) {
        case PointerPhase::Down:
            // A second down for an id already held moves its touch, which keeps one entry for each
            // id.
            if (it == touches.end())
                touches.push_back({e.pointerId, screen});
            else
                it->position = screen;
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

}  // namespace engine

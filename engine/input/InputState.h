#pragma once
// What Input keeps between frames (the keys, pads and pointers held, the axes and buttons they
// make, the script, the replay and the recording) and how one event changes it. Shared by the
// files of engine/input only; the game sees Input.h.
#include <SDL.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputScript.h"

namespace engine {

struct PadState {
    SDL_GameController* controller = nullptr;
    std::set<int> buttons;
    std::set<int> pressedThisFrame;  // let go since or not
    float stick[inputbindings::kAxisCount] = {0, 0};
};

struct Input::State {
    static constexpr int kAxisCount = inputbindings::kAxisCount;
    static constexpr int kButtonCount = inputbindings::kButtonCount;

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
    // What was pressed during this frame's events, let go or not: a key tapped and let go before
    // the frame began still pushes its axis for that frame (a menu step, one frame of running).
    std::set<SDL_Keycode> keysPressedThisFrame;
    float holdAxisPressed[kAxisCount] = {0, 0};  // the furthest scripted push of this frame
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
    bool padLast = false;  // of keys and pads, a pad (or a scripted button or axis) came last
    bool quit = false;
    std::string sceneRequest;
    bool blocked = false;
    InputRecorder recorder;
    long frame = 0;
    inputbindings::Bindings bindings;
    bool capturing = false;  // the next key or pad button pressed is caught for remapping
    std::string captured;
    std::set<SDL_Keycode> swallowed;  // caught keys: their release must not act either
    bool padUnplugged = false;        // during this frame
    InputReplay replay;
    long lastActivity = 0;  // the frame of the player's last press, move or click

    /// Lets go of every key, pad state, pointer and capture (a replay starting or ending).
    void clearPlayerState();
    /// A press, a stick or axis moved off rest, a pointer down or a click: the player is there.
    static bool isActivity(const Queued& e);

    /// Whether a recording takes lines now; the bot's every-frame holds then cost no formatting.
    bool recording() const { return recorder.isOpen() && !replay.applying; }
    /// Writes the event's script line to the recording, if one takes lines now.
    void record(const Queued& e) {
        if (recording()) recorder.write(frame, inputscript::line(e));
    }

    // What the held keys, pads and holds make of the platform axes and buttons.
    bool anyKeyHeld(const std::vector<SDL_Keycode>& list) const;
    bool buttonHeldNow(int b) const;
    float padAxis(int a) const;
    bool padButton(int b) const;
    float axisTarget(int a) const;
    /// What the presses of this frame that are already let go push an axis to: keys, the bound
    /// pad buttons (the d-pad by default) and scripted axes (a recorded d-pad tap). -1 to 1.
    float tappedTarget(int a) const;
    /// The frame's axis values, after its events: what is pushed now, or else what was tapped.
    void settleAxes();
    /// A scripted axis held at value (-1 to 1), kept as this frame's push when it is the furthest.
    void noteHoldAxis(int a, float value);
    /// A new frame's events start with nothing pressed in it yet.
    void forgetThisFramesPresses();
    /// Button edges: a transition seen by any event of the frame counts, so a press and a release
    /// within one frame report both.
    void refreshButtons();
    /// Writes what the pads now contribute, where it changed, as axis and button holds.
    void recordPads();

    /// Applies one event: the player's own, a script's or the replay's line.
    void apply(const Queued& e);
    /// The player's own event while a replay plays (InputReplay.cpp): true when the replay's
    /// rules took it, false when it goes ahead as usual.
    bool applyDuringReplay(const Queued& e);
    void applyKey(const Queued& e);
    void applyPad(const Queued& e);
    void applyPointer(const Queued& e);
    void announcePadUnplugged();

    // The devices (Input.cpp).
    void openPads();
    void addPad(int deviceIndex);
    int fingerPointerId(SDL_FingerID finger, bool create);
};

/// The handler window focus changes go to (Input::setFocusHandler).
std::function<void(bool)>& inputFocusHandler();

}  // namespace engine

#pragma once
// Keyboard, game pads, pointers and scripted input, read once at the start of each frame.
//
// Platform axes "Horizontal" and "Vertical" come from the arrows and WASD and from the pads' left
// stick and d-pad; buttons "Jump" (Space, Z, K, pad A), "Cancel" (Escape, pad Start), "Submit"
// (Enter, Space, pad A) and "Back" (the phone's back key, pad B). The player may bind other keys
// and pad buttons to moving, jumping and pausing (Bindings below). Mouse and touch become
// user-interface pointer events (engine/ui/EventSystem.h). Everything that arrives between two
// frames is queued and applied in order by beginFrame, so a press and a release within one frame
// are both seen: the button reports both edges, and an axis reads the tapped key for that frame.
// Scripted input and recordings use the same text format (docs/input-and-ui.md); a replay (the
// menu's demo) plays a recording as if the player did it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

union SDL_Event;

namespace engine {

/// The kind of control the player used last: on-screen controls fade while keys or a pad are used.
enum class InputDevice { None, KeyboardOrPad, Pointer };

enum class PointerPhase { Down, Move, Up };

/// A finger (or the mouse, id 0) that is down now.
struct Touch {
    int id = 0;
    Vec2 position;  ///< screen pixels, origin top-left, y downwards
};

class Input {
public:
    static Input& instance();
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// Plays a script of input events (`FRAME VERB ARGS` a line). Returns false with a logged
    /// error naming the file and line when it cannot be read.
    bool loadScript(const std::string& path);
    /// The same from text; `name` stands for the file in the error line.
    bool loadScriptText(const std::string& text, const std::string& name);
    /// Records what the player does, in the script format, to this file (written at shutdown);
    /// false (after one error line) when the file cannot be opened.
    bool startRecording(const std::string& path);
    /// Flushes and closes the recording; false when it could not be written whole.
    bool finishRecording();
    /// Called by the frame loop with each SDL event before beginFrame.
    void handleEvent(const SDL_Event& event);
    /// Phase 1 of frame `frame`: applies this frame's scripted events, updates axes and buttons. A
    /// replay's lines apply by `replayFrame` (the simulation's frame; -1: the same as `frame`).
    void beginFrame(long frame, long replayFrame = -1);
    /// Plays a recorded run as if the player did it (the menu's demo), from a clean slate. Meanwhile
    /// the player's presses, clicks and focus changes do not act; they end it (replayInterrupted).
    /// False with a logged error naming `name` when the text is not a valid script.
    bool startReplay(const std::string& text, const std::string& name);
    /// Ends the replay and lets go of everything it held.
    void stopReplay();
    bool replaying() const;
    bool replayInterrupted() const;
    /// Every line of the replay has been applied.
    bool replayFinished() const;
    /// The frame of the player's last press, stick or axis push, pointer down or click (0: none yet).
    long lastActivityFrame() const;
    /// True once a script's `quit` line ran or the window was closed.
    bool quitRequested() const;
    /// The scene a script's `scene NAME` line asked for this frame (then forgotten), or empty.
    std::string takeSceneRequest();
    /// Forgets every key, pad state, script line and pointer (a fresh run).
    void reset();
    /// While blocked (a scene change is pending) axes read 0, buttons and keys read up, and new
    /// presses and clicks are dropped; releases still arrive so nothing stays held.
    void setBlocked(bool blocked);
    bool blocked() const;

    /// Window focus (scripted `focus lost|gained` lines too) goes to this handler as it is applied.
    static void setFocusHandler(std::function<void(bool focused)> handler);
    /// A file of extra pad mappings in SDL's format, read when pads are first opened (if it exists).
    static void setPadMappingFile(const std::string& path);
    /// A pad was unplugged during this frame (scripted: `pad unplugged`).
    bool padUnplugged() const;

    // Bindings: the actions "Left", "Right", "Down", "Up", "Jump", "Pause" read the keys and the
    // one pad button bound to them (the d-pad, A and Start by default; the left stick always
    // moves). Menus' Submit and Back stay fixed.
    static const std::vector<std::string>& bindableActions();
    /// The keys of an action by SDL key name ("Left", "Space"); empty for an unknown action.
    std::vector<std::string> keysFor(const std::string& action) const;
    /// Binds one key in place of the action's keys; another action holding that key gets this
    /// action's old key instead. False for an unknown action or key name.
    bool bindKey(const std::string& action, const std::string& keyName);
    /// Sets an action's keys as they are (a stored set); unknown names are skipped, and a list
    /// with none known leaves the action as it was (false).
    bool setKeys(const std::string& action, const std::vector<std::string>& keyNames);
    /// The pad button of an action by SDL's name ("dpleft", "a", "start"); empty for an unknown one.
    std::string padButtonFor(const std::string& action) const;
    /// Binds a pad button ("a", "x", "start") to an action; an action that had it takes this one's.
    bool bindPadButton(const std::string& action, const std::string& buttonName);
    /// Back to the default keys and buttons.
    void resetBindings();
    /// While on, the next key or pad button pressed is caught for remapping and does nothing else.
    void captureNext(bool on = true);
    bool capturing() const;
    /// What was caught: "key:NAME" or "pad:NAME", or empty; reading it clears it.
    std::string takeCaptured();

    // Platform axes, -1 to 1. Unknown names answer 0.
    /// This frame's value, with no easing: keys, the d-pad and pad buttons give -1, 0 or 1 from the
    /// frame they are pressed or let go; a stick gives its value past its dead zone (0.2 of its
    /// travel); a scripted axis its value. A push pressed and let go within the frame counts.
    float getAxis(const std::string& name) const;
    /// -1, 0 or 1.
    float getAxisRaw(const std::string& name) const;
    static bool isAxisName(const std::string& name);

    // Platform buttons. Unknown names answer false.
    bool getButton(const std::string& name) const;
    /// Went down during this frame.
    bool getButtonDown(const std::string& name) const;
    /// Went up during this frame.
    bool getButtonUp(const std::string& name) const;
    static bool isButtonName(const std::string& name);

    /// A key by its SDL key name ("Left", "Space", "Z") is held now.
    bool getKey(const std::string& keyName) const;

    InputDevice lastDevice() const;
    /// Of keys and pads, a pad came last (its buttons and stick; scripted buttons and axes, which is
    /// how recordings hold a pad, count as one).
    bool lastKeysWereAPad() const;
    /// Pointers down now, in the order they went down.
    const std::vector<Touch>& touches() const;
    int padCount() const;

    // Input made by code (tests, tools): queued and applied by the next beginFrame exactly like the
    // script verbs of the same names. Each returns false for an unknown name.
    bool queueKey(const std::string& keyName, bool down);
    bool queueButton(const std::string& name, bool down);
    bool queueAxis(const std::string& name, float value);
    /// Canvas coordinates: the 1920x1080 reference canvas, origin top-left, y downwards.
    void queuePointer(PointerPhase phase, Vec2 canvasPoint, int pointerId = 0);
    void queueClick(const std::string& objectName);
    void queueQuit();

    /// Screen pixels <-> reference-canvas coordinates of the script format (scale = height / 1080).
    static Vec2 screenToScriptPoint(Vec2 screen);
    static Vec2 scriptToScreenPoint(Vec2 canvas);

    struct State;

private:
    std::unique_ptr<State> s_;
};

}  // namespace engine

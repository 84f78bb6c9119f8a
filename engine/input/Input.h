#pragma once
// Keyboard, game pads, pointers and scripted input, read once at the start of each frame.
#include <string>

union SDL_Event;

namespace engine {

class Input {
public:
    static Input& instance();
    /// Plays a script of input events (`FRAME VERB ARGS` a line). Returns false with a logged
    /// error naming the file and line when it cannot be read.
    bool loadScript(const std::string& path);
    /// Records what the player does, in the script format, to this file (written at shutdown).
    void startRecording(const std::string& path);
    void finishRecording();
    /// Called by the frame loop with each SDL event before beginFrame.
    void handleEvent(const SDL_Event& event);
    /// Step 1 of frame `frame`: applies this frame's scripted events, updates axes and buttons.
    void beginFrame(long frame);
    /// True once a script's `quit` line ran or the window was closed.
    bool quitRequested() const;
    void reset();
};

}  // namespace engine

#pragma once
// The menu's demo: a recorded run played between frames as if the player did it (Engine::playDemo;
// DemoPlayback.cpp). Its level starts exactly as the recorded run did (frame 0, time 0, the same
// seed, no input held), whatever it stores is forgotten at its end, and any press of the player,
// the end of its frames or quitting brings back the scene it returns to.
#include <cstdint>
#include <string>

namespace engine {

/// A demo waiting for the end of the frame, or playing.
struct DemoRun {
    std::string scene;       ///< the level the recording was made in
    std::string path, text;  ///< the recording's file (for messages) and its text
    uint64_t seed = 1;
    long frames = 0;          ///< how long it plays, in frames of its own
    std::string returnScene;  ///< where the player goes back to
};

}  // namespace engine

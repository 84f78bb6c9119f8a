#include "engine/input/Input.h"

// Placeholder until input lands.
namespace engine {
namespace { bool quit = false; }
Input& Input::instance() { static Input i; return i; }
bool Input::loadScript(const std::string&) { return true; }
void Input::startRecording(const std::string&) {}
void Input::finishRecording() {}
void Input::handleEvent(const SDL_Event&) {}
void Input::beginFrame(long) {}
bool Input::quitRequested() const { return quit; }
void Input::reset() { quit = false; }
}  // namespace engine

#include "engine/render/Renderer.h"

// Placeholder until the SDL renderer lands: nothing is drawn.
namespace engine {
namespace { bool isHeadless = true; }
Renderer& Renderer::instance() { static Renderer r; return r; }
bool Renderer::init(bool headless, int, int, const char*) { isHeadless = headless; return true; }
void Renderer::shutdown() {}
bool Renderer::headless() const { return isHeadless; }
void Renderer::render(Scene&) {}
bool Renderer::screenshot(const std::string&) { return false; }
int Renderer::width() const { return 1280; }
int Renderer::height() const { return 720; }
void Renderer::toggleFullscreen() {}
void Renderer::onResize(int, int) {}
SDL_Renderer* Renderer::sdl() const { return nullptr; }
SDL_Window* Renderer::window() const { return nullptr; }
}  // namespace engine

#pragma once
// Draws the active scene with SDL_Renderer: the world through the main camera (sprites and meshes
// sorted by world z, smaller z nearer and drawn later), then the user-interface canvases.
// Headless, it draws with the software renderer into an off-screen 1280x720 surface.
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class Scene;

class Renderer {
public:
    static Renderer& instance();
    /// Opens the window (or the off-screen target when headless). Returns false with a logged reason.
    bool init(bool headless, int width = 1280, int height = 720, const char* title = "Gritmarch");
    void shutdown();
    bool headless() const;
    /// Draws one frame of the scene; presents it unless headless.
    void render(Scene& scene);
    /// Writes the last drawn frame to a PNG. Returns false with a logged reason.
    bool screenshot(const std::string& pngPath);
    /// The size of the output in pixels (the window's drawable size, or 1280x720 headless).
    int width() const;
    int height() const;
    void toggleFullscreen();
    /// The window resized: the view width follows the new aspect ratio.
    void onResize(int width, int height);
    SDL_Renderer* sdl() const;
    SDL_Window* window() const;
};

}  // namespace engine

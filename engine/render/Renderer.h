#pragma once
// Draws the active scene with SDL_Renderer: the world through the main camera (sprites and meshes
// sorted by world z, smaller z nearer and drawn later), then the user-interface canvases.
// Headless, it draws with the software renderer into an off-screen 1280x720 surface.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class Scene;

class Renderer {
public:
    static Renderer& instance();
    /// Opens the window (or the off-screen target when headless). Returns false with a logged reason.
    /// Calling it again closes the previous output first.
    /// A window is sized width x height pixels and may open full screen; vsync is on when the
    /// driver offers it (the software renderer paces by the game's frame clock alone).
    bool init(bool headless, int width = 1280, int height = 720, const char* title = "Gritmarch",
              bool fullscreen = false);
    void shutdown();
    bool headless() const;
    /// A window or an off-screen target is open.
    bool initialized() const;
    /// Draws one frame of the scene; presents it unless headless. In a window the frame stays
    /// readable after it was shown (readPixels, screenshot) only when kept: drawing it straight
    /// to the window saves a copy of the whole frame.
    void render(Scene& scene, bool keepReadable = true);
    /// Writes the last drawn frame to a PNG. Returns false with a logged reason.
    bool screenshot(const std::string& pngPath);
    /// The last drawn frame as 4 bytes (r, g, b, a) a pixel, the top row first.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    /// The size of the frame in pixels (in a window the grid's largest whole multiple that fits,
    /// 1280x720 headless; the default 1280x720 before init).
    int width() const;
    int height() const;
    void toggleFullscreen();
    void setFullscreen(bool on);
    bool fullscreen() const;
    /// The window's size in window units while windowed; 0 x 0 full screen or headless.
    void windowSize(int& width, int& height) const;
    /// The art's pixel grid (default 320x180): a window draws it scaled by the largest whole step
    /// that fits, with black bars around.
    void setPixelGrid(int width, int height);
    /// A point in window units (mouse, touch) to frame pixels (those of width() x height()).
    Vec2 windowToFrame(float x, float y) const;
    /// The window resized: the view width follows the new aspect ratio. Headless, the off-screen
    /// target takes the new size.
    void onResize(int width, int height);
    SDL_Renderer* sdl() const;
    SDL_Window* window() const;
    /// Bumped whenever the SDL renderer is created or closed: textures made for an older one are stale.
    static std::uint64_t generation();
    /// World renderers drawn in the last frame.
    int lastDrawCount() const;
    /// The SDL pixel format unblended copies of opaque pictures are best made from: the window's
    /// own where the software renderer draws into a window of 32-bit pixels without alpha (the
    /// copy then needs no conversion), otherwise ARGB8888, the format of every texture.
    std::uint32_t opaqueTextureFormat() const;
};

}  // namespace engine

#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
struct DrawKey {
    float depth;
    int sortingOrder;
    uint64_t order;
    Drawable* drawable;
};

struct State {
    bool headless = true;
    bool ownsVideo = false;  // SDL's video subsystem was started here
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* offscreen = nullptr;  // headless output
    SDL_Texture* frame = nullptr;      // windowed: the frame is drawn here, then shown
    int frameW = 0, frameH = 0;
    int width = 1280, height = 720;     // the frame the scene is drawn into
    int outputW = 1280, outputH = 720;  // the window's drawable pixels
    SDL_Rect shown{0, 0, 1280, 720};    // where the frame lands in the window; bars around it
    int gridW = 320, gridH = 180;       // the art's pixel grid, scaled by whole steps
    bool fullscreen = false;
    int drawn = 0;
    bool lastFrameKept = true;  // the last frame can still be read (see render)
    Uint32 opaqueFormat = SDL_PIXELFORMAT_ARGB8888;
    std::vector<Drawable*> drawables;  // kept between frames, refilled and sorted each
    std::vector<DrawKey> sortKeys;
};
State state;
std::uint64_t rendererGeneration = 0;  // plain global: read by texture destructors at exit

// The frame is the art's grid times the largest whole step that fits the window (pixels stay square
// and sharp); the rest of the window is black bars. A window smaller than the grid shrinks it.
void fitFrame() {
    const int k = std::min(state.outputW / state.gridW, state.outputH / state.gridH);
    if (k >= 1) {
        state.width = state.gridW * k;
        state.height = state.gridH * k;
        state.shown = {(state.outputW - state.width) / 2, (state.outputH - state.height) / 2, state.width,
                       state.height};
        return;
    }
    const float fit = std::min(float(state.outputW) / state.gridW, float(state.outputH) / state.gridH);
    state.width = state.gridW;
    state.height = state.gridH;
    const int w = std::max(1, int(state.gridW * fit)), h = std::max(1, int(state.gridH * fit));
    state.shown = {(state.outputW - w) / 2, (state.outputH - h) / 2, w, h};
}

void readOutputSize() {
    int w = 0, h = 0;
    if (state.renderer && SDL_GetRendererOutputSize(state.renderer, &w, &h) == 0 && w > 0 && h > 0) {
        state.outputW = w;
        state.outputH = h;
    }
    fitFrame();
}

void closeRenderer() {
    if (state.frame) SDL_DestroyTexture(state.frame);
    state.frame = nullptr;
    state.frameW = state.frameH = 0;
    if (state.renderer) {
        SDL_DestroyRenderer(state.renderer);
        ++rendererGeneration;
    }
    state.renderer = nullptr;
    if (state.offscreen) SDL_FreeSurface(state.offscreen);
    state.offscreen = nullptr;
}

bool openOffscreen(int width, int height) {
    state.offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!state.offscreen) {
        Log::error(std::string("renderer: cannot make the off-screen image: ") + SDL_GetError());
        return false;
    }
    state.renderer = SDL_CreateSoftwareRenderer(state.offscreen);
    if (!state.renderer) {
        Log::error(std::string("renderer: cannot start the software renderer: ") + SDL_GetError());
        return false;
    }
    ++rendererGeneration;
    state.width = width;
    state.height = height;
    return true;
}

// Windowed frames go through a target texture so the last frame can still be read after it was
// presented (the back buffer is undefined then).
void prepareFrameTarget() {
    if (state.headless || !SDL_RenderTargetSupported(state.renderer)) return;
    if (state.frame && state.frameW == state.width && state.frameH == state.height) return;
    if (state.frame) SDL_DestroyTexture(state.frame);
    state.frame = SDL_CreateTexture(state.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, state.width,
                                    state.height);
    state.frameW = state.width;
    state.frameH = state.height;
}

Uint8 channel(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

/// Whether an OpenGL renderer runs on a software rasteriser (its GL_RENDERER string says so).
bool openGlDrawnByCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string text(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (text.find(soft) != std::string::npos) return true;
    return false;
}
}  // namespace

Renderer& Renderer::instance() {
    static Renderer r;
    return r;
}

std::uint64_t Renderer::generation() { return rendererGeneration; }

bool Renderer::init(bool headless, int width, int height, const char* title, bool fullscreen) {
    shutdown();
    state.headless = headless;
    // Art is pixel art: never smooth it when scaling.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (headless) {
        // Headless runs never open a window, whatever display is around.
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (!SDL_WasInit(SDL_INIT_VIDEO)) state.ownsVideo = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // The software renderer needs no video driver, so a failed video start is no failure here.
        return openOffscreen(width, height);
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::error(std::string("renderer: cannot start video: ") + SDL_GetError());
            return false;
        }
        state.ownsVideo = true;
    }
    state.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!state.window) {
        Log::error(std::string("renderer: cannot open the window: ") + SDL_GetError());
        shutdown();
        return false;
    }
    state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // OpenGL drawn by the CPU (Mesa's llvmpipe on a machine without a GPU driver, a virtual
    // display) costs more than SDL's own software renderer for the same frame: take that one.
    if (state.renderer && !std::getenv("SDL_RENDER_DRIVER") && openGlDrawnByCpu(state.renderer)) {
        Log::info("renderer: OpenGL is drawn by the CPU here, using the software renderer");
        SDL_DestroyRenderer(state.renderer);
        state.renderer = nullptr;
    }
    if (!state.renderer) {
        // On X11 the software renderer's frame goes to the window as it is (shared memory). SDL
        // would otherwise upload it into an OpenGL texture and draw that, the same CPU-drawn
        // OpenGL again. (Other drivers may have no framebuffer of their own: left as they are.)
        if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // No vsync asked: SDL can only imitate it with a sleep in whole milliseconds inside the
        // present, which beats against the game's own frame clock (engine/app/FrameClock.h).
        state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!state.renderer) {
        Log::error(std::string("renderer: cannot create a renderer: ") + SDL_GetError());
        shutdown();
        return false;
    }
    ++rendererGeneration;
    state.opaqueFormat = SDL_PIXELFORMAT_ARGB8888;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(state.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        if (SDL_Surface* surface = SDL_GetWindowSurface(state.window);
            surface && surface->format->format == SDL_PIXELFORMAT_RGB888)
            state.opaqueFormat = SDL_PIXELFORMAT_RGB888;
    state.outputW = width;
    state.outputH = height;
    readOutputSize();
    if (fullscreen) setFullscreen(true);
    return true;
}

void Renderer::shutdown() {
    closeRenderer();
    if (state.window) SDL_DestroyWindow(state.window);
    state.window = nullptr;
    if (state.ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.ownsVideo = false;
    state.fullscreen = false;
    state.opaqueFormat = SDL_PIXELFORMAT_ARGB8888;
    state.drawn = 0;
    state.lastFrameKept = true;
    state.width = 1280;
    state.height = 720;
}

bool Renderer::headless() const { return state.headless; }
bool Renderer::initialized() const { return state.renderer != nullptr; }
int Renderer::width() const { return state.width; }
int Renderer::height() const { return state.height; }
SDL_Renderer* Renderer::sdl() const { return state.renderer; }
SDL_Window* Renderer::window() const { return state.window; }
int Renderer::lastDrawCount() const { return state.drawn; }
std::uint32_t Renderer::opaqueTextureFormat() const { return state.opaqueFormat; }

void Renderer::render(Scene& scene, bool keepReadable) {
    SDL_Renderer* r = state.renderer;
    if (!r) return;
    // A window smaller than the art's grid shows the frame shrunk: only a copy can do that.
    const bool shrunk = !state.headless && (state.shown.w != state.width || state.shown.h != state.height);
    if (keepReadable || shrunk) prepareFrameTarget();
    const bool throughFrame = (keepReadable || shrunk) && state.frame;
    state.lastFrameKept = throughFrame || state.headless;
    if (throughFrame) SDL_SetRenderTarget(r, state.frame);
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    const bool direct = !throughFrame && !state.headless;
    if (direct) {
        // Straight into the window's middle, between black bars (none when the frame fills it:
        // the background below covers every pixel).
        if (state.shown.x > 0 || state.shown.y > 0 || state.shown.w < state.outputW || state.shown.h < state.outputH) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
        }
        SDL_RenderSetViewport(r, &state.shown);
    }

    Camera* camera = Camera::mainIn(&scene);
    Color bg = camera ? camera->background : Color{0, 0, 0, 1};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, channel(bg.r), channel(bg.g), channel(bg.b), 255);
    // A clear ignores the viewport: drawn straight, the sky fills the viewport alone.
    if (direct)
        SDL_RenderFillRect(r, nullptr);
    else
        SDL_RenderClear(r);

    state.drawn = 0;
    if (camera) {
        auto& list = state.drawables;
        list.clear();
        for (Drawable* d : Drawable::all())
            if (d->nodePtr() && d->node().scene() == &scene && d->isActiveAndEnabled()) list.push_back(d);
        // Depths are read once; ties go by sorting order, then creation order.
        auto& keyed = state.sortKeys;
        keyed.clear();
        for (Drawable* d : list) keyed.push_back({d->sortDepth(), d->sortingOrder, d->creationOrder(), d});
        std::sort(keyed.begin(), keyed.end(), [](const DrawKey& a, const DrawKey& b) {
            if (a.depth != b.depth) return a.depth > b.depth;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return a.order < b.order;
        });
        for (size_t i = 0; i < keyed.size(); ++i) list[i] = keyed[i].drawable;
        ViewTransform view = camera->view();
        for (Drawable* d : list)
            if (d->draw(r, view)) ++state.drawn;
    }

    UISystem::draw(scene);

    if (throughFrame) {
        SDL_SetRenderTarget(r, nullptr);
        if (!state.headless) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
        }
        SDL_RenderCopy(r, state.frame, nullptr, state.headless ? nullptr : &state.shown);
    }
    if (!state.headless) SDL_RenderPresent(r);
}

bool Renderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!state.renderer) {
        Log::error("renderer: nothing to read, no output is open");
        return false;
    }
    width = state.width;
    height = state.height;
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    if (state.offscreen) {
        SDL_LockSurface(state.offscreen);
        int rc = SDL_ConvertPixels(width, height, state.offscreen->format->format, state.offscreen->pixels,
                                   state.offscreen->pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
        SDL_UnlockSurface(state.offscreen);
        if (rc != 0) {
            Log::error(std::string("renderer: cannot read the frame: ") + SDL_GetError());
            return false;
        }
        return true;
    }
    if (!state.lastFrameKept) {
        Log::error("renderer: the last frame went straight to the window and cannot be read back");
        return false;
    }
    if (state.frame) {
        width = state.frameW;
        height = state.frameH;
        rgba.assign(size_t(width) * size_t(height) * 4, 0);
        SDL_SetRenderTarget(state.renderer, state.frame);
    }
    int rc = SDL_RenderReadPixels(state.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
    if (state.frame) SDL_SetRenderTarget(state.renderer, nullptr);
    if (rc != 0) {
        Log::error(std::string("renderer: cannot read the frame: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool Renderer::screenshot(const std::string& pngPath) {
    if (!state.renderer) {
        Log::error("screenshot " + pngPath + ": no frame to save, no output is open");
        return false;
    }
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    if (!readPixels(pixels, w, h)) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, pngPath.c_str()) == 0;
    if (!ok) Log::error("screenshot " + pngPath + ": cannot write: " + IMG_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

void Renderer::toggleFullscreen() { setFullscreen(!state.fullscreen); }

void Renderer::setFullscreen(bool on) {
    if (!state.window || on == state.fullscreen) return;
    if (SDL_SetWindowFullscreen(state.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("renderer: cannot switch full screen: ") + SDL_GetError());
        return;
    }
    state.fullscreen = on;
    readOutputSize();
}

bool Renderer::fullscreen() const { return state.fullscreen; }

void Renderer::windowSize(int& width, int& height) const {
    width = height = 0;
    if (state.window && !state.fullscreen) SDL_GetWindowSize(state.window, &width, &height);
}

void Renderer::setPixelGrid(int width, int height) {
    if (width <= 0 || height <= 0) return;
    state.gridW = width;
    state.gridH = height;
    if (!state.headless) readOutputSize();
}

Vec2 Renderer::windowToFrame(float x, float y) const {
    int ww = 0, wh = 0;
    if (state.window) SDL_GetWindowSize(state.window, &ww, &wh);
    if (state.headless || ww <= 0 || wh <= 0 || state.shown.w <= 0 || state.shown.h <= 0) return {x, y};
    // Window units to drawable pixels (they differ on dense displays), then into the frame.
    const float px = x * state.outputW / ww, py = y * state.outputH / wh;
    return {(px - state.shown.x) * state.width / state.shown.w, (py - state.shown.y) * state.height / state.shown.h};
}

void Renderer::onResize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (state.headless) {
        if (!state.renderer || (width == state.width && height == state.height)) return;
        closeRenderer();
        openOffscreen(width, height);
        return;
    }
    state.outputW = width;
    state.outputH = height;
    readOutputSize();  // the drawable size wins where it differs from the window's
}

}  // namespace engine

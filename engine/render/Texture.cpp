/*
 * Keeps images as RGBA surfaces in memory and makes SDL textures from them when drawing asks.
 * Loads by path go through a shared cache to readImage, while pixels and surfaces supplied by code
 * skip the cache; both ways end in adopt, which hands the surface to a Texture that frees it when
 * destroyed. Each SDL texture is stamped with the renderer generation it was made under, and a
 * differing stamp means it must be made again from the surface.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ContentRoot.h"

namespace engine {
namespace {
// Shared by loadResource, keyed by resource path, and loadFile, keyed by file path; null entries
// stand for failed loads.
std::unordered_map<std::string, std::shared_ptr<Texture>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<Texture>> c;
    return c;
}

void initImageLoader() {
    static bool done = false;
    if (done) return;
    done = true;
    IMG_Init(IMG_INIT_PNG);
}

// Every texture keeps its pixels as RGBA32 so pixel reads and uploads need no format cases.
SDL_Surface* toRGBA(SDL_Surface* source) { return SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0); }
}  // namespace

// Takes ownership of the surface, which must be non-null and already RGBA32, since pixel() reads
// its bytes without looking at the format. The private constructor rules out make_shared here.
std::shared_ptr<Texture> Texture::adopt(SDL_Surface* rgbaSurface, std::string name) {
    std::shared_ptr<Texture> t(new Texture());
    t->surface_ = rgbaSurface;
    t->width_ = rgbaSurface->w;
    t->height_ = rgbaSurface->h;
    t->path_ = std::move(name);
    return t;
}

std::shared_ptr<Texture> Texture::readImage(const std::string& name, const std::filesystem::path& file) {
    initImageLoader();
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    // IMG_Load may return other pixel formats, so a converted copy is kept and the loaded surface
    // freed at once. IMG_GetError reads SDL's own error text, so the message below covers a failed
    // conversion as well.
    SDL_Surface* rgba = loaded ? toRGBA(loaded) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::error("texture '" + name + "': cannot read " + file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    return adopt(rgba, name);
}

std::shared_ptr<Texture> Texture::loadResource(const std::string& path) {
    auto& c = cache();
    if (auto it = c.find(path); it != c.end()) return it->second;
    std::shared_ptr<Texture> result;
    // For Hero the first try is Hero.png; for Hero.png it is Hero.png.png, and the empty extension
    // then tries the name as given.
    auto file = findContentFile(path, {".png", ""});
    if (file.empty())
        Log::error("texture '" + path + "': no such image (looked for " + (contentRoot() / (path + ".png")).string() +
                   ")");
    else
        result = readImage(path, file);
    c[path] = result;
    return result;
}

std::shared_ptr<Texture> Texture::loadFile(const std::filesystem::path& file) {
    auto& c = cache();
    const std::string key = file.string();
    if (auto it = c.find(key); it != c.end()) return it->second;
    std::error_code ec;
    std::shared_ptr<Texture> result;
    // Only a plain file: SDL would wait for ever on a FIFO.
    if (!std::filesystem::is_regular_file(file, ec))
        Log::error("texture '" + key + "': no such image");
    else
        result = readImage(key, file);
    c[key] = result;
    return result;
}

// The source must hold width * height * 4 bytes, its rows packed without gaps.
std::shared_ptr<Texture> Texture::fromRGBA(int width, int height, const std::uint8_t* rgba, std::string name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::error("texture '" + name + "': cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                   " image");
        return nullptr;
    }
    // Copied row by row because SDL may pad a surface's rows, making pitch larger than width * 4.
    // At width 3 a source row takes 12 bytes, so row 2 starts at byte 24.
    for (int y = 0; y < height; ++y)
        SDL_memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, rgba + size_t(y) * size_t(width) * 4,
                   size_t(width) * 4);
    return adopt(s, std::move(name));
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    // The conversion makes a new surface, so the caller still owns the one it passed in.
    SDL_Surface* rgba = toRGBA(surface);
    if (!rgba) {
        Log::error("texture '" + name + "': cannot convert the image: " + SDL_GetError());
        return nullptr;
    }
    return adopt(rgba, std::move(name));
}

// Textures still held elsewhere stay alive; a later load of the same path reads the file again and
// gives a separate object.
void Texture::clearCache() { cache().clear(); }

Texture::~Texture() {
    // A texture of a closed renderer was freed with it.
    if (sdl_ && sdlGeneration_ == Renderer::generation()) SDL_DestroyTexture(sdl_);
    // The opaque copy carries its own stamp, since the two are uploaded at different times and may
    // belong to different renderers.
    if (opaqueSdl_ && opaqueGeneration_ == Renderer::generation()) SDL_DestroyTexture(opaqueSdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // RGBA32 fixes the byte order in memory, red first on any machine, so the channels can be read
    // by position. A byte of 51 gives 0.2.
    const std::uint8_t* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Texture::opaqueIn(int x, int y, int w, int h) const {
    // The loops below read memory without further checks, so the whole rectangle must lie inside
    // the image first.
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_) return false;
    for (int row = y; row < y + h; ++row) {
        const std::uint8_t* p = static_cast<const std::uint8_t*>(surface_->pixels) + row * surface_->pitch + x * 4;
        for (int col = 0; col < w; ++col)
            if (p[4 * col + 3] != 255) return false;
    }
    return true;
}

SDL_Texture* Texture::sdlTexture() {
    SDL_Renderer* r = Renderer::instance().sdl();
    if (!r) return nullptr;
    // Also remembers a failed upload for this renderer, so the error is logged once.
    if (sdlGeneration_ == Renderer::generation()) return sdl_;
    // Uploaded in the output's own pixel order: the software renderer then blends without
    // swizzling every pixel, and GPU backends take ARGB as readily as RGBA.
    SDL_Surface* upload = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
    // If the conversion failed, the RGBA surface is uploaded instead. An older handle is
    // overwritten rather than destroyed, because it was freed along with its renderer.
    sdl_ = SDL_CreateTextureFromSurface(r, upload ? upload : surface_);
    if (upload) SDL_FreeSurface(upload);
    sdlGeneration_ = Renderer::generation();
    if (!sdl_) {
        Log::error("texture '" + path_ + "': cannot upload: " + SDL_GetError());
        return nullptr;
    }
    // Both modes belong to the SDL texture, not to the surface, so they are set again on each new
    // upload.
    SDL_SetTextureBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl_, SDL_ScaleModeNearest);
    return sdl_;
}

SDL_Texture* Texture::sdlOpaqueTexture() {
    SDL_Renderer* r = Renderer::instance().sdl();
    if (!r) return nullptr;
    const Uint32 format = Renderer::instance().opaqueTextureFormat();
    // With equal formats the ordinary texture already holds the pixels in the output's order, and
    // a second upload would only cost memory.
    if (format == SDL_PIXELFORMAT_ARGB8888) return sdlTexture();
    if (opaqueGeneration_ == Renderer::generation()) return opaqueSdl_;
    SDL_Surface* upload = SDL_ConvertSurfaceFormat(surface_, format, 0);
    opaqueSdl_ = upload ? SDL_CreateTextureFromSurface(r, upload) : nullptr;
    if (upload) SDL_FreeSurface(upload);
    opaqueGeneration_ = Renderer::generation();
    if (!opaqueSdl_) return sdlTexture();  // the usual texture copies the same pixels, only slower
    // Meant for parts with full alpha, where blending would give the same picture for more work;
    // opaqueIn tells whether a rectangle qualifies.
    SDL_SetTextureBlendMode(opaqueSdl_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(opaqueSdl_, SDL_ScaleModeNearest);
    return opaqueSdl_;
}

}  // namespace engine

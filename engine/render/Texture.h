#pragma once
// An image loaded from a PNG (or made by code), kept as pixels in memory. The SDL texture for the
// current renderer is made on first use and remade when the renderer changes; it always samples
// nearest-neighbour, so art pixels stay sharp at any scale.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Vec.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture {
public:
    /// The image at content/PATH.png (PATH may also carry its extension or be an absolute file).
    /// Cached: one path loads once. A missing or unreadable image logs one error naming the path
    /// and returns nullptr (also cached, so the error is not repeated every frame).
    static std::shared_ptr<Texture> loadResource(const std::string& path);
    /// The image of a file the program names itself (a tool's map outside the content folder),
    /// cached by its path; null (and one logged error) when it cannot be read.
    static std::shared_ptr<Texture> loadFile(const std::filesystem::path& file);
    /// A texture from w x h pixels of 4 bytes (r, g, b, a), the top row first. Not cached.
    static std::shared_ptr<Texture> fromRGBA(int width, int height, const std::uint8_t* rgba, std::string name = "");
    /// A texture from a copy of any SDL surface (fonts, code-drawn images). Not cached.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, std::string name = "");
    /// Forgets every cached texture (tests that rewrite fixture files).
    static void clearCache();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// The resource path it was loaded from, or the name given by code.
    const std::string& path() const { return path_; }
    /// The pixel at column x, row y (row 0 at the top), channels 0 to 1; transparent outside.
    Color pixel(int x, int y) const;
    /// Whether every pixel of the rectangle (image pixels, top-left origin) has full alpha; false
    /// for an empty rectangle or one reaching outside the image.
    bool opaqueIn(int x, int y, int w, int h) const;
    /// The pixels in memory (RGBA32), never null.
    SDL_Surface* surface() const { return surface_; }
    /// The SDL texture for the renderer in use, made on demand; nullptr when no renderer is open.
    SDL_Texture* sdlTexture();
    /// The texture for unblended copies of fully opaque parts: the same pixels in the output's
    /// own format where that differs (Renderer::opaqueTextureFormat), so that such a copy is a
    /// plain scaled copy; otherwise sdlTexture(). Never blends.
    SDL_Texture* sdlOpaqueTexture();

private:
    Texture() = default;
    static std::shared_ptr<Texture> adopt(SDL_Surface* rgbaSurface, std::string name);
    static std::shared_ptr<Texture> readImage(const std::string& name, const std::filesystem::path& file);

    SDL_Surface* surface_ = nullptr;
    SDL_Texture* sdl_ = nullptr;
    std::uint64_t sdlGeneration_ = 0;   // the renderer generation sdl_ belongs to
    SDL_Texture* opaqueSdl_ = nullptr;  // only where the output's format differs from sdl_'s
    std::uint64_t opaqueGeneration_ = 0;
    int width_ = 0, height_ = 0;
    std::string path_;
};

}  // namespace engine

#pragma once
// How a mesh is painted: an unlit, alpha-blended texture tinted by a colour. Texture coordinates
// are mapped as uv x textureScale + textureOffset and repeat outside [0, 1], so a tiling texture
// scrolls as the offset grows.
#include <memory>
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    std::shared_ptr<Texture> mainTexture;
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    Color color{1, 1, 1, 1};

    static std::shared_ptr<Material> create(std::shared_ptr<Texture> texture = nullptr);
    /// The shared material of the texture at PATH: every user of the same path gets the same
    /// material, so an animator and a renderer named with one path animate together.
    /// nullptr (after the texture's error) when the image is missing.
    static std::shared_ptr<Material> loadResource(const std::string& path);
    static void clearCache();
};

}  // namespace engine

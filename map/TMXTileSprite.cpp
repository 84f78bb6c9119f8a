// The tileset's image as the scene uses it: loaded on demand, and cut into tile sprites.
#include <filesystem>
#include <string>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "map/TMXTileSet.h"

std::shared_ptr<engine::Texture> TMXTileSet::Texture() const {
    if (texture || texture2D.source.empty()) return texture;
    // A game map names its image as a resource; a map of a tool's, outside the content, by its file.
    if (std::filesystem::path(texture2D.source).is_absolute()) return engine::Texture::loadFile(texture2D.source);
    return engine::Texture::loadResource(texture2D.source);
}

std::shared_ptr<engine::Sprite> TMXTileSet::GetSprite(int id, float pixelsPerUnit) const {
    std::shared_ptr<engine::Texture> image = Texture();
    if (!image) return nullptr;
    // GetSource measures from the image's bottom edge, sprites from its top.
    const engine::Rect rect = engine::Sprite::fromBottomRect(GetSource(id), image->height());
    return engine::Sprite::create(std::move(image), rect, {0, 0}, pixelsPerUnit, name + ":" + std::to_string(id));
}

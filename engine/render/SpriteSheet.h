#pragma once
// A sprite sheet: a PNG and its description PATH.sheet.json (format in docs/sprite-sheets.md).
// A PNG without a description is a sheet of one sprite covering the whole image.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteSheet {
public:
    /// The sheet at content/PATH.png (+ PATH.sheet.json). Cached: one path loads once. A missing
    /// image or a malformed description logs one error naming the file and returns nullptr.
    static std::shared_ptr<SpriteSheet> loadResource(const std::string& path);
    static void clearCache();
    /// A sheet of that texture from the text of its description; DataError naming `file` when malformed.
    static std::shared_ptr<SpriteSheet> parse(const std::string& text, const std::shared_ptr<Texture>& texture,
                                              const std::string& path, const std::string& file);

    const std::string& path() const { return path_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// In sheet order: a sprite's index is its place in the description.
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
    size_t size() const { return sprites_.size(); }
    /// The sprite at index, or nullptr when out of range.
    std::shared_ptr<Sprite> at(int index) const;
    /// The first sprite with that name, or nullptr.
    std::shared_ptr<Sprite> find(const std::string& name) const;

private:
    std::string path_;
    std::shared_ptr<Texture> texture_;
    float pixelsPerUnit_ = 100;
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine

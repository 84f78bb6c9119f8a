#pragma once
// A sprite: a rectangle of a texture with a pivot (its origin) and a size in world units.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
public:
    std::shared_ptr<Texture> texture;
    /// x, y, width, height in image pixels, origin at the image's top-left, y downwards (as in
    /// sheet files). See fromBottomRect for rectangles measured from the image's bottom edge.
    Rect rect;
    /// The origin as a fraction of the rectangle: (0, 0) bottom-left, (0.5, 0.5) the centre.
    Vec2 pivot{0.5f, 0.5f};
    /// Image pixels per world unit.
    float pixelsPerUnit = 100;
    std::string name;

    /// "Images/X/sheet:3" (index in the sheet), "Images/X/sheet:name", or "Images/X/pic" (sprite 0
    /// of the sheet, or the whole image when it has no description). Cached with its sheet; a bad
    /// path logs one error naming it and returns nullptr.
    static std::shared_ptr<Sprite> loadResource(const std::string& path);
    /// Every sprite of a sheet in sheet order; empty (after one error) when it cannot be loaded.
    static std::vector<std::shared_ptr<Sprite>> loadAll(const std::string& sheetPath);
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100, std::string name = "");
    /// The top-down rectangle of one measured from the image's bottom edge (lower-left x, y).
    static Rect fromBottomRect(Rect bottomUp, int imageHeight) {
        return {bottomUp.x, float(imageHeight) - bottomUp.y - bottomUp.h, bottomUp.w, bottomUp.h};
    }

    /// Every pixel of the rectangle is fully opaque (looked up once per texture and rectangle):
    /// such a sprite may be copied without blending.
    bool opaque() const;

    /// Width and height in world units at scale 1.
    Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    /// The rectangle in the sprite's own space (world units, the pivot at the origin).
    Rect localBounds() const {
        Vec2 s = size();
        return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    }

private:
    mutable const Texture* opaqueTexture_ = nullptr;  // what opaque_ was found for
    mutable Rect opaqueRect_{};
    mutable bool opaque_ = false;
};

}  // namespace engine

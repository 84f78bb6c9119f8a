/*
 * Turns resource paths into shared sprites and answers whether a sprite's pixels are opaque. Both
 * loaders go through SpriteSheet, which supplies the sprite objects, while create builds one
 * directly from a texture and a rectangle. The opacity answer is cached in the sprite itself.
 */
#include "engine/render/Sprite.h"

#include <cmath>

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/SpriteSheet.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       std::string name) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    // Zero or negative falls back to 100, since size() divides by this value.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->name = std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::loadResource(const std::string& path) {
    std::string sheetPath = path;
    std::string selector;
    size_t colon = path.rfind(':');
    // Only a colon after the last slash starts a selector: "Images/X/sheet:3" splits into
    // "Images/X/sheet" and "3", while "C:/art/pic" stays whole.
    if (colon != std::string::npos && path.find('/', colon) == std::string::npos) {
        sheetPath = path.substr(0, colon);
        selector = path.substr(colon + 1);
    }
    auto sheet = SpriteSheet::loadResource(sheetPath);
    if (!sheet) return nullptr;  // the sheet has said why
    if (selector.empty()) return sheet->at(0);

    std::shared_ptr<Sprite> found;
    bool isIndex = selector.find_first_not_of("0123456789") == std::string::npos;
    // An all-digit selector is always an index, never a name. Nine digits at most fit an int; a
    // longer run could make std::stoi throw, so it counts as not found.
    if (isIndex)
        found = selector.size() <= 9 ? sheet->at(std::stoi(selector)) : nullptr;
    else
        found = sheet->find(selector);
    if (!found) {
        static std::unordered_set<std::string> reported;
        if (reported.insert(path).second)
            Log::error("sprite '" + path + "': " +
                       (isIndex ? "the sheet has " + std::to_string(sheet->size()) + " sprites"
                                : "the sheet has no sprite named '" + selector + "'"));
    }
    return found;
}

std::vector<std::shared_ptr<Sprite>> Sprite::loadAll(const std::string& sheetPath) {
    auto sheet = SpriteSheet::loadResource(sheetPath);
    if (!sheet) return {};
    return sheet->sprites();
}

bool Sprite::opaque() const {
    if (!texture) return false;
    // The texture and rectangle are public and can change, so the cached answer holds only while
    // both still match.
    if (opaqueTexture_ == texture.get() && opaqueRect_.x == rect.x && opaqueRect_.y == rect.y &&
        opaqueRect_.w == rect.w && opaqueRect_.h == rect.h)
        return opaque_;
    opaqueTexture_ = texture.get();
    opaqueRect_ = rect;
    opaque_ = texture->opaqueIn(int(std::lround(rect.x)), int(std::lround(rect.y)), int(std::lround(rect.w)),
                                int(std::lround(rect.h)));
    return opaque_;
}

}  // namespace engine

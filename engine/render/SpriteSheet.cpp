/*
 * Turns an image path into a sheet of sprites and remembers the result per path. A load takes the
 * texture first, then looks for the description beside it: without one the whole image becomes a
 * single sprite, with one the text goes through parse, which checks each entry against the
 * texture's size before making its sprite. Parse signals trouble by throwing DataError, while a
 * load turns that into one reported error and a null sheet. The cache takes no lock, so loads must
 * not run at the same time.
 */
#include "engine/render/SpriteSheet.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonText.h"
#include "engine/resources/ContentRoot.h"

namespace engine {
namespace {
// A null entry means the path was tried without success; no entry means it was not tried since the
// last clear.
std::unordered_map<std::string, std::shared_ptr<SpriteSheet>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<SpriteSheet>> c;
    return c;
}

// Carries just the complaint, such as "sprite 3 must be an object"; parse catches it and adds the
// file.
struct SheetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

float number(const nlohmann::json& j, const std::string& what) {
    float v = 0;
    if (!j.is_number()) throw SheetError(what + " must be a number, got " + excerpt(j));
    if (!finiteFloat(j, v)) throw SheetError(what + ": the number " + excerpt(j) + " is out of range");
    return v;
}

// Below this one image pixel would cover a hundred world units, wider than any view.
constexpr float kMinPixelsPerUnit = 0.01f;

std::string stem(const std::string& path) {
    const std::string ext = ".png";
    // Requiring a longer path keeps the size subtraction from wrapping below zero, and leaves a
    // bare ".png" as it is.
    if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
        return path.substr(0, path.size() - ext.size());
    return path;
}

// Sprites without a name of their own are called after the sheet's file name and their index.
std::string shortName(const std::string& path) {
    std::string base = stem(path);
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    return base.substr(base.find_last_of('/') + 1);
}
}  // namespace

std::shared_ptr<SpriteSheet> SpriteSheet::parse(const std::string& text, const std::shared_ptr<Texture>& texture,
                                                const std::string& path, const std::string& file) {
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->path_ = path;
    sheet->texture_ = texture;
    const std::string baseName = shortName(path);
    // Stays outside the try, so whatever parseContentJson throws leaves without the prefix added
    // below.
    const nlohmann::json doc = parseContentJson(text, file);
    try {
        if (!doc.is_object()) throw SheetError("must be an object");
        sheet->pixelsPerUnit_ = doc.contains("pixelsPerUnit") ? number(doc["pixelsPerUnit"], "pixelsPerUnit") : 100;
        // The default of 100 passes this test, so the message reads the key only when it is
        // present; indexing a const json object by a missing key is undefined.
        if (!(sheet->pixelsPerUnit_ >= kMinPixelsPerUnit))
            throw SheetError("pixelsPerUnit must be at least 0.01, got " + excerpt(doc["pixelsPerUnit"]));
        // A missing key yields a null value, which fails the list test just as a wrong type does.
        const auto& list = doc.value("sprites", nlohmann::json());
        if (!list.is_array()) throw SheetError("'sprites' must be a list");
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& e = list[i];
            std::string where = "sprite " + std::to_string(i);
            if (!e.is_object()) throw SheetError(where + " must be an object");
            const auto& r = e.value("rect", nlohmann::json());
            if (!r.is_array() || r.size() != 4) throw SheetError(where + ": 'rect' must be [x, y, w, h]");
            Rect rect{number(r[0], where + " rect"), number(r[1], where + " rect"), number(r[2], where + " rect"),
                      number(r[3], where + " rect")};
            // The far edges may touch the image's: in a 64x32 image [48, 0, 16, 32] ends at 64 and
            // passes, while [49, 0, 16, 32] ends at 65 and fails.
            if (rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.w > texture->width() ||
                rect.y + rect.h > texture->height())
                throw SheetError(where + ": rect " + excerpt(r) + " lies outside the " +
                                 std::to_string(texture->width()) + "x" + std::to_string(texture->height()) + " image");
            Vec2 pivot{0.5f, 0.5f};
            if (e.contains("pivot")) {
                const auto& p = e["pivot"];
                if (!p.is_array() || p.size() != 2) throw SheetError(where + ": 'pivot' must be [x, y]");
                pivot = {number(p[0], where + " pivot"), number(p[1], where + " pivot")};
            }
            // For Images/Hero.png the sprite at index 2 becomes Hero_2; named sprites count
            // towards the index too.
            std::string name = baseName + "_" + std::to_string(i);
            if (e.contains("name")) {
                if (!e["name"].is_string()) throw SheetError(where + ": 'name' must be text");
                name = e["name"].get<std::string>();
            }
            sheet->sprites_.push_back(Sprite::create(texture, rect, pivot, sheet->pixelsPerUnit_, name));
        }
        if (sheet->sprites_.empty()) throw SheetError("lists no sprites");
    } catch (const DataError&) {
        // Passed on as it is, ahead of the wider handler that would put the sheet prefix on it.
        throw;
    } catch (const std::exception& e) {
        throw DataError("sprite sheet " + file, e.what());
    }
    return sheet;
}

std::shared_ptr<Sprite> SpriteSheet::at(int index) const {
    if (index < 0 || index >= int(sprites_.size())) return nullptr;
    return sprites_[size_t(index)];
}

std::shared_ptr<Sprite> SpriteSheet::find(const std::string& name) const {
    // Names are not checked for duplicates when parsed, so sheet order decides which one wins.
    for (auto& s : sprites_)
        if (s->name == name) return s;
    return nullptr;
}

// Sheets still held elsewhere live on. Textures have their own cache: unless that is cleared too,
// the next load reads the description anew but reuses the old image.
void SpriteSheet::clearCache() { cache().clear(); }

std::shared_ptr<SpriteSheet> SpriteSheet::loadResource(const std::string& path) {
    auto& c = cache();
    if (auto it = c.find(path); it != c.end()) return it->second;
    // Inserting first leaves a null in place for the early returns below. A reference into an
    // unordered_map stays valid even if the map grows meanwhile.
    auto& slot = c[path];  // a failure is remembered too, so it is reported once
    auto texture = Texture::loadResource(path);
    if (!texture) return nullptr;

    // The extension is cut first, so Hero and Hero.png both look for Hero.sheet.json, though each
    // is cached as a sheet of its own.
    auto description = findContentFile(stem(path), {".sheet.json"});
    if (description.empty()) {
        auto sheet = std::make_shared<SpriteSheet>();
        sheet->path_ = path;
        sheet->texture_ = texture;
        // At 100 pixels per unit a 200x50 image covers 2 by 0.5 world units.
        sheet->sprites_.push_back(Sprite::create(texture, {0, 0, float(texture->width()), float(texture->height())},
                                                 {0.5f, 0.5f}, 100, shortName(path)));
        slot = sheet;
        return sheet;
    }
    std::shared_ptr<SpriteSheet> sheet;
    try {
        sheet = parse(readContentText(description.string()), texture, path, description.string());
    } catch (const DataError& e) {
        Scene::reportContentError(e.what());
        return nullptr;
    }
    slot = sheet;
    return sheet;
}

}  // namespace engine

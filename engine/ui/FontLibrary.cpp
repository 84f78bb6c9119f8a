/*
 * Finds, opens and caches fonts for text drawing. The TrueType handles, the bitmap-or-not answers
 * and the set of paths already reported live in function-local statics that last until clear().
 * Failures are cached like successes, so a font file added later is not noticed before then.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/SpriteSheet.h"
#include "engine/resources/ContentRoot.h"

namespace engine {
namespace {
std::map<std::tuple<std::string, int, int>, TTF_Font*>& fonts() {
    static std::map<std::tuple<std::string, int, int>, TTF_Font*> f;
    return f;
}
std::set<std::string>& reported() {
    static std::set<std::string> r;
    return r;
}
void reportOnce(const std::string& path, const std::string& line) {
    // Keyed by path alone: a font missing at three sizes gives one error line, not three.
    if (reported().insert(path).second) Log::error(line);
}
std::map<std::string, bool>& bitmapKinds() {
    static std::map<std::string, bool> k;
    return k;
}
}  // namespace

bool FontLibrary::isBitmap(const std::string& path) {
    // Asked for every label every frame: look at the files once.
    auto [it, fresh] = bitmapKinds().try_emplace(path, false);
    // A .ttf wins when both kinds of file exist; a path with neither is not a bitmap font.
    if (fresh) it->second = findContentFile(path, {".ttf"}).empty() && !findContentFile(path, {".sheet.json"}).empty();
    return it->second;
}

TTF_Font* FontLibrary::ttf(const std::string& path, int pixelSize, int outline) {
    // The outline is part of the key because it is a setting of the opened font itself; sharing
    // one handle would change the other users' glyphs.
    auto key = std::make_tuple(path, pixelSize, outline);
    if (auto it = fonts().find(key); it != fonts().end()) return it->second;
    TTF_Font* font = nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        reportOnce(path, "font " + path + ": cannot start SDL_ttf: " + TTF_GetError());
    } else if (auto file = findContentFile(path, {".ttf"}); file.empty()) {
        reportOnce(path, "font " + path + ": no such file (content/" + path + ".ttf)");
    } else if (!(font = TTF_OpenFont(file.string().c_str(), pixelSize))) {
        reportOnce(path, "font " + file.string() + ": cannot open: " + TTF_GetError());
    } else {
        TTF_SetFontOutline(font, outline);
    }
    fonts()[key] = font;  // a failure is remembered too, so it is reported once
    return font;
}

std::shared_ptr<SpriteSheet> FontLibrary::bitmap(const std::string& path) { return SpriteSheet::loadResource(path); }

int FontLibrary::bitmapLineHeight(const SpriteSheet& sheet) {
    // Starts at 1, so an empty sheet still gives a usable height.
    int h = 1;
    for (auto& s : sheet.sprites())
        if (s && s->rect.h > h) h = static_cast<int>(s->rect.h);
    return h;
}

void FontLibrary::clear() {
    // Fonts must be closed before TTF_Quit. Pointers handed out by ttf() are invalid from here on.
    for (auto& [key, font] : fonts())
        if (font) TTF_CloseFont(font);
    fonts().clear();
    if (TTF_WasInit()) TTF_Quit();
    reported().clear();
    bitmapKinds().clear();
}

}  // namespace engine

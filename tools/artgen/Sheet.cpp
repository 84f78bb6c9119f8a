/*
 * Collects drawn images into named sheets and tilesets, packs them and writes them out. buildAll()
 * runs the builders, which add sprites with a pivot in pixels. pack() then gives each sprite a
 * rectangle, and sheetJson() pairs rectangles with sprites by position, so neither list may be
 * reordered in between. writeAll() exports a PNG and a JSON per sheet and a PNG per tileset,
 * leaving out review-only sheets. writeContactSheet() lays the images whose path matches a filter
 * on one labelled page.
 */
#include "tools/artgen/Sheet.h"

#include "tools/artgen/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace art {

void Sheet::add(const std::string& name, const Canvas& img, int pivotX, int pivotY, bool trim) {
    int x0, y0, x1, y1;
    // An image with nothing opaque is kept at full size; one with no pixels becomes 1 by 1, so
    // dividing by its size later is defined.
    if (!trim || !img.bounds(x0, y0, x1, y1)) {
        sprites.push_back({name, img.empty() ? Canvas(1, 1) : img, pivotX, pivotY});
        return;
    }
    // Keep the pivot inside (or on the edge of) the rectangle so its fraction stays in 0..1.
    x0 = std::min(x0, pivotX);
    // A pivot names the edge before its pixel, so pivotX - 1 is enough on this side. With opaque
    // columns 5 to 10 and pivot 16 in a 32-wide image, the crop is columns 5 to 15 and the pivot
    // becomes 11, its right edge.
    x1 = std::max(x1, pivotX - 1);
    y0 = std::min(y0, pivotY);
    y1 = std::max(y1, pivotY - 1);
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(img.w() - 1, x1);
    y1 = std::min(img.h() - 1, y1);
    sprites.push_back({name, img.crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1), pivotX - x0, pivotY - y0});
}

void Sheet::addCentered(const std::string& name, const Canvas& img) {
    sprites.push_back({name, img, img.w() / 2, img.h() / 2});
}

// The pivot lies just under the last row, which sheetJson() writes as 0.
void Sheet::addBottom(const std::string& name, const Canvas& img) {
    sprites.push_back({name, img, img.w() / 2, img.h()});
}

int Tileset::add(const std::string& name, const Canvas& tile) {
    tiles.push_back(tile);
    names.push_back(name);
    return int(tiles.size()) - 1;
}

Sheet& ArtSet::sheet(const std::string& path, int ppu) {
    sheets.push_back(Sheet{path, ppu, {}});
    return sheets.back();
}

Tileset& ArtSet::tileset(const std::string& path, int columns) {
    tilesets.push_back(Tileset{path, columns, {}, {}});
    return tilesets.back();
}

ArtSet buildAll() {
    ArtSet set;
    // addReview() holds pointers into sheets while adding another one; the reserve keeps them
    // valid as long as the count stays within it.
    set.sheets.reserve(128);
    set.tilesets.reserve(32);
    addHero(set);
    addEffects(set);
    addEnemies(set);
    addBosses(set);
    addTiles(set);
    addUi(set);
    addFont(set);
    addReview(set);
    return set;
}

PackedSheet pack(const Sheet& s) {
    // Shelf packing in sheet order with a one-pixel gap, so neighbours never bleed.
    long area = 0;
    int widest = 1;
    for (const Sprite& sp : s.sprites) {
        area += long(sp.img.w() + 1) * (sp.img.h() + 1);
        widest = std::max(widest, sp.img.w() + 2);
    }
    // Doubles the width until a square of that side has half as much room again as the sprites
    // need. Ten 31 by 31 sprites need 10240 with gaps, so 64 fails and 128, giving 16384 against
    // 15360, is taken.
    int width = 64;
    while (width < widest || long(width) * width < area * 3 / 2) width *= 2;
    // Caps the width at 2048 unless a single sprite needs more.
    width = std::min(width, std::max(widest, 2048));
    PackedSheet p;
    int x = 1, y = 1, shelf = 0;
    for (const Sprite& sp : s.sprites) {
        if (x + sp.img.w() + 1 > width) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        // Four ints per sprite, in sprite order: sprite i starts at rects[i * 4].
        p.rects.insert(p.rects.end(), {x, y, sp.img.w(), sp.img.h()});
        x += sp.img.w() + 1;
        shelf = std::max(shelf, sp.img.h());
    }
    int height = y + shelf + 1;
    p.image = Canvas(width, height);
    for (size_t i = 0; i < s.sprites.size(); ++i) p.image.blit(s.sprites[i].img, p.rects[i * 4], p.rects[i * 4 + 1]);
    return p;
}

Canvas tilesetImage(const Tileset& t) {
    // Rounds up: 9 tiles in 8 columns take 2 rows. An empty tileset still gives one blank row.
    int rows = (int(t.tiles.size()) + t.columns - 1) / t.columns;
    Canvas img(t.columns * 16, std::max(1, rows) * 16);
    for (size_t i = 0; i < t.tiles.size(); ++i)
        img.blit(t.tiles[i], int(i % size_t(t.columns)) * 16, int(i / size_t(t.columns)) * 16);
    return img.scaled(4);
}

namespace {
std::string fraction(int num, int den) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", double(num) / double(den));
    std::string s = buf;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    // A value of 1.0000 has been cut to "1." by now and becomes "1", while 0.5000 stops at "0.5".
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string escape(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (c == '"' || c == '\\') o += '\\';
        o += c;
    }
    return o;
}
}  // namespace

std::string sheetJson(const Sheet& s, const PackedSheet& p) {
    std::string j = "{\n  \"pixelsPerUnit\": " + std::to_string(s.pixelsPerUnit) + ",\n  \"sprites\": [\n";
    for (size_t i = 0; i < s.sprites.size(); ++i) {
        const Sprite& sp = s.sprites[i];
        const int* r = &p.rects[i * 4];
        // Rectangles count y from the top, but the pivot fraction counts from the bottom: pivotY
        // 24 in a height of 32 gives 0.25.
        j += "    { \"name\": \"" + escape(sp.name) + "\", \"rect\": [" + std::to_string(r[0]) + ", " +
             std::to_string(r[1]) + ", " + std::to_string(r[2]) + ", " + std::to_string(r[3]) + "], \"pivot\": [" +
             fraction(sp.pivotX, sp.img.w()) + ", " + fraction(sp.img.h() - sp.pivotY, sp.img.h()) + "] }";
        j += i + 1 < s.sprites.size() ? ",\n" : "\n";
    }
    j += "  ]\n}\n";
    return j;
}

bool writeAll(const ArtSet& set, const std::string& outDir) {
    namespace fs = std::filesystem;
    auto prepare = [&](const std::string& path) {
        fs::path f = fs::path(outDir) / path;
        std::error_code ec;
        // The error code keeps this from throwing; if the directory is missing afterwards,
        // writeFile() fails and the caller reports it.
        fs::create_directories(f.parent_path(), ec);
        return f.string();
    };
    for (const Sheet& s : set.sheets) {
        if (s.reviewOnly) continue;
        std::string base = prepare(s.path);
        PackedSheet p = pack(s);
        std::string json = sheetJson(s, p);
        if (!writeFile(base + ".png", encodePng(p.image)) ||
            !writeFile(base + ".sheet.json", std::vector<uint8_t>(json.begin(), json.end()))) {
            std::fprintf(stderr, "artgen: cannot write %s\n", (base + ".png").c_str());
            return false;
        }
    }
    for (const Tileset& t : set.tilesets) {
        std::string base = prepare(t.path);
        if (!writeFile(base + ".png", encodePng(tilesetImage(t)))) {
            std::fprintf(stderr, "artgen: cannot write %s\n", (base + ".png").c_str());
            return false;
        }
    }
    return true;
}

bool writeContactSheet(const ArtSet& set, const std::string& file, const std::string& filter, int zoom) {
    struct Entry {
        std::string label;
        Canvas img;
    };
    std::vector<Entry> entries;
    for (const Sheet& s : set.sheets)
        if (s.path.find(filter) != std::string::npos) {
            Canvas img = pack(s).image;
            int k = img.w() < 200 && img.h() < 200 ? 2 : 1;
            entries.push_back({s.path + " (" + std::to_string(s.sprites.size()) + ")", img.scaled(k)});
        }
    for (const Tileset& t : set.tilesets)
        if (t.path.find(filter) != std::string::npos) {
            int rows = (int(t.tiles.size()) + t.columns - 1) / t.columns;
            Canvas img(t.columns * 16, rows * 16);
            for (size_t i = 0; i < t.tiles.size(); ++i)
                img.blit(t.tiles[i], int(i % size_t(t.columns)) * 16, int(i / size_t(t.columns)) * 16);
            entries.push_back({t.path + " (" + std::to_string(t.tiles.size()) + " tiles)", img.scaled(2)});
        }
    // Lays out narrower before zooming, so the final page stays about 1800 wide: zoom 3 works at
    // 600.
    const int width = zoom > 1 ? 1800 / zoom : 1800;
    int x = 8, y = 8, shelf = 0;
    // Positions are worked out first because the page height is known only once all entries are
    // placed.
    std::vector<int> pos;
    for (const Entry& e : entries) {
        int w = std::max(e.img.w(), textWidth(e.label)) + 12;
        int h = e.img.h() + 24;
        // The x > 8 test keeps an entry wider than the page from leaving an empty row above it;
        // set() cuts off what sticks out.
        if (x + w > width && x > 8) {
            x = 8;
            y += shelf + 8;
            shelf = 0;
        }
        pos.insert(pos.end(), {x, y});
        x += w;
        shelf = std::max(shelf, h);
    }
    Canvas out(width, y + shelf + 8);
    out.fill(INK);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        int ex = pos[i * 2], ey = pos[i * 2 + 1];
        drawText(out, ex, ey, e.label, WHITE);
        // A two-tone checker behind the art shows what is transparent.
        for (int j = 0; j < e.img.h(); ++j)
            for (int k = 0; k < e.img.w(); ++k) out.set(ex + k, ey + 14 + j, ((k / 8 + j / 8) % 2) ? NAVY : SEA_D);
        out.blit(e.img, ex, ey + 14);
    }
    return writeFile(file, encodePng(zoom > 1 ? out.scaled(zoom) : out));
}

}  // namespace art

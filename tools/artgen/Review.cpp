// A mock play field per world, composed from the generated sheets, for the contact sheet only:
// it shows whether characters read against the tiles and strips they will stand on.
#include "tools/artgen/Sheet.h"

namespace art {

namespace {
// The pointer leads into set.sheets, so it lasts only until that vector reallocates; null means no
// sheet has this path.
const Sheet* findSheet(const ArtSet& set, const std::string& path) {
    for (const Sheet& s : set.sheets)
        if (s.path == path) return &s;
    return nullptr;
}
const Tileset* findTileset(const ArtSet& set, const std::string& path) {
    for (const Tileset& t : set.tilesets)
        if (t.path == path) return &t;
    return nullptr;
}
// (x, y) is where the sprite's pivot lands. Mirroring moves the pivot to img.w() - pivotX: for a
// sprite 20 wide with pivot 8, the left edge goes to x - 8 normally and x - 12 when flipped. A
// null sheet or unknown name draws nothing.
void put(Canvas& c, const Sheet* s, const std::string& name, int x, int y, bool flip = false) {
    if (!s) return;
    for (const Sprite& sp : s->sprites)
        if (sp.name == name) {
            c.blit(flip ? sp.img.flippedX() : sp.img, flip ? x - (sp.img.w() - sp.pivotX) : x - sp.pivotX,
                   y - sp.pivotY);
            return;
        }
}
}  // namespace

// Must run after the builders whose sheets it draws from. The pointers taken here have to survive
// the set.sheet() call below, which relies on the room buildAll() reserves.
void addReview(ArtSet& set) {
    const Sheet* top = findSheet(set, "Images/Games/Hero/hero_top");
    const Sheet* bottom = findSheet(set, "Images/Games/Hero/hero_bottom");
    const Sheet* runner = findSheet(set, "Images/Games/Enemies/runner");
    const Sheet* lie = findSheet(set, "Images/Games/Enemies/lie");
    const Sheet* sky = findSheet(set, "Images/Games/Background/sky");
    const Sheet* clouds = findSheet(set, "Images/Games/Background/clouds");
    const Sheet* bridge = findSheet(set, "Images/Games/Level_1/bridge");
    const Sheet* pu = findSheet(set, "Images/Games/Effects/PowerUp");
    const Sheet* hb = findSheet(set, "Images/Games/Bullets/hero_bullet");
    const Sheet* eb = findSheet(set, "Images/Games/Bullets/enemy_bullet");
    Sheet& rev = set.sheet("Review/scenes");
    // writeAll() skips such sheets, while writeContactSheet() still shows them.
    rev.reviewOnly = true;
    for (int level = 1; level <= 3; ++level) {
        const int W = 320, H = 180;  // one screen of art pixels at 1280x720
        Canvas c(W, H);
        if (sky) {
            // Takes one sky sprite per level, in order, so the sheet needs at least three. It is
            // repeated across but stretched down to fill the screen height.
            const Sprite& s = sky->sprites[size_t(level - 1)];
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) c.set(x, y, s.img.at(x % s.img.w(), y * s.img.h() / H));
        }
        put(c, clouds, "cloud_0", 60, 30);
        put(c, clouds, "cloud_2", 230, 20);
        const std::string lv = std::to_string(level);
        const char* strips[3] = {"_far", "_mid", "_near"};
        const int stripY[3] = {40, 60, 84};
        // Strips are painted far to near, so nearer ones cover the others. Tiles sit eight to a
        // row, making a strip 128 pixels wide; three copies span 384 and cover the 320-pixel
        // scene.
        for (int i = 0; i < 3; ++i) {
            const Tileset* t = findTileset(set, "Images/Tiles/Level_1/bg" + lv + strips[i]);
            if (!t) continue;
            for (size_t k = 0; k < t->tiles.size(); ++k)
                for (int rep = 0; rep < 3; ++rep)
                    c.blit(t->tiles[k], rep * 128 + int(k % 8) * 16, stripY[i] + int(k / 8) * 16);
        }
        const Tileset* ts = findTileset(set, "Images/Tiles/Level_1/level" + lv);
        if (ts) {
            // Positions are in 16-pixel cells. The index isn't checked, and the highest used below
            // is 31, so the tileset must hold at least 32 tiles.
            auto tile = [&](int idx, int tx, int ty) { c.blit(ts->tiles[size_t(idx)], tx * 16, ty * 16); };
            // Row 8 starts at y = 128, the height at which the hero's lower half and the runner
            // are placed.
            for (int tx = 0; tx < 9; ++tx) {
                tile(tx == 0 ? 2 : (tx == 8 ? 3 : (tx % 3 ? 2 : 14)), tx, 8);
                tile(tx == 8 ? 10 : (tx % 2 ? 9 : 11), tx, 9);
                tile(tx == 8 ? 10 : 9, tx, 10);
                tile(tx == 8 ? 18 : 17, tx, 11);
            }
            for (int tx = 9; tx < 20; ++tx) {
                tile(tx % 2 ? 12 : 22, tx, 9);
                tile(13, tx, 10);
                tile(13, tx, 11);
            }
            // Row 6 starts at y = 96, and columns 15 to 18 span x 240 to 303, which puts the prone
            // figure at (270, 96) on top.
            tile(1, 15, 6);
            tile(2, 16, 6);
            tile(2, 17, 6);
            tile(3, 18, 6);
            tile(16, 15, 7);
            tile(17, 16, 7);
            tile(17, 17, 7);
            tile(18, 18, 7);
            tile(4, 4, 5);
            tile(5, 5, 5);
            tile(6, 6, 5);
            tile(24, 1, 7);
            tile(24, 1, 6);
            tile(24, 1, 5);
            tile(26, 0, 4);
            tile(27, 1, 4);
            tile(30, 6, 7);
            tile(31, 3, 7);
        }
        if (level == 1 && bridge)
            for (int i = 0; i < 5; ++i)
                put(c, bridge, i == 0 ? "left_end" : (i == 4 ? "right_end" : "middle"), 144 + i * 16, 140);
        // The hero on the ground, a runner coming at him, a prone rifleman on the ledge.
        put(c, bottom, "run_2", 60, 128);
        put(c, top, "normal_1", 60, 112);
        put(c, hb, "n", 82, 104);
        put(c, hb, "n", 100, 104);
        put(c, runner, "run_3", 120, 128, true);
        put(c, lie, "aim_0", 270, 96);
        put(c, eb, "round", 240, 90);
        put(c, pu, "pickup_F_0", 90, 60);
        rev.add("scene_" + lv, c, 0, 0, false);
    }
}

}  // namespace art

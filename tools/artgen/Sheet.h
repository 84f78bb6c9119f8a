// Sprite sheets and tilesets as the generator builds them, and how they are written to disk.
#pragma once

#include "tools/artgen/Raster.h"

#include <string>
#include <vector>

namespace art {

struct Sprite {
    std::string name;
    Canvas img;
    // The pivot in pixels of img: x from its left edge, y from its TOP edge (drawing coordinates).
    int pivotX = 0, pivotY = 0;
};

// A packed sheet: "Images/Games/Effects/PowerUp" -> PowerUp.png + PowerUp.sheet.json.
struct Sheet {
    std::string path;
    int pixelsPerUnit = 25;
    std::vector<Sprite> sprites;
    bool reviewOnly = false;  // shown on the contact sheet only (composed previews), never written

    // Adds a sprite, trimming transparent borders (the pivot stays inside the rectangle).
    void add(const std::string& name, const Canvas& img, int pivotX, int pivotY, bool trim = true);
    // Pivot at the centre of the image.
    void addCentered(const std::string& name, const Canvas& img);
    // Pivot at the middle of the bottom edge.
    void addBottom(const std::string& name, const Canvas& img);
};

// A plain tileset PNG: a grid of 16x16 art-pixel tiles drawn 4x (64 image pixels each).
struct Tileset {
    std::string path;
    int columns = 8;
    std::vector<Canvas> tiles;       // 16x16 each, art pixels
    std::vector<std::string> names;  // one word per tile, for the documentation
    int add(const std::string& name, const Canvas& tile);
};

struct ArtSet {
    std::vector<Sheet> sheets;
    std::vector<std::string> notes;  // measured facts for the documentation (artgen --notes)
    std::vector<Tileset> tilesets;
    Sheet& sheet(const std::string& path, int ppu = 25);
    Tileset& tileset(const std::string& path, int columns);
};

// The families, each filling its part of the set.
void addHero(ArtSet& set);
void addEffects(ArtSet& set);
void addEnemies(ArtSet& set);
void addBosses(ArtSet& set);
void addTiles(ArtSet& set);
void addUi(ArtSet& set);
void addFont(ArtSet& set);
void addReview(ArtSet& set);  // contact-sheet previews, never written

// Everything the game loads, built in a fixed order.
ArtSet buildAll();

struct PackedSheet {
    Canvas image;
    std::vector<int> rects;  // x, y, w, h per sprite
};
PackedSheet pack(const Sheet& s);
Canvas tilesetImage(const Tileset& t);
std::string sheetJson(const Sheet& s, const PackedSheet& p);

// Writes every file under outDir; returns false and prints the failing path on error.
bool writeAll(const ArtSet& set, const std::string& outDir);
// The desktop icons, DIR/hicolor/NxN/apps/NAME.png for 16 to 256 pixels.
bool writeIcons(const std::string& dir, const std::string& name);
// One labelled image of every sheet and tileset, for reviewing the look at a glance.
bool writeContactSheet(const ArtSet& set, const std::string& file, const std::string& filter, int zoom = 1);

}  // namespace art

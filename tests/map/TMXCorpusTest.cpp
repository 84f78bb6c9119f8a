// The real Tiled maps of the shared corpus: every orthogonal, finite map whose first tileset is one
// image loads with the expected sizes and tile counts; the others fail with a clear error.
// Expected numbers were worked out independently of this reader from the files themselves.
#include <gtest/gtest.h>

#include <filesystem>

#include "map/TMXMap.h"
#include "MapText.h"

namespace {

// Reads map files from disk through TMXMap and compares what comes out with tables of expected
// values or error fragments. The TMXCorpus tests run twice, once with the tileset's own picture
// and once with a forced texture, and the parameter decides what they hand to read. The last test
// uses no expected numbers: it compares the meshes of files that hold the same tiles. Where the
// corpus folder is absent, the tests are skipped and do not fail.
struct LayerCount {
    const char* name;
    int tiles;
};

// One expected result. The file is relative to the corpus folder, and width and height count tiles
// while the other sizes are pixels.
struct Loads {
    const char* file;
    int width, height, tileWidth, tileHeight;
    const char* tileset;
    // The tileset's tile size may differ from the map's grid: the isometric grass map has 64 x 32
    // cells and 64 x 64 tiles. The texture need not be a whole number of tiles either: 265 pixels
    // hold 8 columns of 32.
    int setTileWidth, setTileHeight, columns, tileCount, textureWidth, textureHeight;
    std::vector<LayerCount> layers;  // in listLayer order: the file's last layer first
    int groupCount;
};

// A map that must be refused. The expected text is a fragment searched for in the MapError's
// message, so the rest of the wording may change freely.
struct Fails {
    const char* file;
    const char* expected;
};

// One map a row, as the corpus lists them.
// clang-format off
const std::vector<Loads> kLoads = {
    {"baylej-tmx__b64zlib.tmx", 28, 18, 32, 32, "base", 32, 32, 3, 9, 100, 100, {{"Layer", 504}}, 1},
    {"baylej-tmx__b64zstd.tmx", 28, 18, 32, 32, "base", 32, 32, 3, 9, 100, 100, {{"Layer", 504}}, 1},
    {"baylej-tmx__csv.tmx", 28, 18, 32, 32, "base", 32, 32, 3, 9, 100, 100, {{"Layer", 504}}, 1},
    {"baylej-tmx__objecttemplates.tmx", 28, 18, 32, 32, "base", 32, 32, 3, 9, 100, 100, {{"Layer", 504}}, 1},
    {"go-tiled__test_isometric.tmx", 30, 20, 32, 16, "isotiles", 32, 32, 8, 64, 256, 256, {{"Tile Layer 3", 2}, {"Tile Layer 2", 28}, {"Tile Layer 1", 555}}, 0},
    {"maps/tmxlite-parsetest__platform.tmx", 200, 40, 64, 64, "platform", 64, 64, 6, 42, 384, 448, {{"Near", 122}, {"Middle", 2456}, {"Far", 179}}, 1},
    {"node-tmx-parser__lemming-level3-b64gzip.tmx", 200, 70, 16, 16, "default", 16, 16, 4, 48, 64, 192, {{"Ladders", 37}, {"Main", 6176}}, 2},
    {"node-tmx-parser__lemming-level3-csv.tmx", 200, 70, 16, 16, "default", 16, 16, 4, 48, 64, 192, {{"Ladders", 37}, {"Main", 6176}}, 2},
    {"pytiled-parser/maps/pytiled-parser__b64_gzip.tmx", 8, 6, 32, 32, "tile_set_image", 32, 32, 8, 48, 265, 199, {{"Tile Layer 1", 48}}, 1},
    // Infinite maps: the rectangle round their tiles (the size Tiled writes on their layers).
    {"pytiled-parser/maps/pytiled-parser__infinite_map.tmx", 8, 6, 32, 32, "tile_set_image", 32, 32, 8, 48, 265, 199, {{"Tile Layer 1", 48}}, 0},
    {"tiled-examples__isometric_staggered_grass_and_water.tmx", 25, 50, 64, 32, "isometric_grass_and_water", 64, 64, 4, 24, 256, 384, {{"Tile Layer 1", 1250}}, 0},
    {"pytmx__desert.tmx", 40, 40, 32, 32, "Desert", 32, 32, 8, 48, 265, 199, {{"Ground", 1600}}, 0},
    {"pytmx__test01.tmx", 15, 15, 16, 16, "tileset", 16, 16, 16, 336, 256, 336, {{"Tile Layer 2", 24}, {"Tile Layer 1", 60}, {"Grass and Water", 225}}, 1},
    {"rs-tiled__tiled_base64.tmx", 100, 100, 32, 32, "tilesheet", 32, 32, 14, 84, 448, 192, {{"Tile Layer 1", 161}}, 1},
    {"rs-tiled__tiled_base64_gzip.tmx", 100, 100, 32, 32, "tilesheet", 32, 32, 14, 84, 448, 192, {{"Tile Layer 1", 161}}, 1},
    {"rs-tiled__tiled_base64_zlib.tmx", 100, 100, 32, 32, "tilesheet", 32, 32, 14, 84, 448, 192, {{"Tile Layer 1", 161}}, 1},
    {"rs-tiled__tiled_base64_zstandard.tmx", 100, 100, 32, 32, "tilesheet", 32, 32, 14, 84, 448, 192, {{"Tile Layer 1", 161}}, 1},
    {"rs-tiled__tiled_csv.tmx", 100, 100, 32, 32, "tilesheet", 32, 32, 14, 84, 448, 192, {{"Tile Layer 1", 161}}, 1},
    {"rs-tiled__tiled_group_layers.tmx", 8, 8, 32, 32, "tilesheet", 32, 32, 14, 84, 448, 192, {{"tile-3", 9}, {"tile-2", 9}, {"tile-1", 9}}, 0},
    {"rs-tiled__tiled_object_template.tmx", 3, 3, 32, 32, "tilesheet", 32, 32, 14, 84, 448, 192, {{"Tile Layer 1", 9}}, 1},
    {"rs-tiled__tiled_oblique.tmx", 4, 4, 32, 32, "tilesheet", 32, 32, 14, 84, 448, 192, {{"Tile Layer 1", 16}}, 0},
    {"rs-tiled__tiled_xml.tmx", 100, 100, 32, 32, "tilesheet", 32, 32, 14, 84, 448, 192, {{"Tile Layer 1", 70}}, 0},
    {"tiled-2009__desert.tmx", 40, 40, 32, 32, "Desert", 32, 32, 8, 48, 265, 199, {{"Ground", 1600}}, 0},
    {"tiled-2009__sewers.tmx", 50, 50, 24, 24, "sewer_tileset", 24, 24, 8, 72, 192, 217, {{"Top", 30}, {"Bottom", 2500}}, 0},
    {"tiled-examples__desert.tmx", 40, 40, 32, 32, "Desert", 32, 32, 8, 48, 265, 199, {{"Ground", 1600}}, 0},
    {"tiled-examples__hexagonal-mini.tmx", 20, 20, 14, 12, "hex mini", 18, 18, 5, 20, 106, 72, {{"Ground", 400}}, 0},
    {"tiled-examples__island.tmx", 58, 47, 16, 16, "beach_tileset", 16, 16, 36, 936, 576, 416, {{"Over", 69}, {"Fringe", 81}, {"Ground", 2726}}, 1},
    {"tiled-examples__isometric_grass_and_water.tmx", 25, 25, 64, 32, "isometric_grass_and_water", 64, 64, 4, 24, 256, 384, {{"Tile Layer 1", 625}}, 0},
    {"tiled-examples__orthogonal-outside.tmx", 45, 31, 16, 16, "outdoor", 16, 16, 24, 288, 384, 192, {{"Fringe", 190}, {"Ground", 1395}}, 1},
    {"tiled-examples__perspective_walls.tmx", 32, 32, 31, 31, "perspective_walls", 64, 64, 4, 16, 256, 256, {{"Walls level 3", 1}, {"Walls level 2", 1}, {"Walls", 77}}, 0},
    {"tiled-examples__sewers.tmx", 50, 50, 24, 24, "sewer_tileset", 24, 24, 8, 72, 192, 217, {{"Top", 30}, {"Bottom", 2500}}, 0},
    {"tiled-examples__test_hexagonal_tile_60x60x30.tmx", 20, 20, 60, 60, "test_hexagonal_tile_60x60x30", 60, 60, 1, 1, 60, 60, {{"Tile Layer 1", 14}}, 0},
    {"tmxlite-sfml__demo.tmx", 15, 8, 64, 64, "tileset", 64, 64, 6, 42, 384, 448, {{"Tile Layer 3", 6}, {"Tile Layer 2", 2}, {"Tile Layer 1", 14}}, 0},
};
// clang-format on

const std::vector<Fails> kFails = {
    {"pytiled-parser/maps/pytiled-parser__cross_format_tileset.tmx", "JSON tilesets are not read"},
    // Its layers use a second tileset.
    {"rs-tiled__tiled_base64_zlib_infinite.tmx", "is not one of the tileset's 84 tiles"},
    {"rs-tiled__tiled_object_nested_list_property.tmx", "no tileset element"},
    {"tiled-tests__mapobject.tmx", "no tileset element"},
};

// Builds the path without looking at the disk; whether the folder exists is asked separately,
// before a test reads from it.
std::filesystem::path corpus() { return std::filesystem::path(SHARED_DIR) / "tmx-corpus"; }

// Gives back a map that has been through Init. Errors are not caught here, because the callers
// decide whether one is a failure or the expected result. An empty force leaves the tileset with
// its own picture.
TMXMap read(const std::string& file, const std::optional<TMXTexture>& force) {
    TMXMap map;
    // The forced texture and the file must both be set before Init runs.
    map.textureForce = force;
    map.SetLevelFile(corpus() / file);
    map.Init();
    return map;
}

// Checks that the triangulated mesh agrees with itself: one uv and one normal for each vertex, and
// indices that stay inside the vertex list. A failed ASSERT leaves only this function, so the
// caller goes on with its next layer.
void checkMesh(const TMXLayer& layer) {
    const engine::Mesh m = layer.mesh->triangulated();
    ASSERT_EQ(m.uv.size(), m.vertices.size());
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    // Each quad has 4 vertices and is drawn as two triangles, so 9 quads give 36 vertices and 36 /
    // 4 * 6 = 54 indices.
    ASSERT_EQ(m.triangles.size(), m.vertices.size() / 4 * 6);
    // The cast turns a negative index into a huge number, so this one comparison catches both ends
    // of the range.
    for (int i : m.triangles) ASSERT_LT(static_cast<std::size_t>(i), m.vertices.size());
}

}  // namespace

// The parameter is true when the tests should force a texture in place of the tileset's picture.
class TMXCorpus : public ::testing::TestWithParam<bool> {
protected:
    // A skip raised in SetUp keeps the test's body from running, so the bodies need not check for
    // the folder again.
    void SetUp() override {
        if (!std::filesystem::is_directory(corpus())) GTEST_SKIP() << "no corpus at " << corpus();
    }
};

TEST_P(TMXCorpus, ReadableMapsLoadWithTheirSizesAndTiles) {
    const bool forced = GetParam();
    for (const Loads& e : kLoads) {
        SCOPED_TRACE(e.file);
        std::optional<TMXTexture> force;
        // The forced texture has the same size as the real one, so the row's expected numbers hold
        // in both runs.
        if (forced) force = TMXTexture{"Forced", e.textureWidth, e.textureHeight};
        TMXMap map;
        // A map that cannot be read is recorded as a failure and the loop goes on, so one bad file
        // does not hide the results of those after it.
        try {
            map = read(e.file, force);
        } catch (const std::exception& ex) {
            ADD_FAILURE() << ex.what();
            continue;
        }
        EXPECT_EQ(map.width, e.width);
        EXPECT_EQ(map.height, e.height);
        EXPECT_EQ(map.tileWidth, e.tileWidth);
        EXPECT_EQ(map.tileHeight, e.tileHeight);
        EXPECT_EQ(map.tileSet.name, e.tileset);
        EXPECT_EQ(map.tileSet.tileWidth, e.setTileWidth);
        EXPECT_EQ(map.tileSet.tileHeight, e.setTileHeight);
        EXPECT_EQ(map.tileSet.columns, e.columns);
        EXPECT_EQ(map.tileSet.tileCount, e.tileCount);
        EXPECT_EQ(map.tileSet.texture2D.width, e.textureWidth);
        EXPECT_EQ(map.tileSet.texture2D.height, e.textureHeight);
        EXPECT_EQ(map.GroupCount(), e.groupCount);
        // Reading the picture from the file leaves exactly one log line; a forced texture leaves
        // none.
        EXPECT_EQ(map.LogLines().size(), forced ? 0u : 1u);
        if (forced) {
            EXPECT_EQ(map.tileSet.texture2D.source, "Forced");
        }
        // This must be an ASSERT: the loop below indexes both lists by the row's layer count. A
        // mismatch ends the whole test, so later rows are not checked in that run.
        ASSERT_EQ(map.listLayer.size(), e.layers.size());
        for (std::size_t i = 0; i < e.layers.size(); ++i) {
            EXPECT_EQ(map.listLayer[i].name, e.layers[i].name);
            EXPECT_EQ(map.listLayer[i].TileCount(), e.layers[i].tiles) << e.layers[i].name;
            // The file's first layer is last in the list and stands at 0, and each later one is
            // 0.001 lower. With three layers, i = 0 gives 2 / -1000 = -0.002 and i = 2 gives 0.
            EXPECT_FLOAT_EQ(map.listLayer[i].z, static_cast<float>(e.layers.size() - 1 - i) / -1000.0f);
            checkMesh(map.listLayer[i]);
        }
    }
}

TEST_P(TMXCorpus, OtherMapsFailWithAClearError) {
    for (const Fails& e : kFails) {
        SCOPED_TRACE(e.file);
        std::optional<TMXTexture> force;
        // The size matches no particular map; the same error is expected with or without a forced
        // texture.
        if (GetParam()) force = TMXTexture{"Forced", 256, 256};
        try {
            read(e.file, force);
            ADD_FAILURE() << "read without an error";
        } catch (const MapError& ex) {
            EXPECT_NE(std::string(ex.what()).find(e.expected), std::string::npos) << ex.what();
        }
    }
}

// Image collections: every tile with its own picture (as many as Tiled's export of the tileset
// lists); their object layers read, and a tile layer drawn from one is drawn from its pictures.
TEST_P(TMXCorpus, ImageCollectionsReadTheirTilesAndDrawLayersFromThem) {
    // The expected values for one collection: images counts the tileset's pictures, and
    // pictureTiles is the sum over all the map's tile layers, 0 when none of them draws a tile.
    struct Collection {
        const char* file;
        const char* tileset;
        std::size_t images;
        int groups;
        int pictureTiles;
    };
    const Collection cases[] = {{"sticker-knight/tiled-examples__sticker-knight-sandbox.tmx", "objs", 62, 11, 0},
                                {"tiled-examples__forest.tmx", "forest", 7, 4, 22}};
    for (const Collection& c : cases) {
        SCOPED_TRACE(c.file);
        std::optional<TMXTexture> force;
        if (GetParam()) force = TMXTexture{"Forced", 64, 64};  // a stand-in for every picture
        const TMXMap map = read(c.file, force);
        EXPECT_EQ(map.tileSet.name, c.tileset);
        EXPECT_TRUE(map.tileSet.IsCollection());
        EXPECT_EQ(map.tileSet.images.size(), c.images);
        EXPECT_EQ(map.GroupCount(), c.groups);
        for (const TMXTileSet::TileImage& t : map.tileSet.images) {
            EXPECT_GT(t.image.width, 0);
            // The source is checked only when nothing was forced; each picture must then keep a
            // name of its own.
            if (!GetParam()) {
                EXPECT_NE(t.image.source, "Forced");
            }
        }
        int tiles = 0;
        for (const TMXLayer& l : map.listLayer) {
            tiles += l.TileCount();
            // Tiles drawn from separate pictures add no quads to the layer's mesh, yet TileCount
            // still counts them: the forest map has 22 tiles and empty quads.
            EXPECT_TRUE(l.mesh->quads.empty());
        }
        EXPECT_EQ(tiles, c.pictureTiles);
    }
}

// Without this line the TEST_P bodies would not run. The lambda names each run by its parameter,
// so a failure shows "FromImage" or "Forced" instead of an index.
INSTANTIATE_TEST_SUITE_P(Texture, TMXCorpus, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Forced" : "FromImage"; });

// A plain TEST does not go through the fixture's SetUp, so it has to look for the corpus folder
// itself.
TEST(TMXCorpusEquivalence, SameTilesInOtherEncodingsGiveTheSameMeshes) {
    if (!std::filesystem::is_directory(corpus())) GTEST_SKIP() << "no corpus at " << corpus();
    // Each row lists files that must give the same tiles. The first is the reference the others
    // are compared with, so a row needs at least two files to check anything.
    const std::vector<std::vector<const char*>> sets = {
        {"rs-tiled__tiled_base64_gzip.tmx", "rs-tiled__tiled_base64.tmx", "rs-tiled__tiled_base64_zlib.tmx",
         "rs-tiled__tiled_base64_zstandard.tmx", "rs-tiled__tiled_csv.tmx"},
        {"baylej-tmx__b64zlib.tmx", "baylej-tmx__b64zstd.tmx", "baylej-tmx__csv.tmx",
         "baylej-tmx__objecttemplates.tmx"},
        {"node-tmx-parser__lemming-level3-b64gzip.tmx", "node-tmx-parser__lemming-level3-csv.tmx"},
        {"tiled-2009__desert.tmx", "pytmx__desert.tmx", "tiled-examples__desert.tmx"},
        {"tiled-2009__sewers.tmx", "tiled-examples__sewers.tmx"},
    };
    for (const auto& set : sets) {
        const TMXMap first = read(set[0], std::nullopt);
        for (std::size_t k = 1; k < set.size(); ++k) {
            SCOPED_TRACE(set[k]);
            const TMXMap other = read(set[k], std::nullopt);
            // Stops before the loop, which indexes both maps by the first one's layer count.
            ASSERT_EQ(other.listLayer.size(), first.listLayer.size());
            for (std::size_t i = 0; i < first.listLayer.size(); ++i) {
                // Vertices show where the tiles stand and uv which part of the texture they take,
                // so a wrong tile in the right cell shows up in the uv comparison. Names and
                // depths of the layers are not compared.
                EXPECT_EQ(other.listLayer[i].mesh->triangulated().vertices,
                          first.listLayer[i].mesh->triangulated().vertices);
                EXPECT_EQ(other.listLayer[i].mesh->triangulated().uv, first.listLayer[i].mesh->triangulated().uv);
            }
        }
    }
}

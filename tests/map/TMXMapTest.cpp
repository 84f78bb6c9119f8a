// The map reader's own rules: layer order and depth, quads, texture coordinates, object positions
// and look-ups, and where the tileset's texture comes from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/resources/ContentRoot.h"
#include "map/TMXMap.h"
#include "MapText.h"

using namespace maptest;
using engine::Vec2;
using engine::Vec3;

namespace {

// Compares each component to within a few float steps. That tolerance is relative, so where 0 is
// expected the result must be practically exact.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.z, b.z);
}

// One group whose three objects cover the look-up rules. The first two both hold the value "door",
// so a search has to choose; the second has decimal and negative coordinates and a property whose
// value is element text; the third has no properties at all. The group's own "layer" property must
// not leak into any object.
const std::string kGroups =
    " <objectgroup id=\"5\" name=\"Doors\">\n"
    "  <properties><property name=\"layer\" value=\"gates\"/></properties>\n"
    "  <object id=\"1\" name=\"front\" x=\"64\" y=\"32\">\n"
    "   <properties><property name=\"a\" value=\"door\"/></properties>\n"
    "  </object>\n"
    "  <object id=\"2\" x=\"12.6\" y=\"-0.5\" width=\"10.4\" height=\"20\">\n"
    "   <properties>\n"
    "    <property name=\"a\" value=\"door\"/>\n"
    "    <property name=\"b\" value=\"boss\"/>\n"
    "    <property name=\"note\">two\nlines</property>\n"
    "   </properties>\n"
    "   <ellipse/>\n"
    "  </object>\n"
    "  <object id=\"3\" x=\"0\" y=\"0\"/>\n"
    " </objectgroup>\n";

}  // namespace

// File order sets the depth: each layer lies 0.001 below the one before it, giving 0, -0.001 and
// -0.002. The list runs the other way, so index 0 is the last layer of the file and the deepest.
// Code that indexes listLayer has to allow for that reversal.
TEST(TMXMap, LayersLieDeeperInFileOrderAndAreListedLastFirst) {
    const std::string body = layer("first", 2, 1, dataElement({1, 0}, "gzip"), 1) +
                             layer("second", 2, 1, dataElement({0, 2}, "gzip"), 2) +
                             layer("third", 2, 1, dataElement({3, 3}, "gzip"), 3);
    const TMXMap map = load(mapText(2, 1, body));
    ASSERT_EQ(map.listLayer.size(), 3u);
    EXPECT_EQ(map.listLayer[0].name, "third");
    EXPECT_EQ(map.listLayer[1].name, "second");
    EXPECT_EQ(map.listLayer[2].name, "first");
    EXPECT_FLOAT_EQ(map.listLayer[0].z, -0.002f);
    EXPECT_FLOAT_EQ(map.listLayer[1].z, -0.001f);
    EXPECT_EQ(map.listLayer[2].z, 0.0f);
    // Negative zero compares equal to 0, so the check above would let it pass. Multiplying index 0
    // by a negative step yields exactly that, hence the separate look at the sign bit.
    EXPECT_FALSE(std::signbit(map.listLayer[2].z));
    EXPECT_EQ(map.listLayer[0].TileCount(), 2);
    EXPECT_EQ(map.listLayer[2].TileCount(), 1);
}

// Fixes the layout the other mesh tests build on. Of the two cells only the one holding 1 gets a
// quad, and a 0 adds no vertices.
TEST(TMXMap, TwoByOneMapGivesOneQuad) {
    const TMXMap map = load(mapText(2, 1, layer("Ground", 2, 1, dataElement({1, 0}, "gzip"))));
    ASSERT_EQ(map.listLayer.size(), 1u);
    const engine::Mesh mesh = map.listLayer[0].mesh->triangulated();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Corners come bottom-left, top-left, bottom-right, top-right. One tile is 32 pixels at 100
    // pixels per unit, hence 0.32.
    expectNear(mesh.vertices[0], {0, 0, 0});
    expectNear(mesh.vertices[1], {0, 0.32f, 0});
    expectNear(mesh.vertices[2], {0.32f, 0, 0});
    expectNear(mesh.vertices[3], {0.32f, 0.32f, 0});
    // The triangles share the diagonal from corner 2 to corner 1. Both run anticlockwise with x to
    // the right and y up, so changing the order of one alone would turn it to face the other way.
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 2, 1, 2, 3, 1}));
    for (const Vec3& n : mesh.normals) EXPECT_EQ(n, Vec3(0, 0, -1));
    // The cell holds 1 and the tileset's first number is 1, so it shows tile 0.
    const auto uv = map.tileSet.GetUV(0);
    EXPECT_EQ(mesh.uv, std::vector<Vec2>(uv.begin(), uv.end()));
    // The map's size is in pixels, not in cells or units: 2 x 32 and 1 x 32.
    EXPECT_EQ(map.MapWidth(), 64);
    EXPECT_EQ(map.MapHeight(), 32);
    EXPECT_FLOAT_EQ(map.Scale(), 100.0f);
}

TEST(TMXMap, QuadsRunColumnByColumnTopToBottom) {
    // Cell (x, y) holds value x + 2 y + 1, so the quads' tiles come out 1, 3, 2, 4.
    const TMXMap map = load(mapText(2, 2, layer("Ground", 2, 2, dataElement({1, 2, 3, 4}, "gzip"))));
    const engine::Mesh mesh = map.listLayer[0].mesh->triangulated();
    ASSERT_EQ(mesh.vertices.size(), 16u);
    // The values 1, 3, 2, 4 in quad order, less the first tile number 1.
    const int tiles[4] = {0, 2, 1, 3};
    const int cells[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int q = 0; q < 4; ++q) {
        const auto uv = map.tileSet.GetUV(tiles[q]);
        const auto corners = map.GetVerticle(cells[q][0], cells[q][1]);
        // Quad q owns vertices 4q to 4q + 3 and indices 6q to 6q + 5; its indices are the single
        // quad's pattern shifted by 4q.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(mesh.uv[4 * q + k], uv[k]) << "quad " << q;
            EXPECT_EQ(mesh.vertices[4 * q + k], corners[k]) << "quad " << q;
        }
        const int b = 4 * q;
        EXPECT_EQ(std::vector<int>(mesh.triangles.begin() + 6 * q, mesh.triangles.begin() + 6 * q + 6),
                  (std::vector<int>{b, b + 2, b + 1, b + 2, b + 3, b + 1}));
    }
    // Row 1 is the lower row: the map's origin is its bottom-left corner.
    expectNear(map.GetVerticle(1, 1)[0], {0.32f, 0, 0});
    // Corner 3 is the top-right one: column 1 ends at 2 x 0.32 = 0.64, and the bottom row ends at
    // 0.32.
    expectNear(map.GetVerticle(1, 1)[3], {0.64f, 0.32f, 0});
}

// Builds maps of pseudo-random tiles and walks them in the order the mesh must follow: chunks
// column by column, then the cells of a chunk column by column. The walk counts the filled cells
// in q, and every quad is compared with the q-th in the mesh, so a skipped, doubled or misplaced
// quad shifts all that follow and shows up.
TEST(TMXMap, QuadsRunChunkByChunkAndColumnByColumnInsideEach) {
    // Wider than a chunk and taller than a word of rows, scattered tiles and flips; chunks of the
    // default size, of an odd size, and one chunk for the whole layer (plain column order).
    struct Case {
        // Here a chunk is a block of cells in the built mesh, set through meshChunkColumns and
        // meshChunkRows. It has nothing to do with the chunk elements of an infinite map.
        int w, h, chunkColumns, chunkRows;
    };
    const Case cases[] = {{300, 70, 64, 64}, {1, 130, 64, 64}, {600, 1, 64, 64}, {23, 70, 7, 5}, {300, 70, 1000, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.w << " x " << c.h << " in chunks of " << c.chunkColumns << " x " << c.chunkRows);
        std::vector<std::uint32_t> values(std::size_t(c.w) * std::size_t(c.h));
        std::uint32_t seed = 7;
        for (std::uint32_t& v : values) {
            // Unsigned arithmetic wraps at 32 bits by definition, so the fixed seed gives the same
            // tiles on every run and platform.
            seed = seed * 1664525u + 1013904223u;
            // The top four bits range over 0 to 15, so about 5 cells in 16 are filled. The tile
            // numbers run from 1 to 8, the tiles the fixture's tileset has.
            v = (seed >> 28) < 5 ? 1 + (seed >> 8) % 8 : 0;
            // Flip bits go on filled cells alone. An empty cell carrying a flip would be non-zero,
            // so the walk below would expect a quad that the reader does not make.
            if (v && (seed & 0x40)) v |= TileFlip::Horizontal;
        }
        TMXMap map;
        map.levelText = mapText(c.w, c.h, layer("Ground", c.w, c.h, dataElement(values, "zlib")));
        map.textureForce = TMXTexture{"Images/Tiles/Test", 128, 64};
        // Must be set before Init, which builds the meshes with these sizes.
        map.meshChunkColumns = c.chunkColumns;
        map.meshChunkRows = c.chunkRows;
        map.Init();
        const engine::Mesh& built = *map.listLayer[0].mesh;
        const engine::MeshChunks& chunks = built.chunks;
        // Rounds up so that a partly filled last chunk counts. 300 columns in chunks of 64 give
        // (300 + 63) / 64 = 5 across, and 70 rows give 2 down.
        const int across = (c.w + c.chunkColumns - 1) / c.chunkColumns, down = (c.h + c.chunkRows - 1) / c.chunkRows;
        ASSERT_EQ(int(chunks.across), across);
        ASSERT_EQ(int(chunks.down), down);
        // The chunk table has to agree with the number of quads before its start values are used.
        // These checks stop the test on failure because the loops index by across and down.
        ASSERT_TRUE(chunks.fits(built.quads.size()));
        const engine::Mesh mesh = built.triangulated();
        std::size_t q = 0;
        for (int i = 0; i < across; ++i)
            for (int j = 0; j < down; ++j) {
                // Chunks are stored column by column too: with 2 down, chunk (1, 0) is entry 2.
                // Its start is the number of quads in all chunks before it, so an empty chunk
                // starts where the next one does.
                ASSERT_EQ(chunks.start[std::size_t(i * down + j)], q) << "chunk " << i << ", " << j;
                // The last chunk is cut at the map's edge: for 300 columns, chunk 4 covers 256 to
                // 299 and not 256 to 319.
                for (int x = i * c.chunkColumns; x < std::min(c.w, (i + 1) * c.chunkColumns); ++x)
                    for (int y = j * c.chunkRows; y < std::min(c.h, (j + 1) * c.chunkRows); ++y) {
                        // The file's values run row by row while the quads run column by column,
                        // so the index has to be computed for each cell.
                        const std::uint32_t v = values[std::size_t(x) + std::size_t(c.w) * std::size_t(y)];
                        if (v == 0) continue;
                        // Stops before the reads below would run past the end when the mesh has
                        // too few quads.
                        ASSERT_LT(4 * q, mesh.vertices.size());
                        const auto corners = map.GetVerticle(x, y);
                        // The tile number needs the flip bits masked off and the first tile number
                        // taken away, whereas GetUV also takes the full value to turn the corners.
                        const auto uv = map.tileSet.GetUV(int((v & TileFlip::TileMask) - 1), v);
                        for (int k = 0; k < 4; ++k) {
                            ASSERT_EQ(mesh.vertices[4 * q + k], corners[k]) << "cell " << x << ", " << y;
                            ASSERT_EQ(mesh.uv[4 * q + k], uv[k]) << "cell " << x << ", " << y;
                        }
                        ++q;
                    }
            }
        // Catches extra quads after the last expected one, which the walk itself would not notice.
        EXPECT_EQ(mesh.vertices.size(), 4 * q);
    }
}

// Halving tileScale doubles the pixels per unit to 200, so a 32 pixel tile measures 32 / 200 =
// 0.16.
TEST(TMXMap, TileScaleShrinksTheMap) {
    TMXMap map;
    map.levelText = mapText(2, 1, layer("Ground", 2, 1, dataElement({1, 1}, "gzip")));
    map.textureForce = TMXTexture{"t", 128, 64};
    map.tileScale = 0.5f;
    map.Init();
    EXPECT_FLOAT_EQ(map.Scale(), 200.0f);
    expectNear(map.listLayer[0].mesh->triangulated().vertices[3], {0.16f, 0.16f, 0});
}

// Source rectangles count y from the bottom of the image while tiles are numbered from its top
// row. Tile 5 is column 1 of the second, lowest row, so it starts at (32, 0); tile 1 is in the top
// row and starts at y 32.
TEST(TMXTileSet, SourceRectangleAndHalfTexelInset) {
    TMXTileSet set;
    set.tileWidth = set.tileHeight = 32;
    set.columns = 4;
    set.tileCount = 8;
    set.texture2D = {"t", 128, 64};
    EXPECT_EQ(set.GetSource(5), (engine::Rect{32, 0, 32, 32}));
    EXPECT_EQ(set.GetSource(1), (engine::Rect{32, 32, 32, 32}));  // the image's top row
    const auto uv = set.GetUV(5);
    // Coordinates are drawn in by half a pixel, from 32 to 32.5 and from 64 to 63.5. Filtering at
    // a tile's edge would otherwise mix in pixels of its neighbour.
    EXPECT_EQ(uv[0], Vec2(32.5f / 128, 0.5f / 64));
    EXPECT_EQ(uv[1], Vec2(32.5f / 128, 31.5f / 64));
    EXPECT_EQ(uv[2], Vec2(63.5f / 128, 0.5f / 64));
    EXPECT_EQ(uv[3], Vec2(63.5f / 128, 31.5f / 64));
    // Beyond the tile count: coordinates beyond the image, not an error.
    EXPECT_LT(set.GetUV(12)[0].y, 0.0f);
}

// Checks each combination of flips as a reordering of the plain corners, so no new coordinates may
// appear. The hexagonal rotation bit leaves the corners as they are.
TEST(TMXTileSet, FlipBitsPermuteTheCorners) {
    TMXTileSet set;
    set.tileWidth = set.tileHeight = 32;
    set.columns = 4;
    set.tileCount = 8;
    set.texture2D = {"t", 128, 64};
    const auto plain = set.GetUV(5);
    // Shown corners bottom-left, top-left, bottom-right, top-right take these plain corners.
    const struct {
        std::uint32_t bits;
        // Entry k names the plain corner shown at corner k. In a combination the diagonal flip
        // comes first and the others act on its result. For horizontal with diagonal, corner 0
        // looks at corner 2 through the horizontal flip, and the diagonal keeps 2; corner 1 looks
        // at 3, which the diagonal turns into 0. This gives 2, 0, 3, 1.
        std::array<int, 4> from;
    } cases[] = {
        {0, {0, 1, 2, 3}},
        {TileFlip::Horizontal, {2, 3, 0, 1}},
        {TileFlip::Vertical, {1, 0, 3, 2}},
        {TileFlip::Diagonal, {3, 1, 2, 0}},
        {TileFlip::Horizontal | TileFlip::Vertical, {3, 2, 1, 0}},
        {TileFlip::Horizontal | TileFlip::Diagonal, {2, 0, 3, 1}},  // a quarter turn clockwise
        {TileFlip::Vertical | TileFlip::Diagonal, {1, 3, 0, 2}},    // a quarter turn anticlockwise
        {TileFlip::HexRotation, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        const auto uv = set.GetUV(5, c.bits);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(uv[k], plain[c.from[k]]) << std::hex << c.bits << " corner " << k;
    }
}

TEST(TMXMap, FlippedTilesKeepTheirTileAndTurnTheirCorners) {
    const std::uint32_t h = TileFlip::Horizontal, hex = TileFlip::HexRotation;
    const TMXMap map = load(mapText(3, 1, layer("Ground", 3, 1, dataElement({6 | h, 6 | hex, h}, "csv"))));
    const engine::Mesh mesh = map.listLayer[0].mesh->triangulated();
    ASSERT_EQ(mesh.vertices.size(), 8u);  // a value of flip bits only is an empty cell
    // The horizontal flip puts the plain bottom-right corner at bottom-left, while the hexagonal
    // bit on the second quad changes nothing. Both still show tile 5, from value 6.
    EXPECT_EQ(mesh.uv[0], map.tileSet.GetUV(5)[2]);
    EXPECT_EQ(mesh.uv[4], map.tileSet.GetUV(5)[0]);
}

// A layer without tiles keeps its place in the list and has a mesh that can be dereferenced, so
// callers need no special case for it.
TEST(TMXMap, EmptyLayerStillYieldsALayer) {
    const TMXMap map = load(mapText(3, 2, layer("Nothing", 3, 2, dataElement({0, 0, 0, 0, 0, 0}, "gzip"))));
    ASSERT_EQ(map.listLayer.size(), 1u);
    EXPECT_EQ(map.listLayer[0].name, "Nothing");
    EXPECT_TRUE(map.listLayer[0].mesh->triangulated().vertices.empty());
    EXPECT_TRUE(map.listLayer[0].mesh->triangulated().triangles.empty());
    EXPECT_TRUE(map.listLayer[0].mesh->triangulated().uv.empty());
}

TEST(TMXMap, ObjectPositionsAndPropertyLookups) {
    const TMXMap map = load(mapText(2, 10, kGroups));
    ASSERT_EQ(map.GroupCount(), 1);
    const TMXObjGroup& doors = map.GetTMXObjGroup("Doors");
    ASSERT_EQ(doors.ObjCount(), 3);  // the group's own properties are not an object
    const TMXObj& front = doors[0];
    EXPECT_EQ(front.id, "1");
    EXPECT_EQ(front.name, "front");
    EXPECT_EQ(front.Position(), Vec2(64, 32));
    // Object y counts down from the map's top and the result counts up from its bottom: 10 rows of
    // 32 make 320 pixels, and (320 - 32) / 100 = 2.88. The second argument becomes z unchanged.
    expectNear(map.GetPosition(&front, 0), {0.64f, 2.88f, 0});
    expectNear(map.GetPosition(&front, -0.5f), {0.64f, 2.88f, -0.5f});
    // A null object gives the origin, and the depth passed in is dropped as well.
    EXPECT_EQ(map.GetPosition(nullptr, 3), Vec3(0, 0, 0));

    // Text look-ups compare property values, not object names, and return the first object that
    // has a match. Both objects hold "door", so that finds the first. The pointer refers to the
    // group's own list. No match gives null, whereas a bad index or an unknown group name throws.
    EXPECT_EQ(doors.GetObj("boss"), &doors.ListObjs[1]);
    EXPECT_EQ(doors.GetObj("door"), &doors.ListObjs[0]);
    EXPECT_EQ(doors.GetObj("gate"), nullptr);
    EXPECT_THROW(doors.GetObj(3), std::out_of_range);
    EXPECT_THROW(map.GetTMXObjGroup("Windows"), std::out_of_range);

    const TMXObj& second = doors.GetObj(1);
    EXPECT_EQ(second.name, "");
    EXPECT_EQ(second.x, 13);  // decimals round to the nearest pixel
    // A half rounds away from zero: -0.5 becomes -1, where rounding up would give 0.
    EXPECT_EQ(second.y, -1);
    EXPECT_EQ(second.width, 10);
    EXPECT_EQ(second.height, 20);
    // Only the values are kept, in file order; the names "a", "b" and "note" are lost. A property
    // without a value attribute takes its element's text, line break included.
    EXPECT_EQ(second.properties, (std::vector<std::string>{"door", "boss", "two\nlines"}));
    EXPECT_EQ(second.GetProperty(1), "boss");
    EXPECT_EQ(second.GetProperty(3), std::nullopt);
    EXPECT_EQ(second.GetProperty(-1), std::nullopt);
    EXPECT_TRUE(second.HasProperty("boss"));
    EXPECT_FALSE(second.HasProperty("Boss"));

    const TMXObj& bare = doors[2];
    // An object without properties does not match an empty search text either.
    EXPECT_FALSE(bare.HasProperty(""));
    EXPECT_EQ(bare.GetProperty(0), std::nullopt);
    // A missing width reads as 0, unlike a missing x or y position, where the absence of y is an
    // error.
    EXPECT_EQ(bare.width, 0);
}

// Groups are listed in file order, those nested in a group element included. The objectgroup
// inside a tile describes that tile's shape and must not be counted, which leaves three.
TEST(TMXMap, EveryGroupIsKeptWhateverItsNameAndTileShapesAreNotGroups) {
    const std::string tileset =
        " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"8\" columns=\"4\">\n"
        "  <image source=\"images/tiles.png\"/>\n"
        "  <tile id=\"0\"><objectgroup draworder=\"index\"><object id=\"9\" x=\"0\" y=\"0\"/></objectgroup></tile>\n"
        " </tileset>\n";
    const std::string body =
        " <objectgroup name=\"Spawn\"><object id=\"1\" x=\"1\" y=\"1\"/></objectgroup>\n"
        " <group name=\"g\"><objectgroup name=\"Enemies\"><object id=\"2\" x=\"2\" y=\"2\"/></objectgroup></group>\n"
        " <objectgroup name=\"Spawn\"><object id=\"3\" x=\"3\" y=\"3\"/><object id=\"4\" x=\"4\" "
        "y=\"4\"/></objectgroup>\n";
    const TMXMap map = load(mapText(2, 2, body, tileset));
    // A second "Spawn" (an empty one most of all) must not make the first one's objects vanish.
    ASSERT_EQ(map.GroupCount(), 3);
    EXPECT_EQ(map.ListObjects()[0].name, "Spawn");
    EXPECT_EQ(map.ListObjects()[0].ObjCount(), 1);
    EXPECT_EQ(map.ListObjects()[2].ObjCount(), 2);
    // Of two groups with the same name the look-up returns the first; the later one can still be
    // reached through ListObjects.
    EXPECT_EQ(map["Spawn"][0].id, "1");
    EXPECT_EQ(map["Enemies"][0].id, "2");
}

TEST(TMXMap, ForcedTextureIsUsedWithoutLookingAtTheImage) {
    const std::string tileset =
        " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"8\" columns=\"4\">\n"
        "  <image source=\"../nowhere/missing.png\"/>\n"
        " </tileset>\n";
    const TMXMap forced = load(mapText(2, 1, "", tileset));
    EXPECT_TRUE(forced.LogLines().empty());
    EXPECT_EQ(forced.tileSet.texture2D.source, "Images/Tiles/Test");
    EXPECT_EQ(forced.tileSet.texture2D.width, 128);

    // The same tileset without a forced texture fails, which proves the image path is bad and that
    // the forced run above did not depend on it.
    EXPECT_THROW(load(mapText(2, 1, "", tileset), "inline.tmx", false), MapError);
    const TMXMap found = load(mapText(2, 1, ""), "inline.tmx", false);
    // This log line goes with looking the image up; the forced run above left the log empty.
    EXPECT_EQ(found.LogLines(), std::vector<std::string>{"Vao han day"});
    EXPECT_EQ(found.tileSet.texture2D.source, std::string(TEST_DATA_DIR) + "/maps/images/tiles.png");
    EXPECT_EQ(found.tileSet.texture2D.width, 128);
    EXPECT_EQ(found.tileSet.texture2D.height, 64);
}

TEST(TMXMap, GameMapsFindTheirTilesetByResourcePath) {
    const std::filesystem::path saved = engine::contentRoot();
    const std::filesystem::path content = std::string(TEST_DATA_DIR) + "/maps/content";
    engine::setContentRoot(content);
    TMXMap map;
    map.SetLevelFile(content / "Maps/level.tmx");
    map.Init();
    // The content root is shared by the whole process. It is put back before the checks because a
    // failing ASSERT leaves the test at once.
    engine::setContentRoot(saved);
    // An image under the content root is named by its resource path, without the root or a file
    // extension, while the other maps here get a full file path.
    EXPECT_EQ(map.tileSet.texture2D.source, "Images/Tiles/Level_1/ground");
    EXPECT_EQ(map.tileSet.texture2D.width, 96);
    EXPECT_EQ(map.tileSet.texture2D.height, 64);
    EXPECT_EQ(map.LogLines(), std::vector<std::string>{"Vao han day"});
    ASSERT_EQ(map.listLayer.size(), 1u);
    EXPECT_EQ(map.listLayer[0].TileCount(), 5);
    expectNear(map.GetPosition(&map["Spawn"][0], 0), {0.32f, 0.32f, 0});
}

TEST(TMXMap, ExternalTilesetIsReadRelativeToTheMapAndItsGridDerived) {
    TMXMap map;
    map.SetLevelFile(std::string(TEST_DATA_DIR) + "/maps/external.tmx");
    map.Init();
    EXPECT_EQ(map.tileSet.name, "blocks");
    EXPECT_EQ(map.tileSet.columns, 4);    // 128 / 32
    EXPECT_EQ(map.tileSet.tileCount, 8);  // 4 x 64 / 32
    EXPECT_EQ(map.tileSet.texture2D.source, std::string(TEST_DATA_DIR) + "/maps/images/tiles.png");
    ASSERT_EQ(map.listLayer.size(), 1u);
    const engine::Mesh mesh = map.listLayer[0].mesh->triangulated();
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.uv[0], map.tileSet.GetUV(7)[0]);
    EXPECT_EQ(mesh.uv[4], map.tileSet.GetUV(0)[2]);  // 0x80000001: tile 0 flipped horizontally
}

// A second Init replaces the layers, groups and log lines instead of adding to them. The callback
// still runs again for every layer, in list order with the last layer first, so a scene that
// collects layers sees them twice.
TEST(TMXMap, InitStartsAfreshAndHandsEachLayerToTheScene) {
    TMXMap map;
    map.levelText = mapText(
        2, 1,
        layer("a", 2, 1, dataElement({1, 0}, "gzip"), 1) + layer("b", 2, 1, dataElement({1, 1}, "gzip"), 2) + kGroups);
    // The text is what gets read; the file name supplies the directory from which the tileset's
    // image is found.
    map.levelFile = std::string(TEST_DATA_DIR) + "/maps/inline.tmx";
    std::vector<std::string> built;
    map.onLayerBuilt = [&](const TMXLayer& l) { built.push_back(l.name); };
    map.Init();
    map.Init();
    EXPECT_EQ(map.listLayer.size(), 2u);
    EXPECT_EQ(map.GroupCount(), 1);
    EXPECT_EQ(map.LogLines().size(), 1u);
    EXPECT_EQ(built, (std::vector<std::string>{"b", "a", "b", "a"}));
}

// A layer's look is its own combined with its group layers' as Tiled combines them: hidden if
// any is hidden, opacities and tints multiplied, offsets added. An object layer gets the same.
TEST(TMXMap, GroupLayersPassVisibilityOpacityTintAndOffsetsDown) {
    // Wraps a one-tile layer around the given attributes, so the cases differ in their look alone.
    auto at = [](const std::string& name, const std::string& attributes) {
        return " <layer id=\"9\" name=\"" + name + "\" width=\"2\" height=\"1\"" + attributes + ">\n  " +
               dataElement({1, 0}, "csv") + "\n </layer>\n";
    };
    const std::string body =
        at("plain", "") +
        at("own", " visible=\"0\" opacity=\"0.5\" tintcolor=\"#ff8000\" offsetx=\"3\" offsety=\"-2.5\"") +
        " <group id=\"1\" name=\"outer\" opacity=\"0.5\" tintcolor=\"#80ff0000\" offsetx=\"10\" offsety=\"20\">\n" +
        at("inGroup", " opacity=\"0.5\" tintcolor=\"#00ff00\" offsetx=\"1\"") +
        "  <group id=\"2\" name=\"inner\" visible=\"0\" offsety=\"5\">\n" + at("deep", "") +
        "   <objectgroup id=\"3\" name=\"things\" offsetx=\"-4\"/>\n  </group>\n </group>\n";
    const TMXMap map = load(mapText(2, 1, body));
    struct Expect {
        const char* name;
        bool visible;
        float opacity;
        engine::Color tint;
        float dx, dy;
    };
    const float half = 128.0f / 255.0f;
    // Tints with eight digits put alpha first: #80ff0000 is half-transparent red. In "inGroup" the
    // opacities give 0.5 x 0.5 = 0.25, red times green leaves no colour but keeps the alpha, and
    // the offsets add up to 10 + 1 = 11. "deep" is hidden by the inner group and moves down by 20
    // + 5 = 25.
    const Expect expected[] = {
        {"plain", true, 1, {1, 1, 1, 1}, 0, 0},
        {"own", false, 0.5f, {1, half, 0, 1}, 3, -2.5f},
        {"inGroup", true, 0.25f, {0, 0, 0, half}, 11, 20},
        {"deep", false, 0.5f, {1, 0, 0, half}, 10, 25},
    };
    ASSERT_EQ(map.listLayer.size(), 4u);
    for (const Expect& e : expected) {
        // Found by name, so the check does not depend on the list's reversed order.
        SCOPED_TRACE(e.name);
        const auto layer = std::find_if(map.listLayer.begin(), map.listLayer.end(),
                                        [&](const TMXLayer& l) { return l.name == e.name; });
        ASSERT_NE(layer, map.listLayer.end());
        EXPECT_EQ(layer->look.visible, e.visible);
        EXPECT_FLOAT_EQ(layer->look.opacity, e.opacity);
        EXPECT_NEAR(layer->look.tint.r, e.tint.r, 1e-6);
        EXPECT_NEAR(layer->look.tint.g, e.tint.g, 1e-6);
        EXPECT_NEAR(layer->look.tint.b, e.tint.b, 1e-6);
        EXPECT_NEAR(layer->look.tint.a, e.tint.a, 1e-6);
        EXPECT_FLOAT_EQ(layer->look.offsetX, e.dx);
        EXPECT_FLOAT_EQ(layer->look.offsetY, e.dy);
    }
    // The object layer inherits through both groups: hidden by the inner one, moved by 10 - 4 = 6
    // and 20 + 5 = 25.
    const TMXObjGroup& things = map.GetTMXObjGroup("things");
    EXPECT_FALSE(things.look.visible);
    EXPECT_FLOAT_EQ(things.look.offsetX, 6);
    EXPECT_FLOAT_EQ(things.look.offsetY, 25);
}

// A look value that cannot be read ends the load with an error naming the layer. A parallax factor
// is well formed but has no effect, so the map loads and the log says so.
TEST(TMXMap, ABadLookOrAParallaxFactorIsNamed) {
    auto withLayer = [](const std::string& attributes) {
        return mapText(2, 1,
                       " <layer id=\"1\" name=\"sky\" width=\"2\" height=\"1\"" + attributes + ">\n  " +
                           dataElement({1, 0}, "csv") + "\n </layer>\n");
    };
    for (const char* bad : {" opacity=\"half\"", " tintcolor=\"red\"", " offsetx=\"1px\""}) {
        SCOPED_TRACE(bad);
        try {
            load(withLayer(bad));
            ADD_FAILURE() << "read";
        } catch (const MapError& e) {
            EXPECT_NE(std::string(e.what()).find("layer 'sky'"), std::string::npos) << e.what();
        }
    }
    const TMXMap map = load(withLayer(" parallaxx=\"0.5\""));
    ASSERT_FALSE(map.LogLines().empty());
    EXPECT_NE(map.LogLines().back().find("layer 'sky': its parallax factor is not honoured"), std::string::npos);
}

// An infinite map reads as the rectangle round every layer's chunks (negative positions
// included): its top-left tile becomes (0, 0), each chunk's tiles land where Tiled shows them,
// and objects move with the rectangle. The same cells as Tiled's own export of this map.
TEST(TMXMap, InfiniteMapsReadAsTheRectangleRoundTheirChunks) {
    // The chunks reach from column -2 to 1 and from row -1 to 1, counting both layers. Layer "b"
    // alone holds one cell, yet it must use the same rectangle as "a" or the two would no longer
    // line up.
    const std::string body =
        " <layer id=\"1\" name=\"a\" width=\"4\" height=\"2\">\n  <data encoding=\"csv\">\n"
        "   <chunk x=\"-2\" y=\"-1\" width=\"2\" height=\"2\">1,0,\n0,2</chunk>\n"
        "   <chunk x=\"0\" y=\"1\" width=\"2\" height=\"1\">3,4</chunk>\n  </data>\n </layer>\n"
        " <layer id=\"2\" name=\"b\" width=\"1\" height=\"1\">\n  <data encoding=\"base64\" compression=\"zlib\">\n"
        "   <chunk x=\"1\" y=\"-1\" width=\"1\" height=\"1\">" +
        engine::encodeBase64(engine::compress(engine::Compression::Zlib, littleEndian({5}))) +
        "</chunk>\n  </data>\n </layer>\n"
        " <objectgroup id=\"3\" name=\"things\"><object id=\"1\" x=\"-64\" y=\"-32\"/></objectgroup>\n";
    // The declared 5 x 5 must give way to the size found from the chunks.
    const TMXMap map = load(mapText(5, 5, body, kTileset, " infinite=\"1\""));
    EXPECT_EQ(map.width, 4);   // columns -2 to 1
    EXPECT_EQ(map.height, 3);  // rows -1 to 1
    struct Cell {
        int x, y, tile;
    };
    // Works back from the mesh to tile numbers by comparing a quad's corner set with each tile's
    // plain coordinates. This relies on the map having no flipped tiles, since a turned set would
    // match nothing and be left out.
    auto cells = [&](const TMXLayer& layer) {
        std::vector<Cell> out;
        for (const engine::MeshQuad& q : layer.mesh->quads)
            for (int t = 0; t < 8; ++t)
                if (layer.mesh->quadCorners[q.corners] == map.tileSet.GetUV(t))
                    out.push_back({int(q.column), int(q.row), t + 1});
        return out;
    };
    // The list runs last layer first, so "a" is entry 1.
    const std::vector<Cell> a = cells(map.listLayer[1]), b = cells(map.listLayer[0]);
    ASSERT_EQ(a.size(), 4u);
    // Every position moves by (2, 1): the chunk cell at (-1, 0) lands on (1, 1), and the one at
    // (0, 1) on (2, 2).
    const Cell expectedA[] = {{0, 0, 1}, {1, 1, 2}, {2, 2, 3}, {3, 2, 4}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(a[i].x, expectedA[i].x) << i;
        EXPECT_EQ(a[i].y, expectedA[i].y) << i;
        EXPECT_EQ(a[i].tile, expectedA[i].tile) << i;
    }
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].x, 3);
    EXPECT_EQ(b[0].y, 0);
    const TMXObj& thing = map.GetTMXObjGroup("things").GetObj(0);
    EXPECT_EQ(thing.x, 0);  // -64 + 2 tiles
    EXPECT_EQ(thing.y, 0);  // -32 + 1 tile
}

// An animated tile's cells share one corner set, which the animator turns to the frame due:
// frames in order, each for its duration, round and round; a flipped cell's frames flip too.
TEST(TMXMap, AnimatedTilesPlayTheirFramesOnTheCellsCornerSets) {
    const std::string tileset =
        " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"8\" columns=\"4\">\n"
        "  <image source=\"images/tiles.png\" width=\"128\" height=\"64\"/>\n"
        "  <tile id=\"0\"><animation><frame tileid=\"0\" duration=\"100\"/><frame tileid=\"2\" "
        "duration=\"200\"/></animation></tile>\n"
        " </tileset>\n";
    const std::uint32_t flipped = 1 | TileFlip::Horizontal;
    const TMXMap map = load(mapText(4, 1, layer("water", 4, 1, dataElement({1, 4, 1, flipped}, "csv")), tileset));
    const TMXLayer& water = map.listLayer[0];
    ASSERT_EQ(water.animations.size(), 2u);  // tile 0 plain and flipped; tile 3 is still
    TMXTileAnimator animator;
    // The animator works on the same mesh as the layer, which is why its changes are read through
    // water.mesh below.
    animator.mesh = water.mesh;
    animator.animations = water.animations;
    struct Case {
        double seconds;
        int tile;
    };
    // One round lasts 100 + 200 = 300 ms. A frame begins exactly at its start time, so 0.1 already
    // shows tile 2 and 0.3 is back at tile 0. After 10.15 seconds, 33 full rounds leave 250 ms,
    // which falls in the second frame.
    for (const Case c : {Case{0, 0}, Case{0.099, 0}, Case{0.1, 2}, Case{0.299, 2}, Case{0.3, 0}, Case{10.15, 2}}) {
        SCOPED_TRACE(c.seconds);
        animator.Show(c.seconds);
        const engine::Mesh& mesh = *water.mesh;
        // With a single row, the quad number equals the column: 0 and 2 are the plain animated
        // cells, 3 the flipped one and 1 the still tile.
        EXPECT_EQ(mesh.quadCorners[mesh.quads[0].corners], map.tileSet.GetUV(c.tile));
        EXPECT_EQ(mesh.quadCorners[mesh.quads[2].corners], map.tileSet.GetUV(c.tile));  // the same set
        EXPECT_EQ(mesh.quadCorners[mesh.quads[3].corners], map.tileSet.GetUV(c.tile, flipped));
        EXPECT_EQ(mesh.quadCorners[mesh.quads[1].corners], map.tileSet.GetUV(3));
    }
}

// An image collection's animated tile in a layer is shown still, and said so once.
TEST(TMXMap, AnAnimatedPictureInALayerIsShownStillAndSaidSo) {
    const std::string collection =
        " <tileset firstgid=\"1\" name=\"props\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"2\" columns=\"0\">\n"
        "  <tile id=\"0\"><image width=\"32\" height=\"32\" source=\"images/tiles.png\"/>"
        "<animation><frame tileid=\"0\" duration=\"100\"/><frame tileid=\"1\" duration=\"100\"/></animation></tile>\n"
        "  <tile id=\"1\"><image width=\"32\" height=\"32\" source=\"images/tiles.png\"/></tile>\n"
        " </tileset>\n";
    // Two cells use the animated picture, so a message written per cell would be counted twice
    // below.
    const TMXMap map = load(mapText(2, 1, layer("props", 2, 1, dataElement({1, 1}, "csv")), collection));
    EXPECT_EQ(map.listLayer[0].TileCount(), 2);
    int said = 0;
    for (const std::string& line : map.LogLines())
        said += line.find("layer 'props': its animated pictures") != std::string::npos;
    EXPECT_EQ(said, 1);
}

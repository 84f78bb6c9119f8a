// The map reader's own rules: layer order and depth, quads, texture coordinates, object positions
// and look-ups, and where the tileset's texture comes from.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/resources/ContentRoot.h"
#include "map/TMXMap.h"
#include "MapText.h"

using namespace maptest;
using engine::Vec2;
using engine::Vec3;

namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.z, b.z);
}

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
    EXPECT_FALSE(std::signbit(map.listLayer[2].z));
    EXPECT_EQ(map.listLayer[0].TileCount(), 2);
    EXPECT_EQ(map.listLayer[2].TileCount(), 1);
}

TEST(TMXMap, TwoByOneMapGivesOneQuad) {
    const TMXMap map = load(mapText(2, 1, layer("Ground", 2, 1, dataElement({1, 0}, "gzip"))));
    ASSERT_EQ(map.listLayer.size(), 1u);
    const engine::Mesh mesh = map.listLayer[0].mesh->triangulated();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    expectNear(mesh.vertices[0], {0, 0, 0});
    expectNear(mesh.vertices[1], {0, 0.32f, 0});
    expectNear(mesh.vertices[2], {0.32f, 0, 0});
    expectNear(mesh.vertices[3], {0.32f, 0.32f, 0});
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 2, 1, 2, 3, 1}));
    for (const Vec3& n : mesh.normals) EXPECT_EQ(n, Vec3(0, 0, -1));
    const auto uv = map.tileSet.GetUV(0);
    EXPECT_EQ(mesh.uv, std::vector<Vec2>(uv.begin(), uv.end()));
    EXPECT_EQ(map.MapWidth(), 64);
    EXPECT_EQ(map.MapHeight(), 32);
    EXPECT_FLOAT_EQ(map.Scale(), 100.0f);
}

TEST(TMXMap, QuadsRunColumnByColumnTopToBottom) {
    // Cell (x, y) holds value x + 2 y + 1, so the quads' tiles come out 1, 3, 2, 4.
    const TMXMap map = load(mapText(2, 2, layer("Ground", 2, 2, dataElement({1, 2, 3, 4}, "gzip"))));
    const engine::Mesh mesh = map.listLayer[0].mesh->triangulated();
    ASSERT_EQ(mesh.vertices.size(), 16u);
    const int tiles[4] = {0, 2, 1, 3};
    const int cells[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int q = 0; q < 4; ++q) {
        const auto uv = map.tileSet.GetUV(tiles[q]);
        const auto corners = map.GetVerticle(cells[q][0], cells[q][1]);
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
    expectNear(map.GetVerticle(1, 1)[3], {0.64f, 0.32f, 0});
}

TEST(TMXMap, QuadOrderHoldsAcrossWideAndTallLayers) {
    // Wider than a block of columns and taller than a word of rows, scattered tiles and flips.
    struct Size { int w, h; };
    for (const Size size : {Size{300, 70}, Size{1, 130}, Size{600, 1}}) {
        SCOPED_TRACE(::testing::Message() << size.w << " x " << size.h);
        std::vector<std::uint32_t> values(std::size_t(size.w) * std::size_t(size.h));
        std::uint32_t seed = 7;
        for (std::uint32_t& v : values) {
            seed = seed * 1664525u + 1013904223u;
            v = (seed >> 28) < 5 ? 1 + (seed >> 8) % 8 : 0;
            if (v && (seed & 0x40)) v |= TileFlip::Horizontal;
        }
        const TMXMap map = load(mapText(size.w, size.h, layer("Ground", size.w, size.h, dataElement(values, "zlib"))));
        const engine::Mesh mesh = map.listLayer[0].mesh->triangulated();
        std::size_t q = 0;
        for (int x = 0; x < size.w; ++x)
            for (int y = 0; y < size.h; ++y) {
                const std::uint32_t v = values[std::size_t(x) + std::size_t(size.w) * std::size_t(y)];
                if (v == 0) continue;
                ASSERT_LT(4 * q, mesh.vertices.size());
                const auto corners = map.GetVerticle(x, y);
                const auto uv = map.tileSet.GetUV(int((v & TileFlip::TileMask) - 1), v);
                for (int k = 0; k < 4; ++k) {
                    ASSERT_EQ(mesh.vertices[4 * q + k], corners[k]) << "cell " << x << ", " << y;
                    ASSERT_EQ(mesh.uv[4 * q + k], uv[k]) << "cell " << x << ", " << y;
                }
                ++q;
            }
        EXPECT_EQ(mesh.vertices.size(), 4 * q);
    }
}

TEST(TMXMap, TileScaleShrinksTheMap) {
    TMXMap map;
    map.levelText = mapText(2, 1, layer("Ground", 2, 1, dataElement({1, 1}, "gzip")));
    map.textureForce = TMXTexture{"t", 128, 64};
    map.tileScale = 0.5f;
    map.Init();
    EXPECT_FLOAT_EQ(map.Scale(), 200.0f);
    expectNear(map.listLayer[0].mesh->triangulated().vertices[3], {0.16f, 0.16f, 0});
}

TEST(TMXTileSet, SourceRectangleAndHalfTexelInset) {
    TMXTileSet set;
    set.tileWidth = set.tileHeight = 32;
    set.columns = 4;
    set.tileCount = 8;
    set.texture2D = {"t", 128, 64};
    EXPECT_EQ(set.GetSource(5), (engine::Rect{32, 0, 32, 32}));
    EXPECT_EQ(set.GetSource(1), (engine::Rect{32, 32, 32, 32}));  // the image's top row
    const auto uv = set.GetUV(5);
    EXPECT_EQ(uv[0], Vec2(32.5f / 128, 0.5f / 64));
    EXPECT_EQ(uv[1], Vec2(32.5f / 128, 31.5f / 64));
    EXPECT_EQ(uv[2], Vec2(63.5f / 128, 0.5f / 64));
    EXPECT_EQ(uv[3], Vec2(63.5f / 128, 31.5f / 64));
    // Beyond the tile count: coordinates beyond the image, not an error.
    EXPECT_LT(set.GetUV(12)[0].y, 0.0f);
}

TEST(TMXTileSet, FlipBitsPermuteTheCorners) {
    TMXTileSet set;
    set.tileWidth = set.tileHeight = 32;
    set.columns = 4;
    set.tileCount = 8;
    set.texture2D = {"t", 128, 64};
    const auto plain = set.GetUV(5);
    // Shown corners bottom-left, top-left, bottom-right, top-right take these plain corners.
    const struct { std::uint32_t bits; std::array<int, 4> from; } cases[] = {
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
    EXPECT_EQ(mesh.uv[0], map.tileSet.GetUV(5)[2]);
    EXPECT_EQ(mesh.uv[4], map.tileSet.GetUV(5)[0]);
}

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
    expectNear(map.GetPosition(&front, 0), {0.64f, 2.88f, 0});
    expectNear(map.GetPosition(&front, -0.5f), {0.64f, 2.88f, -0.5f});
    EXPECT_EQ(map.GetPosition(nullptr, 3), Vec3(0, 0, 0));

    EXPECT_EQ(doors.GetObj("boss"), &doors.ListObjs[1]);
    EXPECT_EQ(doors.GetObj("door"), &doors.ListObjs[0]);
    EXPECT_EQ(doors.GetObj("gate"), nullptr);
    EXPECT_THROW(doors.GetObj(3), std::out_of_range);
    EXPECT_THROW(map.GetTMXObjGroup("Windows"), std::out_of_range);

    const TMXObj& second = doors.GetObj(1);
    EXPECT_EQ(second.name, "");
    EXPECT_EQ(second.x, 13);  // decimals round to the nearest pixel
    EXPECT_EQ(second.y, -1);
    EXPECT_EQ(second.width, 10);
    EXPECT_EQ(second.height, 20);
    EXPECT_EQ(second.properties, (std::vector<std::string>{"door", "boss", "two\nlines"}));
    EXPECT_EQ(second.GetProperty(1), "boss");
    EXPECT_EQ(second.GetProperty(3), std::nullopt);
    EXPECT_EQ(second.GetProperty(-1), std::nullopt);
    EXPECT_TRUE(second.HasProperty("boss"));
    EXPECT_FALSE(second.HasProperty("Boss"));

    const TMXObj& bare = doors[2];
    EXPECT_FALSE(bare.HasProperty(""));
    EXPECT_EQ(bare.GetProperty(0), std::nullopt);
    EXPECT_EQ(bare.width, 0);
}

TEST(TMXMap, EveryGroupIsKeptWhateverItsNameAndTileShapesAreNotGroups) {
    const std::string tileset =
        " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"8\" columns=\"4\">\n"
        "  <image source=\"images/tiles.png\"/>\n"
        "  <tile id=\"0\"><objectgroup draworder=\"index\"><object id=\"9\" x=\"0\" y=\"0\"/></objectgroup></tile>\n"
        " </tileset>\n";
    const std::string body =
        " <objectgroup name=\"Spawn\"><object id=\"1\" x=\"1\" y=\"1\"/></objectgroup>\n"
        " <group name=\"g\"><objectgroup name=\"Enemies\"><object id=\"2\" x=\"2\" y=\"2\"/></objectgroup></group>\n"
        " <objectgroup name=\"Spawn\"><object id=\"3\" x=\"3\" y=\"3\"/><object id=\"4\" x=\"4\" y=\"4\"/></objectgroup>\n";
    const TMXMap map = load(mapText(2, 2, body, tileset));
    // A second "Spawn" (an empty one most of all) must not make the first one's objects vanish.
    ASSERT_EQ(map.GroupCount(), 3);
    EXPECT_EQ(map.ListObjects()[0].name, "Spawn");
    EXPECT_EQ(map.ListObjects()[0].ObjCount(), 1);
    EXPECT_EQ(map.ListObjects()[2].ObjCount(), 2);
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

    EXPECT_THROW(load(mapText(2, 1, "", tileset), "inline.tmx", false), MapError);
    const TMXMap found = load(mapText(2, 1, ""), "inline.tmx", false);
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
    engine::setContentRoot(saved);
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

TEST(TMXMap, InitStartsAfreshAndHandsEachLayerToTheScene) {
    TMXMap map;
    map.levelText = mapText(2, 1, layer("a", 2, 1, dataElement({1, 0}, "gzip"), 1) +
                                      layer("b", 2, 1, dataElement({1, 1}, "gzip"), 2) + kGroups);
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

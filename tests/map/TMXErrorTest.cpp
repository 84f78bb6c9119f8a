// A bad map ends the read with one MapError naming the file and the fault; never a crash.
#include <gtest/gtest.h>

#include "MapText.h"

using namespace maptest;

namespace {

// Changes only the first match of `from`, so the search text must be long enough to hit the right
// element: the map cases end in "tilewidth" because layer "L" carries width="2" as well. A fixture
// that no longer contains `from` fails here by name, instead of passing an unchanged good map on
// to the loop.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        ADD_FAILURE() << "fixture lacks " << from;
    else
        text.replace(at, from.size(), to);
    return text;
}

// Puts one raw data element into a 2 x 1 layer "L" of a 2 x 1 map. The layer therefore needs two
// values, the number the "too few" messages expect.
std::string twoByOne(const std::string& data) { return mapText(2, 1, layer("L", 2, 1, data)); }

// Gives the text that a data element without an encoding attribute may hold: base64 over a gzip
// stream. Passing fewer bytes than the layer needs makes a sound stream whose fault shows up in
// the value count alone.
std::string gzipOf(const std::vector<std::uint8_t>& bytes) {
    return engine::encodeBase64(engine::compress(engine::Compression::Gzip, bytes));
}

}  // namespace

// Runs a table of faulty maps through one loop. Each case must throw a MapError whose message is a
// single line, starts with the file at fault and contains the expected words. Failures are
// recorded without stopping, so one broken case does not hide those after it.
TEST(TMXErrors, EachFaultIsOneClearError) {
    const std::string good = twoByOne(dataElement({1, 2}, "gzip"));
    auto gz = engine::compress(engine::Compression::Gzip, littleEndian({1, 2}));
    auto corrupt = gz;
    // A plain gzip header takes ten bytes, so bytes 12 and 13 lie in the compressed data. The
    // header still reads as gzip, and the fault appears while inflating.
    corrupt[12] ^= 0xFF;
    corrupt[13] ^= 0x5A;
    auto truncated = gz;
    // Half the stream keeps its valid start but loses its end, which must be reported as truncated
    // and not as broken.
    truncated.resize(truncated.size() / 2);
    auto zl = engine::compress(engine::Compression::Zlib, littleEndian({1, 2}));
    // A zlib header is two bytes, so byte 3 is already compressed data.
    zl[3] ^= 0xFF;
    auto zs = engine::compress(engine::Compression::Zstd, littleEndian({1, 2}));
    zs.resize(zs.size() - 3);
    const std::string externalTileset = " <tileset firstgid=\"1\" source=\"tilesets/missing.tsx\"/>\n";

    // `expected` is searched for anywhere in the message, so a case may give a whole sentence or
    // just the part that matters. `name` labels the trace and also picks out the JSON case below,
    // so renaming that case means changing the check too.
    const struct {
        const char* name;
        std::string text;
        const char* expected;
    } cases[] = {
        {"not XML", "<map width=\"2\"", "not a readable XML document"},
        {"no map element", "<?xml version=\"1.0\"?><world/>", "no map element"},
        {"missing map width", replaced(good, " width=\"2\" height=\"1\" tilewidth", " height=\"1\" tilewidth"),
         "the map has no 'width' attribute"},
        {"map width not a number",
         replaced(good, "width=\"2\" height=\"1\" tilewidth", "width=\"two\" height=\"1\" tilewidth"),
         "attribute 'width' of the map is not a whole number: 'two'"},
        {"map width beyond any layer",
         replaced(good, "width=\"2\" height=\"1\" tilewidth", "width=\"2147483647\" height=\"0\" tilewidth"),
         "the map's 'width' is 2147483647 tiles, more than the 4194304 a map may have"},
        {"map height negative",
         replaced(good, "width=\"2\" height=\"1\" tilewidth", "width=\"2\" height=\"-1\" tilewidth"),
         "the map's 'height' is -1, it must be 0 or more"},
        {"map cells beyond any layer",
         replaced(good, "width=\"2\" height=\"1\" tilewidth", "width=\"4096\" height=\"4096\" tilewidth"),
         "the map's 'width' x 'height' is 16777216 cells"},
        {"infinite map's chunk without a size",
         mapText(2, 1,
                 " <layer name=\"L\" width=\"2\" height=\"1\"><data encoding=\"csv\"><chunk x=\"0\" "
                 "y=\"0\">1</chunk></data></layer>\n",
                 kTileset, " infinite=\"1\""),
         "a chunk of layer 'L' has no 'width' attribute"},
        {"infinite map's chunks far apart",
         mapText(2, 1,
                 " <layer name=\"L\" width=\"2\" height=\"1\"><data encoding=\"csv\">"
                 "<chunk x=\"0\" y=\"0\" width=\"1\" height=\"1\">1</chunk>"
                 "<chunk x=\"16000000\" y=\"0\" width=\"1\" height=\"1\">1</chunk></data></layer>\n",
                 kTileset, " infinite=\"1\""),
         "the infinite map's tiles span 16000001 x 1 cells, more than the 4194304 a map may have"},
        {"infinite map's chunks bigger than a layer may be",
         mapText(2, 1,
                 " <layer name=\"L\" width=\"2\" height=\"1\"><data encoding=\"csv\"><chunk x=\"0\" y=\"0\" "
                 "width=\"4096\" height=\"4096\">1</chunk></data></layer>\n",
                 kTileset, " infinite=\"1\""),
         "layer 'L''s chunks hold more than the 4194304 cells a layer may have"},
        {"no tileset", mapText(2, 1, layer("L", 2, 1, dataElement({1, 2}, "gzip")), ""), "no tileset element"},
        {"tileset count not a number", replaced(good, "tilecount=\"8\"", "tilecount=\"8x\""),
         "'tilecount' of tileset 'tiles'"},
        {"external tileset missing", mapText(2, 1, "", externalTileset),
         "external tileset 'tilesets/missing.tsx' not found"},
        {"JSON tileset", mapText(2, 1, "", " <tileset firstgid=\"1\" source=\"t.json\"/>\n"),
         "JSON tilesets are not read"},
        {"image collection tile without a number",
         mapText(2, 1, "",
                 " <tileset name=\"c\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"1\" columns=\"0\"><tile "
                 "id=\"x\"><image source=\"a.png\"/></tile></tileset>\n"),
         "attribute 'id' of tileset 'c': a tile is not a whole number"},
        {"tileset without tiles or image",
         mapText(2, 1, "", " <tileset name=\"c\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"0\" columns=\"0\"/>\n"),
         "has no tile grid (columns 0) and no tiles with images"},
        {"layer width not a number", replaced(good, "name=\"L\" width=\"2\"", "name=\"L\" width=\"2.5\""),
         "attribute 'width' of layer 'L' is not a whole number"},
        {"layer without data", mapText(2, 1, " <layer name=\"L\" width=\"2\" height=\"1\"/>\n"),
         "layer 'L' has no data element"},
        {"bad base64", twoByOne("<data>H4sI*AAA</data>"), "layer 'L': invalid character '*' in base64 data"},
        {"broken gzip", twoByOne("<data>" + engine::encodeBase64(corrupt) + "</data>"),
         "layer 'L': broken gzip stream"},
        {"truncated gzip", twoByOne("<data>" + engine::encodeBase64(truncated) + "</data>"),
         "gzip stream is truncated"},
        {"not gzip at all", twoByOne("<data>" + engine::encodeBase64(littleEndian({1, 2})) + "</data>"),
         "broken gzip stream"},
        {"broken zlib",
         twoByOne("<data encoding=\"base64\" compression=\"zlib\">" + engine::encodeBase64(zl) + "</data>"),
         "broken zlib stream"},
        {"truncated zstd",
         twoByOne("<data encoding=\"base64\" compression=\"zstd\">" + engine::encodeBase64(zs) + "</data>"),
         "zstd stream is truncated"},
        {"too few gzip values", twoByOne("<data>" + gzipOf(littleEndian({1})) + "</data>"),
         "layer 'L': data holds 1 tile values, the layer needs 2"},
        {"too few raw values",
         twoByOne("<data encoding=\"base64\">" + engine::encodeBase64(std::vector<std::uint8_t>{1, 0, 0, 0, 9, 9}) +
                  "</data>"),
         "data holds 1 tile values, the layer needs 2"},
        {"too few csv values", twoByOne("<data encoding=\"csv\">1</data>"),
         "data holds 1 tile values, the layer needs 2"},
        {"too few tile elements", twoByOne("<data><tile gid=\"1\"/></data>"), "data holds 1 tile values"},
        {"csv value not a number", twoByOne("<data encoding=\"csv\">1,x2</data>"),
         "csv value 2 is not a tile number: 'x2'"},
        {"csv value too large", twoByOne("<data encoding=\"csv\">1,4294967296</data>"),
         "csv value 2 is not a tile number"},
        {"csv empty value", twoByOne("<data encoding=\"csv\">1,,2</data>"), "csv value 2 is not a tile number"},
        {"tile gid not a number", twoByOne("<data><tile gid=\"1\"/><tile gid=\"-3\"/></data>"),
         "tile element 2 has a gid"},
        {"unknown encoding", twoByOne("<data encoding=\"hex\">0102</data>"), "unknown data encoding 'hex'"},
        {"unknown compression", twoByOne("<data encoding=\"base64\" compression=\"lzma\">AAAA</data>"),
         "unknown data compression 'lzma'"},
        {"layer smaller than the map", mapText(2, 2, layer("L", 2, 1, dataElement({1, 2}, "gzip"))),
         "layer 'L' holds 2 tile values, the map's 2 x 2 tiles need 4"},
        {"layer in chunks",
         twoByOne("<data encoding=\"csv\"><chunk x=\"0\" y=\"0\" width=\"2\" height=\"1\">1,2</chunk></data>"),
         "split in chunks"},
        {"object x not a number",
         mapText(2, 1, " <objectgroup name=\"G\"><object id=\"4\" x=\"1,5\" y=\"0\"/></objectgroup>\n"),
         "object group 'G': attribute 'x' of object 4 is not a number: '1,5'"},
        {"object without y", mapText(2, 1, " <objectgroup name=\"G\"><object id=\"4\" x=\"1\"/></objectgroup>\n"),
         "object 4 has no 'y' attribute"},
        {"object x out of range",
         mapText(2, 1, " <objectgroup name=\"G\"><object x=\"1e12\" y=\"0\"/></objectgroup>\n"),
         "attribute 'x' of object is not a number"},
    };
    const std::string file = std::string(TEST_DATA_DIR) + "/maps/inline.tmx";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Only MapError is caught, so an exception of another type leaves the loop and fails
            // the test as well.
            load(c.text);
            ADD_FAILURE() << "read without an error";
        } catch (const MapError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
            // A JSON tileset is refused under its own path, "t.json" resolved beside the map. A
            // missing external tileset is still reported under the map's name, with its source
            // quoted in the message.
            const std::string named =
                std::string(c.name) == "JSON tileset" ? std::string(TEST_DATA_DIR) + "/maps/t.json" : file;
            // With position 0, rfind can match only at the very start, so this checks that the
            // message opens with the file name and ": ".
            EXPECT_EQ(what.rfind(named + ": ", 0), 0u) << what;
        }
    }
}

// The false passed to load leaves the texture unforced, so the tileset's image is really looked
// up. The whole message is compared because it must give both the source as written and the full
// path tried, resolved from the map's directory.
TEST(TMXErrors, MissingImageNamesWhatWasLookedFor) {
    const std::string tileset =
        " <tileset name=\"tiles\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"8\" columns=\"4\"><image "
        "source=\"gone.png\"/></tileset>\n";
    try {
        load(mapText(2, 1, "", tileset), "inline.tmx", false);
        FAIL() << "read without an error";
    } catch (const MapError& e) {
        EXPECT_EQ(std::string(e.what()), std::string(TEST_DATA_DIR) +
                                             "/maps/inline.tmx: tileset 'tiles': image 'gone.png' "
                                             "not found (looked for " +
                                             TEST_DATA_DIR + "/maps/gone.png)");
    }
}

// The layer claims 100000 x 100000 cells but carries two values. Had the data been decoded first,
// the complaint would be about too few values. The product, 10000000000, does not fit in 32 bits,
// so it has to be computed in a wider type to print correctly.
TEST(TMXErrors, OversizedLayerIsRefusedBeforeDecoding) {
    TMXMap map;
    map.levelText = mapText(2, 1, layer("Huge", 100000, 100000, "<data encoding=\"csv\">1,1</data>"));
    map.textureForce = TMXTexture{"t", 128, 64};
    try {
        map.Init();
        FAIL() << "read without an error";
    } catch (const MapError& e) {
        EXPECT_NE(std::string(e.what()).find("layer 'Huge' has 10000000000 cells"), std::string::npos) << e.what();
        // No level file was set, so file() gives this fixed text instead of a path.
        EXPECT_EQ(e.file(), "(map text)");
    }
}

// Zero rows is a legal size; the table above refuses a height of -1. The layer must still be
// listed, just without tiles.
TEST(TMXErrors, MapWithoutRowsReadsAsEmpty) {
    // No cells: the tile values hold nothing, and the builder must not point into them.
    const TMXMap map = load(mapText(3, 0, layer("L", 3, 0, "<data encoding=\"csv\"></data>")));
    ASSERT_EQ(map.listLayer.size(), 1u);
    EXPECT_EQ(map.listLayer[0].TileCount(), 0);
}

// A tileScale of 0.5 gives a Scale() of 200, so the scale grows as the value shrinks and 0 would
// have no finite one. The map has no layers, so the refusal does not depend on building a mesh.
TEST(TMXErrors, NonPositiveTileScaleIsRefused) {
    TMXMap map;
    map.levelText = mapText(2, 1, "");
    map.textureForce = TMXTexture{"t", 128, 64};
    map.tileScale = 0;
    EXPECT_THROW(map.Init(), MapError);
}

// The error comes from SetLevelFile, before Init is called, so code that loads a map has to expect
// MapError from both calls.
TEST(TMXErrors, UnreadableFileIsAMapError) {
    TMXMap map;
    EXPECT_THROW(map.SetLevelFile(std::string(TEST_DATA_DIR) + "/maps/no-such-map.tmx"), MapError);
}

// Every form Tiled writes tile data in gives the same layer.
#include <gtest/gtest.h>

#include "MapText.h"

using namespace maptest;

TEST(TMXEncoding, AllDataFormsGiveTheSameMesh) {
    const std::vector<std::uint32_t> values = {1,           0, 8, 0x80000003u, 0, 0x40000002u,
                                               0x20000005u, 0, 4, 0xC0000001u, 7, 0};
    const TMXMap reference = load(mapText(4, 3, layer("L", 4, 3, dataElement(values, "gzip"))));
    ASSERT_EQ(reference.listLayer[0].TileCount(), 8);
    for (const char* form : {"base64", "base64-gzip", "base64-zlib", "base64-zstd", "csv", "xml"}) {
        SCOPED_TRACE(form);
        const TMXMap map = load(mapText(4, 3, layer("L", 4, 3, dataElement(values, form))));
        ASSERT_EQ(map.listLayer.size(), 1u);
        const engine::Mesh a = map.listLayer[0].mesh->triangulated();
        const engine::Mesh b = reference.listLayer[0].mesh->triangulated();
        EXPECT_EQ(a.vertices, b.vertices);
        EXPECT_EQ(a.uv, b.uv);
        EXPECT_EQ(a.triangles, b.triangles);
    }
}

TEST(TMXEncoding, LayoutDetailsTiledWritesAreRead) {
    // Layer properties before the data, a multi-line csv with blanks, and a layer inside a group.
    const std::string body =
        " <group name=\"g\">\n"
        "  <layer name=\"csv\" width=\"3\" height=\"2\">\n"
        "   <properties><property name=\"p\" value=\"1\"/></properties>\n"
        "   <data encoding=\"csv\">\n1, 2 ,3,\n 0,0,4\n</data>\n"
        "  </layer>\n"
        " </group>\n";
    const TMXMap map = load(mapText(3, 2, body));
    ASSERT_EQ(map.listLayer.size(), 1u);
    EXPECT_EQ(map.listLayer[0].TileCount(), 4);
}

TEST(TMXEncoding, ExtraValuesBeyondTheLayerAreIgnored) {
    for (const char* form : {"gzip", "base64-zstd", "csv", "xml"}) {
        SCOPED_TRACE(form);
        const TMXMap map = load(mapText(2, 1, layer("L", 2, 1, dataElement({1, 2, 3, 4}, form))));
        EXPECT_EQ(map.listLayer[0].TileCount(), 2);
    }
}

TEST(TMXEncoding, DocumentTypeLineIsNeverFetched) {
    // The 2009 maps carry this line; the parser must not try the network or choke on it.
    std::string text = mapText(2, 1, layer("L", 2, 1, dataElement({1, 1}, "gzip")));
    text.insert(text.find('\n') + 1, "<!DOCTYPE map SYSTEM \"http://mapeditor.org/dtd/1.0/map.dtd\">\n");
    EXPECT_EQ(load(text).listLayer[0].TileCount(), 2);
}

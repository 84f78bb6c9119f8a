// libFuzzer target for external tilesets: any bytes as the .tsx file a small map points at must
// either read or end in one MapError. Built and run by `make fuzz-tsx`, seeded with real tilesets.

#include "fuzz/FuzzSupport.h"
#include "map/TMXMap.h"

namespace {
// A map of one 2x1 layer whose tileset lives in the file under test.
constexpr const char* kMap =
    "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"32\" tileheight=\"32\">"
    "<tileset firstgid=\"1\" source=\"fuzz.tsx\"/>"
    "<layer name=\"Ground\" width=\"2\" height=\"1\"><data encoding=\"csv\">1,2</data></layer>"
    "</map>";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietLog();
    const auto& dir = fuzzsupport::scratchDir("tsx");
    fuzzsupport::writeFile(dir / "fuzz.tsx", data, size);
    TMXMap map;
    map.levelText = kMap;
    map.levelFile = dir / "map.tmx";
    if (size % 2 == 0) map.textureForce = TMXTexture{"Fuzz", 256, 128};
    map.maxLayerCells = std::size_t(1) << 18;
    if (!fuzzsupport::readsOrFails<MapError>("MapError", [&] { map.Init(); })) return 0;
    float sink = 0;
    for (int id : {0, 1, 2, 7, 1 << 27}) sink += map.tileSet.GetUV(id)[3].x;
    volatile float keep = sink;
    (void)keep;
    return 0;
}

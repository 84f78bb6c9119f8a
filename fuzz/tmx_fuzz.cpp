// libFuzzer target for the map reader: any bytes as a TMX file must either read or end in one
// MapError; anything else (a crash, a sanitizer report, another exception) is a finding.
// Built and run by `make fuzz-tmx`, seeded with real maps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "map/TMXMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietLog();
    TMXMap map;
    map.levelText.assign(reinterpret_cast<const char*>(data), size);
    // A file outside the content root, in a folder with no tilesets: references resolve to nothing.
    map.levelFile = "/nonexistent/fuzz/map.tmx";
    // Most inputs force the texture; the rest also go through the image look-up.
    if (size % 4 != 0) map.textureForce = TMXTexture{"Fuzz", 256, 128};
    // Small enough that a hostile header cannot make one input take seconds.
    map.maxLayerCells = std::size_t(1) << 18;
    if (!fuzzsupport::readsOrFails<MapError>("MapError", [&] { map.Init(); })) return 0;
    // Use what was read the way the game does.
    float sink = map.Scale() + static_cast<float>(map.MapWidth());
    for (const TMXObjGroup& g : map.ListObjects())
        for (const TMXObj& o : g.ListObjs) sink += map.GetPosition(&o, 0).y + (g.GetObj(o.name) ? 1.0f : 0.0f);
    for (const TMXLayer& l : map.listLayer)
        for (const engine::MeshQuad& q : l.mesh->quads)
            if (q.corners >= l.mesh->quadCorners.size() || q.column + 1 >= l.mesh->gridX.size() ||
                q.row + 1 >= l.mesh->gridY.size())
                std::abort();
    for (int id : {0, 1, 7, 1 << 27}) sink += map.tileSet.GetUV(id)[3].x;
    volatile float keep = sink;
    (void)keep;
    return 0;
}

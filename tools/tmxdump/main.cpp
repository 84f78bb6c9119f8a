// tmxdump: reads one Tiled map the way a level scene does and prints what was built as JSON.
//   tmxdump [--tile-scale S] [--texture-size W H] [--tile-source ID]... [--get-obj GROUP=VALUE]... FILE.tmx
// Exit 0 on success, 2 on a bad map or bad arguments (one error line on stderr).
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "map/TMXMap.h"

using Json = nlohmann::ordered_json;

namespace {

// Derives from std::runtime_error so that the one handler in main reports bad arguments and bad
// maps in the same way.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Floats as their shortest decimal form, so 0.64f prints as 0.64 and not 0.6399999856948853.
Json num(float f) {
    // JSON has no way to write infinity or NaN, so they become null.
    if (!std::isfinite(f)) return nullptr;
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float.
    // Reading that text as a double gives the double nearest to 0.64, which the JSON library
    // prints as 0.64. The buffer gets no terminator, so the string is cut at r.ptr.
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
}
Json vec(engine::Vec2 v) { return Json::array({num(v.x), num(v.y)}); }
Json vec(engine::Vec3 v) { return Json::array({num(v.x), num(v.y), num(v.z)}); }
// Used for tile layers and object groups alike, so both print the same keys.
Json look(const TMXLayerLook& l) {
    // The JSON library turns a braced list into an object when each element is a pair starting
    // with a string, and into an array otherwise. That is why the bare numbers of tint and offset
    // come out as arrays.
    return {{"visible", l.visible},
            {"opacity", num(l.opacity)},
            {"tint", {num(l.tint.r), num(l.tint.g), num(l.tint.b), num(l.tint.a)}},
            {"offset", {num(l.offsetX), num(l.offsetY)}}};
}

template <typename T>
T parseNumber(const std::string& flag, const std::string& text) {
    T value{};
    // from_chars skips no blanks and ignores the locale. The whole text must be used up: for an
    // int, "1.5" stops at the point and is refused. A value too large for the type sets ec and is
    // refused as well.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw UsageError(flag + " expects a number, not '" + text + "'");
    return value;
}

// A repeated --tile-source or --get-obj adds to its list, and the output answers in the same
// order. For the scale and the texture size the last one given wins. An empty textureSize means
// that no size is forced on the map.
struct Options {
    float tileScale = 1;
    std::optional<std::pair<int, int>> textureSize;
    std::vector<int> tileSources;
    std::vector<std::pair<std::string, std::string>> getObj;
    std::string file;
};

Options parseArguments(int argc, char** argv) {
    Options o;
    // Takes i by reference and moves it onto the value, so the loop does not read that value again
    // as a flag or a file name. The value is not looked at here: "--tile-scale -1" gets through
    // and fails the range test instead.
    auto value = [&](int& i, const std::string& flag) -> std::string {
        if (i + 1 >= argc) throw UsageError(flag + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tile-scale") {
            o.tileScale = parseNumber<float>(arg, value(i, arg));
            // from_chars also reads "nan" and "inf". Written as !(x > 0) the first test catches
            // NaN, which a plain x <= 0 would let by, and isfinite catches infinity.
            if (!(o.tileScale > 0) || !std::isfinite(o.tileScale)) throw UsageError("--tile-scale must be above 0");
        } else if (arg == "--texture-size") {
            // Each call of value moves i on by one, so the width has to be read before the height:
            // "--texture-size 256 128" gives w = 256 and h = 128.
            const int w = parseNumber<int>(arg, value(i, arg));
            const int h = parseNumber<int>(arg, value(i, arg));
            if (w <= 0 || h <= 0) throw UsageError("--texture-size expects two sizes above 0");
            o.textureSize = {w, h};
        } else if (arg == "--tile-source") {
            const int id = parseNumber<int>(arg, value(i, arg));
            if (id < 0) throw UsageError("--tile-source expects a tile number from 0");
            o.tileSources.push_back(id);
        } else if (arg == "--get-obj") {
            const std::string spec = value(i, arg);
            // Only the first '=' splits, so the value may hold more of them: "Doors=a=b" asks the
            // group Doors for "a=b".
            const std::size_t eq = spec.find('=');
            if (eq == std::string::npos) throw UsageError("--get-obj expects GROUP=VALUE, not '" + spec + "'");
            o.getObj.emplace_back(spec.substr(0, eq), spec.substr(eq + 1));
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short to get here and is taken as a file name.
            throw UsageError("unknown flag '" + arg + "'");
        } else if (o.file.empty()) {
            o.file = arg;
        } else {
            throw UsageError("more than one map file given ('" + o.file + "', '" + arg + "')");
        }
    }
    if (o.file.empty())
        throw UsageError(
            "no map file; usage: tmxdump [--tile-scale S] [--texture-size W H] [--tile-source ID]... "
            "[--get-obj GROUP=VALUE]... FILE.tmx");
    return o;
}

// Needs a map whose Init has run. The ordered JSON type keeps keys in the order they are added, so
// the order of the statements here is the order of the output.
Json dump(const TMXMap& map, const Options& o) {
    Json out;
    out["map"] = {{"width", map.width},           {"height", map.height},          {"tileWidth", map.tileWidth},
                  {"tileHeight", map.tileHeight}, {"mapWidth", map.MapWidth()},    {"mapHeight", map.MapHeight()},
                  {"scale", num(map.Scale())},    {"groupCount", map.GroupCount()}};
    const TMXTileSet& ts = map.TileSet();
    out["tileset"] = {{"name", ts.name},
                      {"tileWidth", ts.tileWidth},
                      {"tileHeight", ts.tileHeight},
                      {"tileCount", ts.tileCount},
                      {"columns", ts.columns},
                      {"texture", ts.texture2D.source},
                      {"textureSize", {ts.texture2D.width, ts.texture2D.height}}};
    Json layers = Json::array();
    for (const TMXLayer& layer : map.listLayer) {
        // Vertices, uv, normals and triangles are all taken from this one triangulated copy, so
        // that the lists belong together; mixing in lists from layer.mesh itself could break the
        // match.
        const engine::Mesh mesh = layer.mesh->triangulated();
        Json vertices = Json::array(), uv = Json::array(), normals = Json::array();
        for (const auto& v : mesh.vertices) vertices.push_back(vec(v));
        for (const auto& v : mesh.uv) uv.push_back(vec(v));
        for (const auto& v : mesh.normals) normals.push_back(vec(v));
        Json pictures = Json::array();
        for (const TMXLayer::Pictures& p : layer.pictures) {
            Json corners = Json::array();
            for (const auto& v : p.mesh->vertices) corners.push_back(vec(v));
            // A picture holds only an index into the tile set's image list; the output names the
            // image's source instead.
            pictures.push_back({{"image", ts.images[static_cast<std::size_t>(p.image)].image.source},
                                {"vertices", std::move(corners)}});
        }
        Json animated = Json::array();
        for (const TMXTileAnimation& a : layer.animations)
            animated.push_back({{"corners", a.corners}, {"durations", a.durations}});
        layers.push_back({{"name", layer.name},
                          {"z", num(layer.z)},
                          {"offset", {num(layer.look.offsetX), num(layer.look.offsetY)}},
                          {"look", look(layer.look)},
                          {"vertices", std::move(vertices)},
                          {"uv", std::move(uv)},
                          {"triangles", mesh.triangles},
                          {"normals", std::move(normals)},
                          {"animations", std::move(animated)},
                          {"pictures", std::move(pictures)}});
    }
    out["layers"] = std::move(layers);
    Json groups = Json::array();
    for (const TMXObjGroup& g : map.ListObjects()) {
        Json objects = Json::array();
        for (const TMXObj& obj : g.ListObjs) {
            Json points = Json::array();
            for (const engine::Vec2& p : obj.points) points.push_back({num(p.x), num(p.y)});
            // x and y are the object's own numbers, while position is what the map's GetPosition
            // works out for it, so the two can be compared.
            objects.push_back({{"id", obj.id},
                               {"name", obj.name},
                               {"class", obj.type},
                               {"x", obj.x},
                               {"y", obj.y},
                               {"width", obj.width},
                               {"height", obj.height},
                               {"properties", obj.properties},
                               {"propertyNames", obj.propertyNames},
                               {"points", std::move(points)},
                               {"visible", obj.visible},
                               {"rotation", num(obj.rotation)},
                               {"tile", obj.gid != 0},
                               {"position", vec(map.GetPosition(&obj, 0))}});
        }
        groups.push_back({{"name", g.name}, {"look", look(g.look)}, {"objects", std::move(objects)}});
    }
    out["groups"] = std::move(groups);
    Json sources = Json::array();
    // One entry for each requested id, in the order of the flags; an id asked for twice appears
    // twice.
    for (int id : o.tileSources) {
        const engine::Rect r = ts.GetSource(id);
        Json uv = Json::array();
        for (const auto& c : ts.GetUV(id)) uv.push_back(vec(c));
        sources.push_back({{"rect", {num(r.x), num(r.y), num(r.w), num(r.h)}}, {"uv", std::move(uv)}});
    }
    out["tileSources"] = std::move(sources);
    Json found = Json::array();
    for (const auto& [group, value] : o.getObj) {
        // Stays null when the group is missing or holds no match, and is pushed either way, so the
        // n-th entry always answers the n-th --get-obj.
        Json index = nullptr;
        try {
            const TMXObjGroup& g = map.GetTMXObjGroup(group);
            // The distance from the start of ListObjs is the object's index: a match on the third
            // object gives 2. This holds only while GetObj returns a pointer into that same list,
            // so g must stay a reference and not become a copy.
            if (const TMXObj* obj = g.GetObj(value)) index = obj - g.ListObjs.data();
        } catch (const std::out_of_range&) {
            // No such group: nothing found.
        }
        found.push_back(index);
    }
    out["getObj"] = std::move(found);
    out["log"] = map.LogLines();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before any map work, so the level already holds while the file is loaded.
    engine::Log::setPrintLevel(engine::Log::Level::Warning);
    try {
        const Options o = parseArguments(argc, argv);
        TMXMap map;
        // The scale and the forced texture size go in before the file is set and Init runs; dump
        // then reads the finished map.
        map.tileScale = o.tileScale;
        if (o.textureSize) map.textureForce = TMXTexture{"", o.textureSize->first, o.textureSize->second};
        map.SetLevelFile(o.file);
        map.Init();
        // The whole text is built before it is written, so an exception from either dump leaves
        // stdout empty and ends in the handler with exit code 2. Without an indent argument the
        // JSON comes out as one line.
        std::cout << dump(map, o).dump() << '\n';
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tmxdump: " << e.what() << '\n';
        return 2;
    }
}

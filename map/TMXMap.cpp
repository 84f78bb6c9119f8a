/*
 * Turns the text of a Tiled map into object groups, a tileset and layer meshes, in two steps. Read
 * parses the XML and fills the map's size, groups, tileset and decoded tile values; Build then
 * makes a mesh for each decoded layer and, in a scene, has its layer object made. The steps share
 * the members tileSet, _decoded and the map's sizes, so Build needs a finished Read before it.
 * Standard exceptions thrown inside either step come out as MapError with the name of the file at
 * fault. Files opened or referred to on the way are noted for UsedFiles.
 */
#include "map/TMXMap.h"

#include <pugixml.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/ContentRoot.h"
#include "engine/util/RegularFile.h"
#include "map/TMXAttributes.h"
#include "map/TMXImage.h"
#include "map/TMXPaths.h"
#include "map/TMXTileData.h"

namespace fs = std::filesystem;

namespace {

bool isElement(const pugi::xml_node& n, const char* name) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
}

/// Elements of that name in document order. A tileset's insides (tile collision shapes are object
/// groups too) belong to the tileset, not to the map, so they are not searched.
std::vector<pugi::xml_node> mapElements(const pugi::xml_node& root, const char* name) {
    // Walks the tree without recursion, going down before going sideways, which gives document
    // order. An element that matches is collected but not entered, so a match nested in another
    // match is not found.
    std::vector<pugi::xml_node> found;
    pugi::xml_node n = root.first_child();
    while (n) {
        if (isElement(n, name)) found.push_back(n);
        // Tilesets, tile layers and object groups hold no map-level elements: never walked into
        // (a layer of XML-encoded tiles holds thousands of elements).
        if (n.first_child() && !isElement(n, "tileset") && !isElement(n, "layer") && !isElement(n, "objectgroup") &&
            !isElement(n, name)) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling() && n != root) n = n.parent();
        // The climb above stops at the first ancestor with a next sibling. Reaching root instead
        // means the last branch is done, and root's own siblings must not be searched.
        if (!n || n == root) break;
        n = n.next_sibling();
    }
    return found;
}

/// The first element of that name in document order, anywhere.
pugi::xml_node firstElement(const pugi::xml_node& root, const char* name) {
    return root.find_node([name](const pugi::xml_node& n) { return isElement(n, name); });
}

/// How many tiles fit along an image side, counted as Tiled does.
int tilesAlong(int image, int tile, int margin, int spacing) {
    const std::int64_t step = std::int64_t(tile) + spacing;
    // A negative spacing can cancel the tile size, so this guards the division below.
    if (step <= 0) return 0;
    // One spacing is added back because the last tile has none after it. An image side of 256 with
    // tiles of 32, margin 1 and spacing 2 gives (256 - 2 + 2) / 34 = 7. Margins wider than the
    // image give a negative number, which the clamp turns into 0.
    const std::int64_t n = (std::int64_t(image) - 2 * std::int64_t(margin) + spacing) / step;
    return static_cast<int>(std::clamp<std::int64_t>(n, 0, 1 << 30));
}

std::string inQuotes(const std::string& s) { return "'" + s + "'"; }

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that contains the searched text
    // cannot loop for ever.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

/// The resource path of a resolved file inside the resolved content root: the path below the
/// root, without its extension. Kept by file, as the same images come back map after map.
const std::string& resourceOf(const std::string& file, const std::string& root) {
    // The returned reference points into this list and lasts only until a later call on the same
    // thread clears or grows it, so callers must copy the string at once, as resolveTexture does.
    // Being per thread, the list needs no lock.
    thread_local std::vector<std::pair<std::string, std::string>> kept;
    thread_local std::string keptRoot;
    if (keptRoot != root) kept.clear(), keptRoot = root;
    for (const auto& [f, resource] : kept)
        if (f == file) return resource;
    // Emptied when full rather than trimmed, which keeps the linear search above to at most 64
    // entries.
    if (kept.size() >= 64) kept.clear();
    // With the root /game/content, the file /game/content/Images/a.png becomes Images/a. Both
    // paths must already be resolved, as the step is purely textual and follows no links.
    fs::path resource = fs::path(file).lexically_relative(root);
    resource.replace_extension();
    kept.emplace_back(file, resource.generic_string());
    return kept.back().second;
}

}  // namespace

// Fetches the bytes and leaves parsing to Read, so a malformed map is reported there and not here.
// A file that cannot be read, or has no bytes, throws MapError.
void TMXMap::SetLevelFile(const fs::path& file) {
    levelFile = file;
    std::string why;
    std::optional<std::string> text = engine::readRegularFile(file, &why);
    if (!text) throw MapError(file.string(), why);
    levelText = std::move(*text);
    if (levelText.empty()) throw MapError(file.string(), "the file is empty, not a Tiled map");
}

// Objects are placed after Init because the placer is handed the whole map and may look at its
// layers and groups. With no text loaded nothing happens, and that is no error.
void TMXMap::awake() {
    if (!buildOnLoad || levelText.empty()) return;
    Init();
    if (placeObjects && objectPlacer) objectPlacer(*this);
}

// Rebuilds one member list on each call, the map first and then its tileset and image files. The
// returned reference is to that list, so a later call changes what an earlier caller still holds.
const std::vector<fs::path>& TMXMap::UsedFiles() const {
    _usedFilesList.clear();
    if (!_usedMap.empty()) _usedFilesList.emplace_back(_usedMap);
    for (const std::string& file : _usedFiles) _usedFilesList.emplace_back(file);
    return _usedFilesList;
}

std::string TMXMap::FileName() const { return levelFile.empty() ? std::string("(map text)") : levelFile.string(); }

void TMXMap::log(const std::string& line) {
    _log.push_back(line);
    engine::Log::debug(line);
}

// Decides how strictly references are treated: LoadTileSet and resolveTexture refuse files outside
// the content folder when this is true. A map given as text, with no file name, counts as a game
// map.
bool TMXMap::isGameMap() const {
    return levelFile.empty() || tmx::isInside(tmx::resolvedFile(levelFile.native()), tmx::resolvedContentRoot());
}

// Reading goes on after a warning. The line is kept in _log with the file name in front, and the
// same text goes to the engine's log.
void TMXMap::warn(const std::string& line) {
    _log.push_back(FileName() + ": " + line);
    engine::Log::warning(_log.back());
}

// inheritedLook is a free function with no access to the map's log, so it collects its warnings in
// a list that is passed on here with the file name added.
TMXLayerLook TMXMap::readLook(const pugi::xml_node& element) {
    std::vector<std::string> warnings;
    TMXLayerLook look = tmx::inheritedLook(element, warnings);
    for (const std::string& w : warnings) warn(w);
    return look;
}

fs::path TMXMap::baseDirectory() const { return levelFile.empty() ? engine::contentRoot() : levelFile.parent_path(); }

void TMXMap::Init() { LoadLevel(); }

void TMXMap::LoadLevel() {
    Read();
    Build();
}

// Starts by emptying the results of an earlier read, so the same map can be read again without its
// groups, layers or used files piling up.
void TMXMap::Read() {
    if (nodePtr()) node().isStatic = true;
    _listObjects.clear();
    _groupIndex.clear();
    listLayer.clear();
    _log.clear();
    _decoded.clear();
    tileSet = TMXTileSet{};
    _usedFiles.clear();
    _usedMap = levelFile.native();
    // Written as a negated comparison so that NaN is refused along with zero and negative numbers;
    // the second test refuses infinity.
    if (!(tileScale > 0) || !std::isfinite(tileScale))
        throw MapError(FileName(), "tile scale must be a positive number, not " + std::to_string(tileScale));
    // load_buffer parses a copy of the text, so in-place decoding of tile data alters the document
    // and leaves levelText fit for another Read. The nodes handed to the steps below are handles
    // into this document and end with it.
    pugi::xml_document document;
    // Default parsing: no document type fetching, no comments or blank text kept as nodes.
    const pugi::xml_parse_result parsed = document.load_buffer(levelText.data(), levelText.size());
    if (!parsed)
        throw MapError(FileName(), std::string("not a readable XML document: ") + parsed.description() + " at byte " +
                                       std::to_string(parsed.offset));
    try {
        // Must come first: InitGroup moves objects by the infinite map's origin and ReadLayers
        // sizes its values by width and height, and both are set here.
        InitMapInfo(document);
        InitGroup(document);
        LoadTileSet(document);
        ReadLayers(document);
        // The keys of _chunkValues are addresses of nodes in this document and mean nothing once
        // it is gone. ReadLayers is the last step that looks them up.
        _chunkValues.clear();
        _templates.clear();
    } catch (const MapError&) {
        // A MapError already names its file, which may be the external tileset rather than the
        // map, so it passes through unwrapped.
        throw;
    } catch (const std::exception& e) {
        throw MapError(FileName(), e.what());
    }
}

// Builds in the order ReadLayers stored, the file's last layer first. The callback runs after the
// layer is in listLayer, so it sees the layer complete with its mesh and, in a scene, its object.
void TMXMap::Build() {
    try {
        for (const DecodedLayer& decoded : _decoded) {
            listLayer.push_back(BuildLayer(decoded));
            if (onLayerBuilt) onLayerBuilt(listLayer.back());
        }
    } catch (const MapError&) {
        throw;
    } catch (const std::exception& e) {
        throw MapError(FileName(), e.what());
    }
    // The raw tile values are no longer needed once the meshes exist. clear alone would keep the
    // memory, hence the request to shrink. A second Build without a new Read therefore adds no
    // layers.
    _decoded.clear();
    _decoded.shrink_to_fit();
}

void TMXMap::InitMapInfo(const pugi::xml_document& document) {
    const pugi::xml_node map = firstElement(document, "map");
    if (!map) throw MapError(FileName(), "no map element");
    width = tmx::requireInt(map, "width", "the map");
    height = tmx::requireInt(map, "height", "the map");
    tileWidth = tmx::requireInt(map, "tilewidth", "the map");
    tileHeight = tmx::requireInt(map, "tileheight", "the map");
    // Bounded as a layer is: the map's size alone sizes the grid lines and every layer's cells.
    for (const auto& [attribute, value] : {std::pair<const char*, int>{"width", width}, {"height", height}}) {
        // Tested before the cast to an unsigned type below, where -1 would turn into a huge number
        // and be reported as too large instead of negative.
        if (value < 0)
            throw MapError(FileName(), std::string("the map's '") + attribute + "' is " + std::to_string(value) +
                                           ", it must be 0 or more");
        // Each side is bounded on its own as well as the product: a map of 0 x 2000000000 has no
        // cells, yet BuildLayer would still make a grid line for each row.
        if (std::size_t(value) > maxLayerCells)
            throw MapError(FileName(), std::string("the map's '") + attribute + "' is " + std::to_string(value) +
                                           " tiles, more than the " + std::to_string(maxLayerCells) +
                                           " a map may have");
    }
    // Multiplied in 64 bits, since 65536 x 65536 would wrap to 0 in 32 bits and pass.
    if (std::uint64_t(width) * std::uint64_t(height) > maxLayerCells)
        throw MapError(FileName(), "the map's 'width' x 'height' is " +
                                       std::to_string(std::uint64_t(width) * std::uint64_t(height)) +
                                       " cells, more than the " + std::to_string(maxLayerCells) + " a map may have");
    if (tileWidth <= 0 || tileHeight <= 0)
        throw MapError(FileName(), "the map's tile size " + std::to_string(tileWidth) + " x " +
                                       std::to_string(tileHeight) + " is below 1 pixel");
    // Reset on each read, so a fixed-size map read after an infinite one keeps no old origin. For
    // an infinite map ReadInfiniteBounds then replaces the width and height read above with those
    // of the rectangle its tiles fill.
    _infinite = false;
    _infiniteOrigin = {0, 0};
    if (tmx::optionalInt(map, "infinite", "the map").value_or(0) != 0) ReadInfiniteBounds(document);
}

void TMXMap::InitGroup(const pugi::xml_document& document) {
    for (const pugi::xml_node& element : mapElements(document, "objectgroup")) {
        const std::string name = element.attribute("name").value();
        TMXObjGroup group;
        // This wrapper puts the group's name into errors from parsing its objects and its look.
        try {
            group = TMXObjGroup(element);
            group.look = readLook(element);
        } catch (const std::exception& e) {
            throw MapError(FileName(), "object group " + inQuotes(name) + ": " + e.what());
        }
        ExpandTemplates(element, group);
        // Does nothing on a fixed-size map. With an infinite origin of column -16 and tiles 32
        // pixels wide, an object at x -500 moves by 512 to x 12.
        ShiftToInfiniteOrigin(group);
        // Groups are kept whatever their names: two of one name are both placed, and the look-up
        // by name finds the first.
        _groupIndex.emplace(name, _listObjects.size());
        // The index entry above took size() before this push, which is the position the group gets
        // here; with the two swapped, GetTMXObjGroup would look one too far.
        _listObjects.push_back(std::move(group));
    }
}

// Reads the first tileset of the map, from the map itself or from the .tsx it points at, and fills
// a local set that replaces tileSet once everything has passed. The set is either an image
// collection, whose tiles bring their own pictures, or a grid cut from one image.
void TMXMap::LoadTileSet(const pugi::xml_document& document) {
    pugi::xml_node element = firstElement(document, "tileset");
    if (!element) throw MapError(FileName(), "no tileset element");

    // An external tileset: the element only points at a .tsx file, relative to the map.
    std::string where = FileName();
    // As text: the same few folders and files come back map after map (tmx::normalJoin).
    const std::string& mapBase = levelFile.empty() ? engine::contentRoot().native() : tmx::parentOf(levelFile.native());
    // A pointer because it is aimed anew at the folder of the .tsx further down: image paths are
    // relative to the file that holds them.
    const std::string* imageBase = &mapBase;
    // Declared outside the branch because element may become a handle into this document, which
    // must live until the tileset has been read.
    pugi::xml_document external;
    if (const pugi::xml_attribute source = element.attribute("source")) {
        const fs::path tsx = tmx::normalJoin(mapBase, source.value());
        where = tsx.string();
        if (tsx.extension() == ".json")
            throw MapError(where, "JSON tilesets are not read; save the tileset as a .tsx file");
        // A game map's references stay in the content folder, whatever the map says.
        const std::string& root = tmx::resolvedContentRoot();
        if (isGameMap() && !tmx::isInside(tmx::resolvedFile(tsx.native()), root))
            throw MapError(FileName(),
                           "external tileset " + inQuotes(source.value()) + " lies outside the content folder " + root);
        std::string why;
        const std::optional<std::string> text = engine::readRegularFile(tsx, &why);
        if (!text) {
            // The read failed, so find out which message fits. symlink_status does not follow
            // links, so a link with no target counts as present and is reported with the reader's
            // own reason instead of as not found.
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(tsx, ec)))
                throw MapError(FileName(), "external tileset " + inQuotes(source.value()) + " not found (looked for " +
                                               where + ")");
            throw MapError(FileName(), "external tileset " + inQuotes(source.value()) + " " + why + " (" + where + ")");
        }
        const std::string& buffer = *text;
        const pugi::xml_parse_result parsed = external.load_buffer(buffer.data(), buffer.size());
        if (!parsed)
            throw MapError(where, std::string("not a readable XML document: ") + parsed.description() + " at byte " +
                                      std::to_string(parsed.offset));
        // From here on element is the one in the .tsx, and errors are reported against that file
        // through where.
        element = firstElement(external, "tileset");
        if (!element) throw MapError(where, "no tileset element");
        imageBase = &tmx::parentOf(tsx.native());
        _usedFiles.push_back(tsx.native());
    }

    TMXTileSet set;
    try {
        set.name = element.attribute("name").value();
        const std::string what = "tileset " + inQuotes(set.name);
        set.tileWidth = tmx::requireInt(element, "tilewidth", what);
        set.tileHeight = tmx::requireInt(element, "tileheight", what);
        const std::optional<int> count = tmx::optionalInt(element, "tilecount", what);
        const std::optional<int> columns = tmx::optionalInt(element, "columns", what);
        if (set.tileWidth <= 0 || set.tileHeight <= 0)
            throw std::runtime_error(what + " has a tile size below 1 pixel");

        // A collection needs both signs: no image on the tileset itself and at least one tile with
        // an image. A tileset with neither falls through, and resolveTexture reports the missing
        // image.
        if (!element.child("image") &&
            element.find_child([](const pugi::xml_node& t) { return isElement(t, "tile") && t.child("image"); })) {
            ReadImageCollection(element, *imageBase, where, set);
            ReadTileAnimations(element, set, what);
            tileSet = std::move(set);
            return;
        }
        // A forced texture replaces the image altogether: the image element is not looked at and
        // no image file is noted as used.
        if (textureForce) {
            set.texture2D = *textureForce;
            set.texture = _forcedTexture;
        } else {
            log("Vao han day");
            set.texture2D = resolveTexture(element, *imageBase, where);
        }
        // resolveTexture returns sizes above 0 or throws, so in practice this catches a forced
        // texture without a size.
        if (set.texture2D.width <= 0 || set.texture2D.height <= 0)
            throw std::runtime_error(what + ": the texture has no pixels");

        // Older files leave out the grid; Tiled derives it from the image as below.
        const int margin = tmx::optionalInt(element, "margin", what).value_or(0);
        const int spacing = tmx::optionalInt(element, "spacing", what).value_or(0);
        // Needed just for a missing tilecount. A 128 x 64 image with 32 pixel tiles and no margin
        // or spacing gives 4 columns and 2 rows, so 8 tiles.
        const int rows = tilesAlong(set.texture2D.height, set.tileHeight, margin, spacing);
        // A written column count wins over what the image's width would give.
        set.columns = columns ? *columns : tilesAlong(set.texture2D.width, set.tileWidth, margin, spacing);
        set.tileCount =
            count ? *count : static_cast<int>(std::min<std::int64_t>(std::int64_t(set.columns) * rows, 1 << 30));
        // Reached by a written columns of 0 on a tileset that has its own image, or by an image
        // narrower than one tile.
        if (set.columns <= 0)
            throw std::runtime_error(what + " has no tile grid (columns " + std::to_string(set.columns) +
                                     ") and no tiles with images of their own");
        // Zero passes, and BuildLayer then takes the count as unknown and sets no limit of its own
        // on tile numbers.
        if (set.tileCount < 0) throw std::runtime_error(what + " has a negative tile count");
        ReadTileAnimations(element, set, what);
    } catch (const MapError&) {
        throw;
    } catch (const std::exception& e) {
        throw MapError(where, e.what());
    }
    tileSet = std::move(set);
}

// Finds the image file and its size for a tileset, or for one tile of a collection, as
// ReadImageCollection passes the tile element. The file is sought beside the referrer first; a
// game map then falls back to a resource name, while another map must have the file there. The
// result names the source as a resource path for a game map and as an absolute path otherwise.
TMXTexture TMXMap::resolveTexture(const pugi::xml_node& tileset, const std::string& imageBase,
                                  const std::string& referrer) {
    // The first image element, wherever Tiled put it among properties and tile offsets.
    const pugi::xml_node image = tileset.child("image");
    const std::string what = "tileset " + inQuotes(tileset.attribute("name").value());
    if (!image) {
        if (tileset.find_child([](const pugi::xml_node& t) { return isElement(t, "tile") && t.child("image"); }))
            throw MapError(referrer, what + " is an image collection: its tiles have images, it has none of its own");
        throw MapError(referrer, what + " has no image");
    }
    const std::string source = image.attribute("source").value();
    // Also a precondition for source.front() below, which is undefined on an empty string.
    if (source.empty()) throw MapError(referrer, what + ": its image has no source");

    TMXTexture texture;
    std::string file;  // opened only when the image element leaves out the size
    // As Tiled does, a reference is relative to the file that holds it (the map or its .tsx).
    const std::string& beside = tmx::normalJoin(imageBase, source);
    const std::string& root = tmx::resolvedContentRoot();
    const bool gameMap = isGameMap();
    // Left empty for a map outside the content folder, which sends such a map to the last branch
    // below.
    const std::string besideResolved = gameMap ? tmx::resolvedRegularFile(beside) : std::string();
    // An absolute source (it starts at the root directory) or one resolving out of the folder.
    if (gameMap && (source.front() == '/' || (!besideResolved.empty() && !tmx::isInside(besideResolved, root))))
        throw MapError(referrer, what + ": image " + inQuotes(source) + " lies outside the content folder " + root);
    if (!besideResolved.empty() && tmx::isInside(besideResolved, root)) {
        // A game map names its image as a resource, so the texture cache shares it.
        file = beside;
        texture.source = resourceOf(besideResolved, root);
    } else if (gameMap) {
        // Older maps of ours wrote "../name.png" for an image of the level-1 tiles folder.
        std::string resource = source;
        // "../grass.png" becomes "Images/Tiles/Level_1/grass"; the extension goes because
        // findContentFile is given the extensions to use separately.
        replaceAll(resource, "../", "Images/Tiles/Level_1/");
        replaceAll(resource, ".png", "");
        file = engine::findContentFile(resource, {".png", ""}).native();
        if (file.empty())
            throw MapError(referrer, what + ": image " + inQuotes(source) + " not found (no resource " +
                                         inQuotes(resource) + " under " + engine::contentRoot().string() + ")");
        texture.source = resource;
    } else {
        file = beside;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec))
            throw MapError(referrer, what + ": image " + inQuotes(source) + " not found (looked for " + file + ")");
        // The overload with an error code does not throw; on failure it returns an empty path.
        std::error_code absoluteError;
        texture.source = fs::absolute(file, absoluteError).string();
    }
    // A collection calls this once a tile, so a picture shared by several tiles is listed several
    // times.
    _usedFiles.push_back(file);
    // Tiled writes the image's size beside its name; only a map without it has the file opened.
    const int givenWidth = image.attribute("width").as_int(0), givenHeight = image.attribute("height").as_int(0);
    // Both sides must be given. A missing attribute reads as 0, so an image with only a width is
    // opened and both numbers come from the file.
    if (givenWidth > 0 && givenHeight > 0) {
        texture.width = givenWidth;
        texture.height = givenHeight;
    } else {
        const auto size = tmx::readImageSize(file);
        if (!size) throw MapError(referrer, what + ": image " + file + " cannot be read");
        texture.width = size->first;
        texture.height = size->second;
    }
    return texture;
}

// Reads and builds the layers of a document with a given tileset. The map's width, height and tile
// size must already be set, as InitMapInfo does. New layers are added to those in listLayer. The
// address test avoids assigning tileSet to itself.
void TMXMap::LoadLayer(const pugi::xml_document& document, const TMXTileSet& set) {
    if (&set != &tileSet) tileSet = set;
    ReadLayers(document);
    Build();
}

void TMXMap::ReadLayers(const pugi::xml_document& document) {
    _decoded.clear();
    const std::vector<pugi::xml_node> layers = mapElements(document, "layer");
    // Counts down with an unsigned index: the test looks at i before lowering it, so the body sees
    // the last index down to 0 and an empty list is skipped. Three layers are stored with z
    // -0.002, -0.001 and 0.
    for (std::size_t i = layers.size(); i-- > 0;) {
        // i / -1000 with the first layer at +0, not -0.
        const float z = i == 0 ? 0.0f : static_cast<float>(i) / -1000.0f;
        _decoded.push_back(ReadLayer(layers[i], z));
        // Set here and not in ReadLayer because readLook writes to the log, which a const method
        // cannot do.
        _decoded.back().look = readLook(layers[i]);
    }
}

TMXMap::DecodedLayer TMXMap::ReadLayer(const pugi::xml_node& element, float z) const {
    const std::string name = element.attribute("name").value();
    const std::string what = "layer " + inQuotes(name);
    try {
        // Tiled before 1.0 wrote no layer ids; when one is written it must be a number.
        tmx::optionalInt(element, "id", what);
        // Read even for an infinite map, where the numbers are replaced below, so a missing or
        // malformed size is an error either way.
        int w = tmx::requireInt(element, "width", what);
        int h = tmx::requireInt(element, "height", what);
        if (_infinite) w = width, h = height;  // its chunks are laid into the map's rectangle
        if (w < 0 || h < 0) throw std::runtime_error(what + " has a negative size");
        const std::uint64_t cells = std::uint64_t(w) * std::uint64_t(h);
        // Checked before decoding, since the cell count sets how many values the decoder is asked
        // for.
        if (cells > maxLayerCells)
            throw std::runtime_error(what + " has " + std::to_string(cells) + " cells, more than the " +
                                     std::to_string(maxLayerCells) + " a layer may have");
        const pugi::xml_node data = element.child("data");
        if (!data) throw std::runtime_error(what + " has no data element");
        std::vector<std::uint32_t> values;
        try {
            values = _infinite ? ReadChunks(data, what) : tmx::decodeTileData(data, static_cast<std::size_t>(cells));
        } catch (const std::exception& e) {
            throw std::runtime_error(what + ": " + e.what());
        }
        return DecodedLayer{name, z, std::move(values), {}};
    } catch (const MapError&) {
        throw;
    } catch (const std::exception& e) {
        throw MapError(FileName(), e.what());
    }
}

TMXLayer TMXMap::BuildLayer(const DecodedLayer& decoded) {
    // A layer without a single tile takes the grid path even when the tileset is a collection, and
    // ends up with a mesh without quads.
    const bool fromCollection =
        tileSet.IsCollection() && std::any_of(decoded.values.begin(), decoded.values.end(),
                                              [](std::uint32_t v) { return (v & TileFlip::TileMask) != 0; });
    TMXLayer layer =
        fromCollection ? BuildPictureLayer(decoded.name, decoded.values) : BuildLayer(decoded.name, decoded.values);
    if (fromCollection && !tileSet.animations.empty() &&
        std::any_of(decoded.values.begin(), decoded.values.end(), [&](std::uint32_t v) {
            const std::uint32_t tile = v & TileFlip::TileMask;
            return tile != 0 && tileSet.animations.count(static_cast<int>(tile - 1)) != 0;
        }))
        warn("layer " + inQuotes(decoded.name) + ": its animated pictures of the image collection " +
             inQuotes(tileSet.name) + " are shown still, as their own image");
    // Depth and look must be in place before the call to layerObjectMaker, which is handed the
    // layer to make its object from.
    layer.z = decoded.z;
    layer.look = decoded.look;
    // Without a node in a scene the layer keeps just its data, and its object stays empty.
    if (nodePtr() && node().scene()) {
        if (!layerObjectMaker)
            throw MapError(FileName(),
                           "cannot make layer objects: the map components are not registered "
                           "(registerMapComponents)");
        layerObjectMaker(*this, layer);
    }
    return layer;
}

TMXLayer TMXMap::BuildLayer(const std::string& name, const std::vector<std::uint32_t>& data) const {
    const std::uint64_t cells = std::uint64_t(width) * std::uint64_t(height);
    // Surplus values are accepted and ignored; too few would have the loops below read past the
    // end.
    if (data.size() < cells)
        throw MapError(FileName(), "layer " + inQuotes(name) + " holds " + std::to_string(data.size()) +
                                       " tile values, the map's " + std::to_string(width) + " x " +
                                       std::to_string(height) + " tiles need " + std::to_string(cells));
    TMXLayer layer;
    layer.name = name;
    engine::Mesh& mesh = *layer.mesh;
    const std::uint32_t* values = data.data();
    std::size_t quads = 0;
    // Counting first lets the quads be reserved in one go, so the list does not move while it is
    // filled.
    for (std::size_t i = 0; i < cells; ++i) quads += (values[i] & TileFlip::TileMask) != 0;
    mesh.quads.reserve(quads);

    // The grid lines of every column and row, worked out once as GetVerticle does for one cell:
    // a cell's right edge is the next column's left one, its lower edge the next row's upper one.
    const float scale = Scale();
    const float th = static_cast<float>(tileSet.tileHeight);
    const float top = static_cast<float>(MapHeight());
    // One more line than cells in each direction: 3 columns have 4 edges.
    std::vector<float> columnEdge(static_cast<std::size_t>(width) + 1), rowEdge(static_cast<std::size_t>(height) + 1);
    for (int x = 0; x <= width; ++x)
        columnEdge[static_cast<std::size_t>(x)] = static_cast<float>(std::int64_t(x) * tileSet.tileWidth) / scale;
    // Rows count downwards in the file while y grows upwards here. With MapHeight() 96, a tile
    // height of 32 and Scale() 100, three rows have their edges at 0.96, 0.64, 0.32 and 0.
    for (int y = 0; y <= height; ++y) rowEdge[static_cast<std::size_t>(y)] = (top - static_cast<float>(y) * th) / scale;

    // Each tile and flip used gets one corner set; a small tileset's are found by index.
    constexpr std::size_t kIndexedTiles = 4096;
    const std::size_t indexed =
        tileSet.tileCount > 0 ? std::min<std::size_t>(std::size_t(tileSet.tileCount), kIndexedTiles) : 0;
    // Eight slots a tile, one for each combination of the three top bits of a tile value; -1 marks
    // a slot with no corner set yet. Tiles past the indexed range go to the map below, which keeps
    // this table small for a huge tileset.
    std::vector<std::int32_t> cornerIndex(indexed * 8, -1);
    std::unordered_map<std::uint32_t, std::uint32_t> otherCorners;
    auto cornerSet = [&](std::uint32_t v, std::uint32_t id) -> std::uint32_t {
        // The top three bits as a number from 0 to 7: tile id 5 with flips 4 uses slot 5 * 8 + 4 =
        // 44.
        const std::uint32_t flips = v >> 29;
        std::int32_t* slot = id < indexed ? &cornerIndex[id * 8 + flips] : nullptr;
        if (slot && *slot >= 0) return static_cast<std::uint32_t>(*slot);
        if (!slot) {
            const auto found = otherCorners.find(id | (flips << 29));
            if (found != otherCorners.end()) return found->second;
        }
        // Taken before the push, so it is the new set's own index. AddTileAnimation gets the same
        // index, and as quads with the same tile and flips share one set, changing that set
        // animates them together.
        const auto added = static_cast<std::uint32_t>(mesh.quadCorners.size());
        mesh.quadCorners.push_back(tileSet.GetUV(static_cast<int>(id), v));
        AddTileAnimation(layer, added, id, v);
        if (slot)
            *slot = static_cast<std::int32_t>(added);
        else
            otherCorners.emplace(id | (flips << 29), added);
        return added;
    };

    // Chunk by chunk (chunk columns left to right, each top to bottom), and inside a chunk column
    // by column, each column top to bottom: for a map no taller than a chunk that is the whole
    // layer column by column. Which cells hold a tile is first gathered as bits, a mask per
    // column, row by row as the values lie, for one chunk column at a time; the quads then come
    // from the bits, without a branch on every (scattered) cell.
    const std::uint32_t tileCount =
        tileSet.tileCount > 0 ? static_cast<std::uint32_t>(tileSet.tileCount) : TileFlip::TileMask;
    const std::size_t stride = static_cast<std::size_t>(width), rows = static_cast<std::size_t>(height);
    // Rounded up, so 65 rows take 2 words for each column.
    const std::size_t words = (rows + 63) / 64;
    // At least 1, as the counts are divisors below and loop steps that must advance.
    const std::size_t chunkColumns = static_cast<std::size_t>(std::max(1, meshChunkColumns));
    const std::size_t chunkRows = static_cast<std::size_t>(std::max(1, meshChunkRows));
    engine::MeshChunks& chunks = mesh.chunks;
    chunks.columns = static_cast<std::uint32_t>(chunkColumns);
    chunks.rows = static_cast<std::uint32_t>(chunkRows);
    // Rounded up so a partly filled last chunk counts: 100 columns in chunks of 32 give 131 / 32 =
    // 4.
    chunks.across = static_cast<std::uint32_t>((stride + chunkColumns - 1) / chunkColumns);
    chunks.down = static_cast<std::uint32_t>((rows + chunkRows - 1) / chunkRows);
    // One entry for each chunk plus a closing one. Chunk k owns the quads from start[k] up to
    // start[k + 1], and k is the chunk column times down plus the chunk row, matching the loops
    // below.
    chunks.start.reserve(std::size_t(chunks.across) * chunks.down + 1);
    // Sized for the widest chunk column and used again for the next one. Column dx owns the words
    // from dx * words on, and row y is bit y % 64 of word y / 64 among them.
    std::vector<std::uint64_t> filled(std::min(stride, chunkColumns) * words);
    // A map with no rows (or no columns) has no cells, and its tile values no storage to point into.
    for (std::size_t x0 = 0; cells != 0 && x0 < stride; x0 += chunkColumns) {
        const std::size_t n = std::min(chunkColumns, stride - x0);
        // Cleared for each chunk column because the loop below only sets bits; leftovers would
        // show tiles of the previous columns.
        std::fill(filled.begin(), filled.begin() + static_cast<std::ptrdiff_t>(n * words), 0);
        for (std::size_t y = 0; y < rows; ++y) {
            const std::uint32_t* row = values + stride * y + x0;
            // With 2 words a column, row 70 of column 3 lands in word 1 + 3 * 2 = 7, at bit 6.
            std::uint64_t* mask = filled.data() + y / 64;
            const unsigned shift = static_cast<unsigned>(y % 64);
            for (std::size_t x = 0; x < n; ++x)
                mask[x * words] |= static_cast<std::uint64_t>((row[x] & TileFlip::TileMask) != 0) << shift;
        }
        for (std::size_t y0 = 0; y0 < rows; y0 += chunkRows) {
            const std::size_t y1 = std::min(rows, y0 + chunkRows);
            // Recorded for an empty chunk too, which then has the same start as its successor;
            // skipping it would shift the numbering of later chunks.
            chunks.start.push_back(static_cast<std::uint32_t>(mesh.quads.size()));
            for (std::size_t dx = 0; dx < n; ++dx) {
                const int x = static_cast<int>(x0 + dx);
                const std::uint32_t* column = values + x0 + dx;
                // The last word is found from y1 - 1 because y1 is exclusive: a chunk ending at
                // row 64 must not touch word 1.
                for (std::size_t word = y0 / 64; word <= (y1 - 1) / 64; ++word) {
                    // The chunk's rows within this word of 64.
                    const std::size_t lo = std::max(y0, word * 64) - word * 64,
                                      hi = std::min(y1, word * 64 + 64) - word * 64;
                    // Keeps bits lo up to but not including hi. Rows 16 to 31 give lo 16 and hi
                    // 32. A hi of 64 has its own case because shifting a 64-bit value by 64 is
                    // undefined.
                    const std::uint64_t inChunk =
                        (hi == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << hi) - 1) & ~((std::uint64_t(1) << lo) - 1);
                    // Clearing the lowest set bit after each round visits the tiles from top to
                    // bottom, with one round for each tile and none for empty cells.
                    for (std::uint64_t bits = filled[dx * words + word] & inChunk; bits != 0; bits &= bits - 1) {
                        const std::size_t y = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                        const std::uint32_t v = column[stride * y];
                        const std::uint32_t tile = v & TileFlip::TileMask;
                        // Tile values start at 1, as 0 means an empty cell: with 8 tiles, value 8
                        // is id 7 and value 9 is refused.
                        if (tile > tileCount)
                            throw MapError(FileName(), "layer " + inQuotes(name) + ": tile " + std::to_string(v) +
                                                           " at column " + std::to_string(x) + ", row " +
                                                           std::to_string(y) + " is not one of the tileset's " +
                                                           std::to_string(tileSet.tileCount) + " tiles");
                        mesh.quads.push_back(
                            {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), cornerSet(v, tile - 1)});
                    }
                }
            }
        }
    }
    // The closing entry gives the last chunk its end. A map without cells has just this one, which
    // agrees with across times down being 0.
    chunks.start.push_back(static_cast<std::uint32_t>(mesh.quads.size()));
    mesh.gridX = std::move(columnEdge);
    mesh.gridY = std::move(rowEdge);
    return layer;
}

std::array<engine::Vec3, 4> TMXMap::GetVerticle(int x, int y) const {
    const float scale = Scale();
    const float th = static_cast<float>(tileSet.tileHeight);
    const float left = static_cast<float>(std::int64_t(x) * tileSet.tileWidth);
    const float right = static_cast<float>((std::int64_t(x) + 1) * tileSet.tileWidth);
    const float top = static_cast<float>(MapHeight());
    const float upper = top - static_cast<float>(y) * th;
    const float lower = top - static_cast<float>(y + 1) * th;
    return {engine::Vec3{left / scale, lower / scale, 0}, engine::Vec3{left / scale, upper / scale, 0},
            engine::Vec3{right / scale, lower / scale, 0}, engine::Vec3{right / scale, upper / scale, 0}};
}

// Turns an object's pixel position, with y counted down from the top, into map units with y
// upwards: y 32 on a map 96 pixels high at scale 100 gives 0.64. Without an object the result is
// the origin, and z is ignored.
engine::Vec3 TMXMap::GetPosition(const TMXObj* obj, float z) const {
    if (!obj) return {0, 0, 0};
    const float scale = Scale();
    return {static_cast<float>(obj->x) / scale, static_cast<float>(MapHeight() - obj->y) / scale, z};
}

// An unknown name throws std::out_of_range, not MapError. The reference points into _listObjects,
// which the next Read empties.
const TMXObjGroup& TMXMap::GetTMXObjGroup(const std::string& name) const {
    const auto at = _groupIndex.find(name);
    if (at == _groupIndex.end()) throw std::out_of_range("the map has no object group '" + name + "'");
    return _listObjects[at->second];
}

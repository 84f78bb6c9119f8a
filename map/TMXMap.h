#pragma once
// A Tiled map: reads a TMX file (header, first tileset, object groups) and turns every tile layer
// into one textured mesh. As a scene component it builds when its scene loads (buildOnLoad):
// each layer becomes a child object with a mesh renderer. Afterwards only the size fields
// (MapWidth, Scale) are read, by the parallax background. Outside a scene (tools, the reader's
// tests) the same class reads a map as plain data.
//
// Coordinates: the map's local origin is its bottom-left corner, y upwards, in world units of
// Scale() map pixels each. Tile values are Tiled global ids: 0 is empty, v > 0 is tile v - 1 of
// the tileset, the three high bits flip the tile.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "map/MapError.h"
#include "map/TMXLayer.h"
#include "map/TMXLayerLook.h"
#include "map/TMXObjGroup.h"
#include "map/TMXTileSet.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace engine {
class Texture;
}

class TMXMap : public engine::Component {
public:
    ENGINE_COMPONENT(TMXMap)

    // ---- settings, given before Init ----
    /// Map pixels per world unit are 100 / tileScale.
    float tileScale = 1;
    /// The TMX text. Scenes name it by resource path ("Maps/Level_1/ground"): see SetLevelResource.
    std::string levelText;
    /// The resource path the text came from, when it came from one.
    std::string levelResource;
    /// Build in awake when there is a level: a scene only names its maps, and they are built as
    /// the scene loads (a bad map is then the scene's logged error, naming the map file).
    bool buildOnLoad = true;
    /// A level map: after building, its object layers become colliders and template copies
    /// (see MapPlacement).
    bool placeObjects = false;
    /// Where levelText came from: names the map in errors and anchors its relative references.
    /// Maps under the content root (or with no file) find their tileset image by resource path,
    /// other maps relative to the file that references the image.
    std::filesystem::path levelFile;
    /// When set, the tileset's texture; its own image reference is then not looked at. Scenes
    /// give an image path (SetTextureForce); tools may give a bare size.
    std::optional<TMXTexture> textureForce;
    /// A layer with more cells than this is refused (keeps a bad file from exhausting memory).
    std::size_t maxLayerCells = std::size_t(1) << 22;
    /// Grid cells across and down of one chunk of a layer's mesh: a frame draws only the chunks its
    /// view touches (docs/performance.md has how the size was chosen).
    int meshChunkColumns = 64, meshChunkRows = 64;
    /// Called with each layer as it joins listLayer (after its layer object, in a scene, is made).
    std::function<void(const TMXLayer&)> onLayerBuilt;

    // ---- what was read ----
    int tileWidth = 0, tileHeight = 0;  ///< the map's tile size in pixels
    int width = 0, height = 0;          ///< the map's size in tiles
    TMXTileSet tileSet;
    /// Built layers in build order: the file's last layer first; in a scene each carries its
    /// layer object.
    std::vector<TMXLayer> listLayer;

    /// Reads levelText from a file and remembers it as levelFile.
    void SetLevelFile(const std::filesystem::path& file);
    /// Reads levelText from the text resource at path (content/PATH.tmx); MapError when missing.
    void SetLevelResource(const std::string& path);
    /// Forces the tileset's texture to an image the scene loaded.
    void SetTextureForce(std::shared_ptr<engine::Texture> texture);

    /// Builds the map when buildOnLoad and there is a level text.
    void awake() override;

    /// Marks its object static, starts from empty groups, layers and log, then LoadLevel.
    /// Throws MapError. Layer objects of an earlier build stay in the scene.
    void Init();
    /// Read, then Build.
    void LoadLevel();
    /// The reading half of Init: starts afresh, parses levelText and reads the map's size, object
    /// groups, tileset and every layer's tile values, building nothing. Throws MapError.
    void Read();
    /// The building half: the meshes (and, in a scene, the layer objects) of the layers Read
    /// decoded, the file's last layer first; then lets go of the tile values.
    void Build();
    /// One layer as Read leaves it: its tile values (cell x, y at index x + width * y) and depth.
    struct DecodedLayer {
        std::string name;
        float z = 0;
        std::vector<std::uint32_t> values;
        TMXLayerLook look;
    };
    const std::vector<DecodedLayer>& DecodedLayers() const { return _decoded; }
    void InitMapInfo(const pugi::xml_document& document);
    void InitGroup(const pugi::xml_document& document);
    void LoadTileSet(const pugi::xml_document& document);
    /// Reads and builds every layer with the given tileset, the file's last layer first; layer i
    /// lies at z = i / -1000.
    void LoadLayer(const pugi::xml_document& document, const TMXTileSet& set);
    /// Decodes every layer element, the file's last layer first (the order they are built in).
    void ReadLayers(const pugi::xml_document& document);
    /// Decodes one layer element to lie at depth z.
    DecodedLayer ReadLayer(const pugi::xml_node& element, float z) const;
    /// Builds a decoded layer; in a scene, its layer object lies at local (0, 0, z) under the map.
    TMXLayer BuildLayer(const DecodedLayer& decoded);
    /// Builds a layer's mesh from its tile values (cell x, y at index x + width * y).
    TMXLayer BuildLayer(const std::string& name, const std::vector<std::uint32_t>& data) const;
    /// Makes the layer's object under the map: named after the layer, static, scale 1, at local
    /// (0, 0, layer.z), with a mesh renderer of the layer's mesh and a material of its own on the
    /// tileset texture.
    engine::Node* BuildLayerObject(TMXLayer& layer);
    /// How BuildLayer makes layer objects for a map in a scene: BuildLayerObject, installed by
    /// registerMapComponents (the reader alone links without the scene code).
    static inline engine::Node* (*layerObjectMaker)(TMXMap&, TMXLayer&) = nullptr;
    /// How a level map places its objects (MapPlacement::Place, installed with the scene code).
    static inline void (*objectPlacer)(TMXMap&) = nullptr;
    /// Places the map under its parent so that its bottom-left corner meets the view's bottom-left
    /// corner for a camera at the origin; logs "MapWidth MapHeight".
    void UpdatePosition();

    /// Corners of the cell in column x, row y (row 0 at the top): bottom-left, top-left,
    /// bottom-right, top-right, in local units.
    std::array<engine::Vec3, 4> GetVerticle(int x, int y) const;
    /// An object's position in local units (y up from the bottom edge) at depth z; origin for none.
    engine::Vec3 GetPosition(const TMXObj* obj, float z) const;

    std::int64_t MapWidth() const { return std::int64_t(tileWidth) * width; }
    std::int64_t MapHeight() const { return std::int64_t(tileHeight) * height; }
    float Scale() const { return (1.0f / tileScale) * 100.0f; }
    int GroupCount() const { return static_cast<int>(_listObjects.size()); }
    const TMXTileSet& TileSet() const { return tileSet; }
    /// Every object group in file order, two of the same name included.
    const std::vector<TMXObjGroup>& ListObjects() const { return _listObjects; }
    /// The first group of that name; throws std::out_of_range when there is none.
    const TMXObjGroup& GetTMXObjGroup(const std::string& name) const;
    const TMXObjGroup& operator[](const std::string& name) const { return GetTMXObjGroup(name); }
    /// The built layer objects in listLayer order (the file's last layer first).
    std::vector<engine::Node*> LayerObjects() const;
    /// Log lines written by the last Init (they also go to the engine log).
    const std::vector<std::string>& LogLines() const { return _log; }
    /// The files the last read used: the map, its external tileset, its images and its object
    /// templates.
    const std::vector<std::filesystem::path>& UsedFiles() const;
    /// The scene's root objects the placement of this map made (placed things, not colliders).
    std::vector<engine::Ref<engine::Node>> placedObjects;
    /// levelFile as text, or a stand-in when the map came without a file.
    std::string FileName() const;

private:
    void log(const std::string& line);
    /// A warning: something the map shows that the game does not honour. Logged and kept.
    void warn(const std::string& line);
    /// The look of a layer or object group element within its groups; warns of what is dropped.
    TMXLayerLook readLook(const pugi::xml_node& element);
    std::filesystem::path baseDirectory() const;
    /// A map of the game's content (or one without a file): its references must stay inside the
    /// content folder.
    bool isGameMap() const;
    TMXTexture resolveTexture(const pugi::xml_node& tileset, const std::string& imageBase, const std::string& referrer);

    // Infinite maps (TMXInfinite.cpp): the rectangle of every chunk becomes the map.
    void ReadInfiniteBounds(const pugi::xml_document& document);
    void ShiftToInfiniteOrigin(TMXObjGroup& group) const;
    std::vector<std::uint32_t> ReadChunks(const pugi::xml_node& data, const std::string& what) const;
    // Object templates (TMXTemplates.cpp): the template's object with the instance laid over it.
    void ExpandTemplates(const pugi::xml_node& groupElement, TMXObjGroup& group);
    const pugi::xml_node TemplateObject(const std::string& source, const std::string& who);
    std::unordered_map<std::string, std::shared_ptr<pugi::xml_document>> _templates;  // by file, for one read
    // Image-collection tilesets (TMXImageCollection.cpp): each tile its own image.
    void ReadImageCollection(const pugi::xml_node& tileset, const std::string& imageBase, const std::string& where,
                             TMXTileSet& set);
    TMXLayer BuildPictureLayer(const std::string& name, const std::vector<std::uint32_t>& data) const;
    // Animated tiles (TMXTileAnimations.cpp).
    static void ReadTileAnimations(const pugi::xml_node& tileset, TMXTileSet& set, const std::string& what);
    void AddTileAnimation(TMXLayer& layer, std::uint32_t corners, std::uint32_t id, std::uint32_t value) const;
    std::vector<std::string> _usedFiles;  // besides the map: its tileset, images and templates
    std::string _usedMap;                 // the map's file as the read found it (a path's parts are made on demand)
    mutable std::vector<std::filesystem::path> _usedFilesList;
    bool _infinite = false;
    std::unordered_map<const void*, std::vector<std::uint32_t>> _chunkValues;  // by chunk element
    std::array<int, 2> _infiniteOrigin{0, 0};                                  // tiles: the chunks' top-left corner

    std::shared_ptr<engine::Texture> _forcedTexture;
    std::vector<TMXObjGroup> _listObjects;
    std::unordered_map<std::string, std::size_t> _groupIndex;
    std::vector<std::string> _log;
    std::vector<DecodedLayer> _decoded;  // between Read and Build
};

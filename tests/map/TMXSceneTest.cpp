// Maps as scene components: layer objects with their meshes and materials, the maps a scene file
// names and builds as it loads, tile sprites, placing a map in the view, and MeshCreator grids.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "MapText.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/ContentRoot.h"
#include "map/MapRegistry.h"
#include "map/MeshCreator.h"
#include "map/TMXMap.h"

using namespace maptest;
using engine::Vec2;
using engine::Vec3;

namespace {

// Tests use this one image both as a path to load and as the expected path of a map's texture, so
// the spelling, down to the separators, must match what the map resolves.
const std::string kTilesImage = std::string(TEST_DATA_DIR) + "/maps/images/tiles.png";

/// A scene of its own for each test, made active for the engine's look-ups.
class MapScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerEngineComponents();
        game::registerMapComponents();
        engine::Scene::setActive(&scene);
    }
    // gtest runs TearDown before the fixture's members are destroyed, so the active pointer is
    // cleared while the scene still exists and never dangles between tests.
    void TearDown() override { engine::Scene::setActive(nullptr); }

    /// A map object under parent reading text as the file tests/data/maps/inline.tmx.
    TMXMap* addMap(const std::string& text, engine::Node* parent = nullptr) {
        // The map is returned unbuilt. A test sets fields, parents or a forced texture first and
        // then calls Init itself. The text is handed over directly; levelFile supplies the folder
        // from which relative image paths are resolved.
        engine::Node* node = scene.createNode("Map", parent);
        auto* map = node->addComponent<TMXMap>();
        map->levelText = text;
        map->levelFile = std::string(TEST_DATA_DIR) + "/maps/inline.tmx";
        return map;
    }

    engine::Scene scene{"MapScene"};
};

/// A content root in a fresh temporary folder, put back afterwards.
class TempContent {
public:
    // The old root has to be captured here, before the body calls setContentRoot, or the
    // destructor would have nothing to restore.
    TempContent() : saved_(engine::contentRoot()) {
        // The process id keeps test programs running side by side out of each other's folders. Two
        // TempContent objects alive in one process would share a folder, so use one at a time.
        root_ = std::filesystem::temp_directory_path() / ("gritmarch-map-" + std::to_string(::getpid()));
        // Clears whatever an earlier run with the same process id may have left behind.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Maps");
        engine::setContentRoot(root_);
    }
    ~TempContent() {
        // The root is restored before the folder is deleted, so the engine is not left pointing at
        // a folder that has gone.
        engine::setContentRoot(saved_);
        std::filesystem::remove_all(root_);
    }
    void write(const std::string& relative, const std::string& text) const {
        // The temporary stream flushes and closes at the end of this statement, so the file is
        // complete when write returns. Folders are not created here: only the root and Maps exist,
        // and a path into another folder would write nothing without reporting it.
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path saved_, root_;
};

// Both pieces must occur in the same log line, in either order; finding them in two separate lines
// does not count.
bool logHas(const std::string& a, const std::string& b) {
    for (const std::string& line : engine::Log::lines())
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(MapScene, LayersBecomeStaticChildObjectsWithTheirMeshesAndOwnMaterials) {
    // Three layers over the same 2 x 1 cells, with one tile, one tile and none, mixing gzip and
    // csv data so that both encodings pass through one build.
    const std::string body = layer("first", 2, 1, dataElement({1, 0}, "gzip"), 1) +
                             layer("second", 2, 1, dataElement({0, 2}, "csv"), 2) +
                             layer("third", 2, 1, dataElement({0, 0}, "gzip"), 3);
    TMXMap* map = addMap(mapText(2, 1, body));
    // Moving the map off the origin separates the local depths from the world depths checked
    // below.
    map->node().setLocalPosition({5, 1, 2});
    map->Init();

    EXPECT_TRUE(map->node().isStatic);
    ASSERT_EQ(map->node().childCount(), 3);
    ASSERT_EQ(map->listLayer.size(), 3u);
    const char* names[] = {"third", "second", "first"};
    // The layers are listed last written first, and each later layer lies 0.001 nearer along
    // negative z: the first written stays at 0, the third is at 2 x -0.001 = -0.002.
    const float depths[] = {-0.002f, -0.001f, 0.0f};
    std::vector<engine::Material*> materials;
    for (std::size_t i = 0; i < 3; ++i) {
        const TMXLayer& layer = map->listLayer[i];
        engine::Node* object = layer.object.get();
        ASSERT_NE(object, nullptr) << i;
        EXPECT_EQ(object, map->node().child(static_cast<int>(i)));  // build order is listLayer order
        EXPECT_EQ(object->name(), names[i]);
        EXPECT_EQ(object->parent(), &map->node());
        EXPECT_TRUE(object->isStatic);
        EXPECT_EQ(object->localScale(), Vec3(1, 1, 1));
        EXPECT_EQ(object->localPosition(), Vec3(0, 0, depths[i]));
        // The map stands at z 2, so the third layer ends up at 2 - 0.002 = 1.998 in the world.
        EXPECT_FLOAT_EQ(object->position().z, 2 + depths[i]);
        const auto* renderer = object->getComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->mesh, nullptr);
        EXPECT_EQ(renderer->mesh, layer.mesh);  // the layer's own mesh, not a copy
        ASSERT_NE(renderer->material, nullptr);
        ASSERT_NE(renderer->material->mainTexture, nullptr);
        EXPECT_EQ(renderer->material->mainTexture, map->tileSet.texture);
        // Plain pointers are enough, since they are only compared below while the renderers still
        // hold the materials.
        materials.push_back(renderer->material.get());
    }
    // The layer of zeros still gets an object, a renderer and a mesh; only the mesh is empty. The
    // one below has a single non-zero cell, hence one quad of 4 vertices.
    EXPECT_TRUE(map->listLayer[0].object->getComponent<engine::MeshRenderer>()->mesh->triangulated().vertices.empty());
    EXPECT_EQ(map->listLayer[2].object->getComponent<engine::MeshRenderer>()->mesh->triangulated().vertices.size(), 4u);
    EXPECT_NE(materials[0], materials[1]);
    EXPECT_NE(materials[1], materials[2]);
    EXPECT_EQ(map->tileSet.texture->path(), kTilesImage);
    EXPECT_EQ(map->tileSet.texture->width(), 128);
    EXPECT_EQ(map->LayerObjects(),
              (std::vector<engine::Node*>{map->node().child(0), map->node().child(1), map->node().child(2)}));

    // A rebuild lists fresh objects; the earlier ones stay in the scene.
    map->Init();
    EXPECT_EQ(map->listLayer.size(), 3u);
    EXPECT_EQ(map->node().childCount(), 6);
    // Children 0 to 2 belong to the first build, so the new list starts at child 3. The list
    // itself is replaced, not appended to.
    EXPECT_EQ(map->listLayer[0].object.get(), map->node().child(3));
}

TEST_F(MapScene, ALayersTiledOffsetShiftsItsObjectInMapUnitsWithYUp) {
    // A layer lifted 13 pixels (Tiled's y grows down) and moved 50 right, beside one at rest.
    std::string lifted = layer("lifted", 2, 1, dataElement({1, 0}, "csv"), 1);
    // The first ">" closes the layer's opening tag, so the offsets land among its attributes. This
    // relies on layer() starting its text with that tag.
    lifted.replace(lifted.find(">"), 1, " offsetx=\"50\" offsety=\"-13\">");
    TMXMap* map = addMap(mapText(2, 1, lifted + layer("still", 2, 1, dataElement({0, 2}, "csv"), 2)));
    map->Init();
    ASSERT_EQ(map->listLayer.size(), 2u);
    // At the default scale 100 pixels make one unit: 50 / 100 = 0.5 to the right and 13 / 100 =
    // 0.13 up, the sign turned over. Written first, this layer is listed last and has depth 0.
    EXPECT_EQ(map->listLayer[1].object->localPosition(), Vec3(0.5f, 0.13f, 0));
    EXPECT_EQ(map->listLayer[0].object->localPosition(), Vec3(0, 0, -0.001f));
}

TEST_F(MapScene, ForcedTextureIsTheLayersMainTexture) {
    const auto texture = engine::Texture::loadResource(kTilesImage);
    ASSERT_NE(texture, nullptr);
    // The image element names a file that does not exist and gives no width, so the 128 checked
    // below can only come from the forced texture.
    const std::string tileset =
        " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"8\" columns=\"4\">\n"
        "  <image source=\"../nowhere/missing.png\"/>\n"
        " </tileset>\n";
    TMXMap* map = addMap(mapText(2, 1, layer("Ground", 2, 1, dataElement({1, 1}, "gzip")), tileset));
    // Must come before Init, which is where the tileset's image is settled and the materials are
    // made.
    map->SetTextureForce(texture);
    map->Init();
    EXPECT_TRUE(map->LogLines().empty());
    EXPECT_EQ(map->tileSet.texture2D.width, 128);
    ASSERT_EQ(map->LayerObjects().size(), 1u);
    EXPECT_EQ(map->LayerObjects()[0]->getComponent<engine::MeshRenderer>()->material->mainTexture, texture);
}

TEST_F(MapScene, TileSpriteIsCutAtTheTilesRectangleWithItsPivotLowerLeft) {
    TMXMap* map = addMap(mapText(2, 1, ""));
    map->Init();
    const auto sprite = map->tileSet.GetSprite(5);
    ASSERT_NE(sprite, nullptr);
    // This compares the texture object, not its pixels, so it also needs loadResource to return
    // the same texture for the same path.
    EXPECT_EQ(sprite->texture, engine::Texture::loadResource(kTilesImage));
    // Tile 5 is column 1 of the lower row: 32 pixels from the left, 32 from the image's top.
    EXPECT_EQ(sprite->rect, (engine::Rect{32, 32, 32, 32}));
    EXPECT_EQ(sprite->pivot, Vec2(0, 0));
    // 32 pixels at 100 to the unit are 0.32, and the lower-left pivot makes the bounds start at
    // zero.
    EXPECT_EQ(sprite->localBounds(), (engine::Rect{0, 0, 0.32f, 0.32f}));
    EXPECT_EQ(map->tileSet.GetSprite(2)->rect, (engine::Rect{64, 0, 32, 32}));

    // Works on a copy, so the map's own tileset keeps its texture. With no texture held and a
    // source that cannot be loaded, GetSprite returns null instead of throwing.
    TMXTileSet unloadable = map->tileSet;
    unloadable.texture.reset();
    unloadable.texture2D.source = std::string(TEST_DATA_DIR) + "/maps/images/none.png";
    EXPECT_EQ(unloadable.GetSprite(0), nullptr);
}

TEST_F(MapScene, UpdatePositionPutsTheCornerAtTheViewCornerAndLogsTheSize) {
    engine::Node* camera = scene.createNode("Camera");
    camera->addComponent<engine::Camera>()->orthographicSize = 3.6f;  // 1280 x 720: 6.4 x 3.6 half-view
    engine::Node* band = scene.createNode("Band");
    band->setLocalScale({2, 2, 1});
    TMXMap* map = addMap(mapText(2, 1, layer("Ground", 2, 1, dataElement({1, 1}, "gzip"))), band);
    map->tileScale = 4;
    map->Init();
    // Set after Init so that UpdatePosition has something to overwrite: x and y are replaced,
    // whereas z, the map's depth, must survive.
    map->node().setLocalPosition({1, 1, 0.25f});
    map->UpdatePosition();
    // The size is in pixels, 2 x 32 by 1 x 32. Comparing the whole list also rules out extra lines
    // and fixes their order.
    EXPECT_EQ(map->LogLines(), (std::vector<std::string>{"Vao han day", "64 32"}));
    // s = tileScale x the parent's x scale = 8.
    EXPECT_FLOAT_EQ(map->node().localPosition().x, -6.4f / 8);
    // Worked out, the corner is at x = -0.8 and y = -0.45.
    EXPECT_FLOAT_EQ(map->node().localPosition().y, -3.6f / 8);
    EXPECT_FLOAT_EQ(map->node().localPosition().z, 0.25f);

    engine::Node* root = scene.createNode("Root");
    TMXMap* alone = root->addComponent<TMXMap>();
    // No text, no Init and no parent: the placement still works, and with a scale of 1 the corner
    // is the plain half-view.
    alone->UpdatePosition();
    EXPECT_EQ(root->localPosition(), Vec3(-6.4f, -3.6f, 0));
}

TEST_F(MapScene, SceneFileNamesTheMapAndItIsBuiltAsTheSceneLoads) {
    // Three ways to name a map: built on load, read but left unbuilt, and no level at all, only
    // sizes. The first two read real game content, so editing bg1_far changes the numbers expected
    // here.
    const nlohmann::json doc = nlohmann::json::parse(R"({ "objects": [
        { "name": "Strip", "position": [3, 0, 5],
          "components": [ { "type": "TMXMap", "levelText": "Maps/Background/bg1_far", "tileScale": 2 } ] },
        { "name": "Later",
          "components": [ { "type": "TMXMap", "levelText": "Maps/Background/bg1_far", "buildOnLoad": false } ] },
        { "name": "Sizes",
          "components": [ { "type": "TMXMap", "tileWidth": 64, "tileHeight": 32, "width": 10, "height": 4 } ] }
    ] })");
    engine::SceneLoader::buildScene(scene, doc, "Scenes/Inline.json");

    const TMXMap* strip = scene.findByName("Strip")->getComponent<TMXMap>();
    // In a scene file levelText holds a resource name. Loading keeps that name in levelResource
    // and derives levelFile from it by adding the content root and ".tmx".
    EXPECT_EQ(strip->levelResource, "Maps/Background/bg1_far");
    EXPECT_EQ(strip->levelFile, engine::contentRoot() / "Maps/Background/bg1_far.tmx");
    // 32 cells across at 64 pixels each.
    EXPECT_EQ(strip->MapWidth(), 2048);
    // Pixels per unit: the usual 100 divided by tileScale 2.
    EXPECT_FLOAT_EQ(strip->Scale(), 50.0f);
    EXPECT_EQ(strip->tileSet.texture2D.source, "Images/Tiles/Level_1/bg1_far");
    ASSERT_EQ(strip->LayerObjects().size(), 1u);
    const auto* renderer = strip->LayerObjects()[0]->getComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->mesh->triangulated().vertices.size(), 32u * 4 * 4);  // every cell of 32 x 4 holds a tile
    EXPECT_EQ(renderer->material->mainTexture, engine::Texture::loadResource("Images/Tiles/Level_1/bg1_far"));

    const TMXMap* later = scene.findByName("Later")->getComponent<TMXMap>();
    EXPECT_FALSE(later->levelText.empty());
    EXPECT_TRUE(later->listLayer.empty());
    EXPECT_EQ(scene.findByName("Later")->childCount(), 0);

    const TMXMap* sizes = scene.findByName("Sizes")->getComponent<TMXMap>();
    // With no level to read, the sizes come from the component's own fields: 10 x 64 = 640 and 4 x
    // 32 = 128.
    EXPECT_EQ(sizes->MapWidth(), 640);
    EXPECT_EQ(sizes->MapHeight(), 128);
}

TEST_F(MapScene, BadMapInASceneIsOneErrorNamingTheFile) {
    TempContent content;
    // The layer is 2 x 1 but its data holds one value, so reading it fails on the cell count.
    content.write("Maps/broken.tmx", mapText(2, 1, layer("L", 2, 1, "<data encoding=\"csv\">1</data>")));
    const std::string file = (content.root() / "Maps/broken.tmx").string();

    // A map that does not read: the build in awake fails, the engine logs the map file and the
    // fault and marks the load as spoiled (the engine then refuses the scene); the rest still builds.
    engine::Log::clear();
    nlohmann::json doc = nlohmann::json::parse(R"({ "objects": [
        { "name": "Ground", "components": [ { "type": "TMXMap", "levelText": "Maps/broken" } ] },
        { "name": "After" } ] })");
    // Added in code because the path is only known as a C++ string and cannot stand inside the raw
    // literal.
    doc["objects"][0]["components"][0]["textureForce"] = kTilesImage;
    EXPECT_NO_THROW(engine::SceneLoader::buildScene(scene, doc, "Scenes/Bad.json"));
    EXPECT_TRUE(logHas(file, ": layer 'L'")) << "log: " << ::testing::PrintToString(engine::Log::lines());
    // lastContentError is static, not part of this scene, so it is checked before the second load
    // below.
    EXPECT_NE(engine::Scene::lastContentError.find(file), std::string::npos);
    EXPECT_TRUE(scene.findByName("Ground")->getComponent<TMXMap>()->listLayer.empty());
    EXPECT_NE(scene.findByName("After"), nullptr);

    // A map that is not there: the scene itself does not load, and says which map it lacks.
    const nlohmann::json missing = nlohmann::json::parse(
        R"({ "objects": [ { "name": "Ground", "components": [ { "type": "TMXMap", "levelText": "Maps/none" } ] } ] })");
    // A separate scene keeps whatever this failed load creates apart from the objects checked
    // above.
    engine::Scene other("Other");
    // A try block instead of EXPECT_THROW, because the message must be examined: it has to name
    // both the scene file and the map.
    try {
        engine::SceneLoader::buildScene(other, missing, "Scenes/Missing.json");
        ADD_FAILURE() << "a missing map loaded";
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("Scenes/Missing.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Maps/none"), std::string::npos) << e.what();
    }
}

TEST_F(MapScene, WithoutTheRegisteredSceneSideAMapInASceneSaysSo) {
    TMXMap* map = addMap(mapText(2, 1, layer("Ground", 2, 1, dataElement({1, 1}, "gzip"))));
    // The maker is static and shared by every map in the process, so it must be put back or later
    // tests would fail. EXPECT_THROW, unlike an ASSERT, carries on after a failure, so the
    // restoring line is still reached.
    const auto maker = TMXMap::layerObjectMaker;
    TMXMap::layerObjectMaker = nullptr;
    EXPECT_THROW(map->Init(), MapError);
    TMXMap::layerObjectMaker = maker;
    // A map whose Init threw can be built again once the maker is back, and gives exactly one
    // object.
    map->Init();
    EXPECT_EQ(map->LayerObjects().size(), 1u);
}

TEST_F(MapScene, MeshCreatorBuildsShearedRows) {
    engine::Node* node = scene.createNode("Slope");
    auto* creator = node->addComponent<MeshCreator>();  // nothing to build yet: a 1 x 1 grid
    ASSERT_NE(node->getComponent<engine::MeshRenderer>(), nullptr);
    // Columns first, then rows.
    creator->grid = {2, 2};
    creator->size = {1, 1};
    // Row numbers whose top edge is displaced by crossSize; here only the bottom row.
    creator->listCrossY = {0};
    creator->crossSize = {0, 0.5f};
    creator->texture2D = engine::Texture::loadResource(kTilesImage);
    // Init keeps a material that is already set, so it is dropped here to make this build create
    // one and log it.
    creator->material.reset();
    engine::Log::clear();
    creator->Init();

    ASSERT_EQ(node->getComponents<engine::MeshRenderer>().size(), 1u);
    const auto* renderer = node->getComponent<engine::MeshRenderer>();
    // Refers to the mesh of this build only. After the second Init the test goes through
    // renderer->mesh again, since a rebuild may put another mesh there.
    const engine::Mesh& mesh = *renderer->mesh;
    // Four quads with 4 vertices each; neighbours do not share corners.
    ASSERT_EQ(mesh.vertices.size(), 16u);
    // Rows first, each left to right: quads 0, 1 are row 0 and 2, 3 row 1.
    const std::vector<Vec3> expected = {
        {0, 0, 0},    {0, 1.5f, 0}, {1, 0, 0},    {1, 1.5f, 0},  // row 0, column 0: top lifted by 0.5
        {1, 0, 0},    {1, 1.5f, 0}, {2, 0, 0},    {2, 1.5f, 0},  // row 0, column 1
        {0, 1.5f, 0}, {0, 2.5f, 0}, {1, 1.5f, 0}, {1, 2.5f, 0},  // row 1 spans 1.5 to 2.5
        {1, 1.5f, 0}, {1, 2.5f, 0}, {2, 1.5f, 0}, {2, 2.5f, 0},
    };
    // Each quad runs lower left, upper left, lower right, upper right. Exact comparison works
    // because values such as 0.5 and 1.5 have exact float forms.
    EXPECT_EQ(mesh.vertices, expected);
    // Indices 6 to 11 are the second quad. Its vertices start at 4, so the pattern 0 2 1, 2 3 1
    // becomes 4 6 5, 6 7 5.
    EXPECT_EQ(std::vector<int>(mesh.triangles.begin() + 6, mesh.triangles.begin() + 12),
              (std::vector<int>{4, 6, 5, 6, 7, 5}));
    EXPECT_EQ(mesh.triangles.size(), 24u);
    // Every quad carries the full 0 to 1 range, so each cell shows the whole texture; the order
    // matches the corner order above.
    for (std::size_t q = 0; q < 4; ++q)
        for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(mesh.uv[4 * q + k], MeshCreator::GetUV()[k]);
    EXPECT_EQ(MeshCreator::GetUV(), (std::array<Vec2, 4>{Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 0}, Vec2{1, 1}}));
    EXPECT_EQ(mesh.normals, std::vector<Vec3>(16, Vec3{0, 0, -1}));
    ASSERT_NE(creator->material, nullptr);
    EXPECT_EQ(creator->material->mainTexture, creator->texture2D);
    EXPECT_EQ(renderer->material, creator->material);
    EXPECT_EQ(engine::Log::lines(), std::vector<std::string>{"Setup material"});

    // A sideways shear moves only the listed row's top corners; a rebuild keeps the material.
    creator->grid = {1, 2};
    // listCrossY still holds row 0. Its top goes from x 0 to 0.25, yet row 1 starts again at x 0.
    // A vertical lift differs: it raised the rows above as well.
    creator->crossSize = {0.25f, 0};
    const auto material = creator->material;
    engine::Log::clear();
    creator->Init();
    EXPECT_EQ(renderer->mesh->vertices,
              (std::vector<Vec3>{
                  {0, 0, 0}, {0.25f, 1, 0}, {1, 0, 0}, {1.25f, 1, 0}, {0, 1, 0}, {0, 2, 0}, {1, 1, 0}, {1, 2, 0}}));
    EXPECT_EQ(creator->material, material);
    EXPECT_TRUE(engine::Log::lines().empty());
}

// A layer drawn from an image collection: a child of the layer object a picture, each drawing
// its own image; a picture stands on its cell's lower-left corner at its own size.
TEST_F(MapScene, ImageCollectionLayersDrawEachPictureFromItsOwnImage) {
    // The empty text is no map; the level comes from collection.tmx, which must be set before
    // Init.
    TMXMap* map = addMap("");
    map->SetLevelFile(std::string(TEST_DATA_DIR) + "/maps/kit/collection.tmx");
    map->Init();
    ASSERT_EQ(map->listLayer.size(), 1u);
    const TMXLayer& props = map->listLayer[0];
    // Counts filled cells, 3 of one tile and 2 of another, while pictures has one entry for each
    // different image.
    EXPECT_EQ(props.TileCount(), 5);
    ASSERT_EQ(props.pictures.size(), 2u);
    engine::Node* object = props.object.get();
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto* r = object->child(i)->getComponent<engine::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        ASSERT_NE(r->material->mainTexture, nullptr);
        EXPECT_EQ(r->material->mainTexture->width(), 128);
        EXPECT_EQ(r->mesh, props.pictures[static_cast<std::size_t>(i)].mesh);
    }
    EXPECT_EQ(props.pictures[0].mesh->vertices.size(), 3u * 4);  // tile 0 in three cells
    EXPECT_EQ(props.pictures[1].mesh->vertices.size(), 2u * 4);  // tile 3 in two
    // Cell (0, 0) of a 3-row map of 32-pixel cells: the 128 x 64 picture from (0, 0.64) up.
    const std::vector<Vec3>& v = props.pictures[0].mesh->vertices;
    EXPECT_EQ(v[0], Vec3(0, 0.64f, 0));
    // The top row's lower edge is two rows up, 2 x 32 = 64 pixels or 0.64. Adding the picture's 64
    // pixels of height gives 1.28, and its 128 pixels of width give x = 1.28, well beyond the 0.32
    // cell.
    EXPECT_EQ(v[3], Vec3(1.28f, 1.28f, 0));
    // The offset sits on the layer object, so the vertices above do not include it.
    EXPECT_EQ(object->localPosition().x, 0.08f);  // the layer's offset
}

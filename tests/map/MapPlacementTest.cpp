// A level map's object layers become the level: colliders for ground, water and climbing blocks
// under the map, template copies for placed things with their properties set, and one clear error
// naming the map and the object for anything the game cannot place.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "MapText.h"
#include "tests/support/LogLines.h"
#include "app/GameRegistry.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/ContentRoot.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PolygonCollider.h"
#include "hero/PowerUpBase.h"
#include "map/MapError.h"
#include "map/MapPlacement.h"
#include "map/TMXMap.h"

using namespace maptest;

namespace {

// Builds a small level map from text, places its objects and inspects the scene that results. A
// test passes object lines to place(), which wraps them in one object layer, sets up the map and
// runs the placement; a MapError comes straight through to the test. The expected positions follow
// from 100 pixels to a unit, the map standing at x 10, and y counted down from its top edge at
// 1.28: a pixel (x, y) lands at (10 + x / 100, 1.28 - y / 100).
std::string objectGroup(const std::string& objects) {
    return " <objectgroup id=\"2\" name=\"Level\">\n" + objects + " </objectgroup>\n";
}

class Placement : public ::testing::Test {
protected:
    void SetUp() override {
        // Components and layers are looked up by name during placement, so both have to be known
        // before a map is placed.
        game::registerGame();
        engine::Layers::loadFile(GRITMARCH_SOURCE_DIR "/content/Settings/Layers.json");
        engine::Scene::setActive(&scene);
    }
    // The scene is a member and dies with the fixture, so the global pointer to it has to be
    // cleared first.
    void TearDown() override { engine::Scene::setActive(nullptr); }

    /// A 10 x 4 map of 32-pixel tiles (3.2 x 1.28 units) at (10, 0) holding the objects, placed.
    TMXMap* place(const std::string& objects) { return placeLayers(objectGroup(objects)); }
    /// The same map with the object layers (and group layers) given whole.
    TMXMap* placeLayers(const std::string& layers) {
        engine::Node* node = scene.createNode("Map");
        node->setLocalPosition({10, 0, 1});
        auto* map = node->addComponent<TMXMap>();
        map->levelText = mapText(10, 4, layers);
        map->levelFile = std::string(TEST_DATA_DIR) + "/maps/level.tmx";
        map->textureForce = TMXTexture{"Images/Tiles/Test", 128, 64};
        map->Init();
        game::MapPlacement::Place(*map);
        return map;
    }

    engine::Scene scene{"Placement"};
};

}  // namespace

TEST_F(Placement, ASecondGroupOfTheSameNamePlacesItsObjectsBesideTheFirstOnes) {
    // The map's "Level" group holds the ground; a second, empty "Level" follows it (the helper
    // closes the last one). The ground must not vanish with it: the hero would fall out of the world.
    place(R"(  <object id="1" type="Ground" x="0" y="96" width="320" height="32"/>
 </objectgroup>
 <objectgroup id="3" name="Level">
  <object id="2" type="Wall" x="0" y="0" width="32" height="96"/>
 </objectgroup>
 <objectgroup id="4" name="Level">
)");
    engine::Node* map = scene.findByName("Map");
    ASSERT_EQ(map->childCount(), 2);
    EXPECT_EQ(map->child(0)->name(), "Ground");
    EXPECT_EQ(map->child(1)->name(), "Wall");
}

TEST_F(Placement, CollidersAndCopiesStandWhereTheMapPutsThem) {
    // The kind of an object may be given as type or as class. Ground, MoveUp and Sea become
    // colliders, any other kind is the path of a template, and an object with no kind, such as the
    // note, places nothing.
    place(R"(  <object id="1" type="Ground" x="0" y="96" width="320" height="32"/>
  <object id="2" name="Ledge" class="Ground" x="32" y="64">
   <properties><property name="oneWay" type="bool" value="true"/></properties>
   <polygon points="0,0 64,0 64,32"/>
  </object>
  <object id="3" type="MoveUp" x="256" y="64" width="64" height="32"/>
  <object id="4" type="Sea" x="96" y="96" width="64" height="32"/>
  <object id="5" name="Spread" type="PowerUp/PowerUpBox" x="160" y="32">
   <properties>
    <property name="bulletType" type="int" value="3"/>
    <property name="facing" type="int" value="-1"/>
   </properties>
   <point/>
  </object>
  <object id="6" name="a designer's note" x="5" y="5"/>
)");
    engine::Node* map = scene.findByName("Map");
    ASSERT_EQ(map->childCount(), 4);  // ground, ledge, block, water; no layers in this map

    engine::Node* ground = map->child(0);
    // An object without a name of its own is called after its type.
    EXPECT_EQ(ground->name(), "Ground");
    EXPECT_EQ(ground->tag(), "Ground");
    // The node stands at the middle of the rectangle: 160 pixels across gives 10 + 1.6, and 96 +
    // 16 = 112 pixels down gives 1.28 - 1.12.
    EXPECT_NEAR(ground->position().x, 11.6f, 1e-4);
    EXPECT_NEAR(ground->position().y, 0.16f, 1e-4);
    const auto* box = ground->getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->size().x, 3.2f, 1e-4);
    EXPECT_NEAR(box->size().y, 0.32f, 1e-4);
    EXPECT_FALSE(box->oneWay());

    engine::Node* ledge = map->child(1);
    EXPECT_EQ(ledge->name(), "Ledge");
    const auto* polygon = ledge->getComponent<engine::PolygonCollider>();
    ASSERT_NE(polygon, nullptr);
    EXPECT_TRUE(polygon->oneWay());
    ASSERT_EQ(polygon->points().size(), 3u);
    // The corners are relative to the ledge's own node, so neither the map's position nor the
    // object's is part of them.
    EXPECT_NEAR(polygon->points()[2].x, 0.64f, 1e-4);
    EXPECT_NEAR(polygon->points()[2].y, -0.32f, 1e-4);  // Tiled's y runs down

    EXPECT_EQ(map->child(2)->name(), "MoveUp");  // the hero climbs blocks by this name
    EXPECT_EQ(map->child(3)->tag(), "Sea");

    engine::Node* spread = scene.findByName("Spread");
    ASSERT_NE(spread, nullptr);
    // Template copies stand at the top of the scene; only the colliders hang under the map.
    EXPECT_EQ(spread->parent(), nullptr);
    // A point has no size, so the copy stands exactly on it: 10 + 1.6 across and 1.28 - 0.32 up.
    EXPECT_NEAR(spread->position().x, 11.6f, 1e-4);
    EXPECT_NEAR(spread->position().y, 0.96f, 1e-4);
    // The facing property mirrors the copy through its scale, whereas bulletType is set on its
    // component.
    EXPECT_EQ(spread->localScale().x, -1);
    const auto* powerUp = spread->getComponent<game::PowerUpBase>();
    ASSERT_NE(powerUp, nullptr);
    EXPECT_EQ(powerUp->bulletType, game::BulletType::L);
}

TEST_F(Placement, WhatCannotBePlacedIsOneErrorNamingTheMapAndTheObject) {
    struct Case {
        const char* object;
        const char* says;
    };
    const Case cases[] = {
        {R"(<object id="7" type="Enemies/Nobody" x="0" y="0"/>)", "no template 'Prefabs/Enemies/Nobody'"},
        {R"(<object id="7" type="PowerUp/PowerUpBox" x="0" y="0"><properties><property name="speeed" value="2"/></properties></object>)",
         "property 'speeed'"},
        {R"(<object id="7" type="PowerUp/PowerUpBox" x="0" y="0"><properties><property name="Hero.speed" value="2"/></properties></object>)",
         "has no Hero"},
        {R"(<object id="7" type="PowerUp/PowerUpBox" x="0" y="0"><properties><property name="bulletType" type="int" value="two"/></properties></object>)",
         "is not a int"},
        {R"(<object id="7" type="Ground" x="0" y="0" width="32" height="32"><ellipse/></object>)",
         "rectangle or a polygon"},
        {R"(<object id="7" type="Ground" x="0" y="0" width="32" height="32"><properties><property name="slippery" type="bool" value="true"/></properties></object>)",
         "unknown property 'slippery'"},
        {R"(<object id="7" type="Ground" x="0" y="0"/>)", "needs a width and a height"},
        {R"(<object id="7" type="../Scenes/Sandbox" x="0" y="0"/>)",
         "names no template inside the content's Prefabs folder"},
        {R"(<object id="7" type="/etc/passwd" x="0" y="0"/>)", "names no template inside the content's Prefabs folder"},
        {R"(<object id="7" type="PowerUp/PowerUpBox" x="0" y="0"><properties><property name="active" type="bool" value="maybe"/></properties></object>)",
         "property 'active' is not a bool: 'maybe'"},
        {R"(<object id="7" type="Ground" x="0" y="0"><polyline points="0,0 32,0 32,32"/></object>)", "not a polyline"},
        {R"(<object id="7" type="Sea" x="0" y="0" width="32" height="32"><text>water</text></object>)",
         "rectangle or a polygon"},
        {R"(<object id="7" type="PowerUp/PowerUpBox" x="0" y="0" width="32" height="32"><text>box</text></object>)",
         "point or a rectangle"},
        {R"(<object id="7" type="PowerUp/PowerUpBox" x="0" y="0"><properties><property name="facing" propertytype="Facing" value="up"/></properties></object>)",
         "must be right or left"},
    };
    for (const Case& c : cases) {
        try {
            place(std::string("  ") + c.object + "\n");
            ADD_FAILURE() << "placed: " << c.object;
        } catch (const MapError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("level.tmx"), std::string::npos) << what;
            EXPECT_NE(what.find("object 7"), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

// What Tiled hides is not placed; a group's offset (its group layers' added) moves what it places;
// a turned rectangle is a turned box about its (x, y), and a turned copy is turned as well.
TEST_F(Placement, HiddenThingsStayOutOffsetsMoveAndRotationTurns) {
    engine::Log::clear();
    placeLayers(R"( <objectgroup id="2" name="Shown">
  <object id="1" name="Plain" type="Ground" x="0" y="96" width="64" height="32"/>
  <object id="2" name="HiddenBox" type="Ground" x="0" y="96" width="64" height="32" visible="0"/>
  <object id="3" name="Turned" type="Ground" x="64" y="64" width="64" height="32" rotation="90"/>
  <object id="4" name="TurnedBox" type="PowerUp/PowerUpBox" x="160" y="32" rotation="-30"><point/></object>
 </objectgroup>
 <objectgroup id="9" name="Faded" opacity="0.5"><object id="9" name="FadedBox" type="Ground" x="0" y="96" width="64" height="32"/></objectgroup>
 <objectgroup id="3" name="Hidden" visible="0">
  <object id="5" name="InHiddenGroup" type="Ground" x="0" y="0" width="32" height="32"/>
 </objectgroup>
 <group id="4" name="Outer" offsetx="32" offsety="-16">
  <objectgroup id="5" name="Moved" offsetx="32">
   <object id="6" name="MovedBox" type="Ground" x="0" y="96" width="64" height="32"/>
  </objectgroup>
  <group id="6" name="HiddenGroup" visible="0">
   <objectgroup id="7" name="Inside"><object id="8" name="InHiddenGroupLayer" type="Ground" x="0" y="0" width="32" height="32"/></objectgroup>
  </group>
 </group>
)");
    for (const char* hidden : {"HiddenBox", "InHiddenGroup", "InHiddenGroupLayer"})
        EXPECT_EQ(scene.findByName(hidden), nullptr) << hidden;
    // A faded object layer is placed, and said to be placed unfaded.
    EXPECT_NE(scene.findByName("FadedBox"), nullptr);
    EXPECT_EQ(logLinesMentioning("object layer 'Faded': its opacity and tint are not honoured"), 1);
    engine::Node* plain = scene.findByName("Plain");
    engine::Node* moved = scene.findByName("MovedBox");
    ASSERT_TRUE(plain && moved);
    EXPECT_NEAR(moved->position().x - plain->position().x, 0.64f, 1e-4);  // 32 + 32 pixels right
    EXPECT_NEAR(moved->position().y - plain->position().y, 0.16f, 1e-4);  // 16 pixels up

    // 64 x 32 turned a quarter clockwise about its top-left corner (64, 64): its centre at
    // (64 - 16, 64 + 32) pixels, and the box turned by -90 degrees.
    engine::Node* turned = scene.findByName("Turned");
    ASSERT_NE(turned, nullptr);
    EXPECT_NEAR(turned->position().x, 10 + 0.48f, 1e-4);
    EXPECT_NEAR(turned->position().y, 1.28f - 0.96f, 1e-4);
    EXPECT_NEAR(std::remainder(turned->localEulerAngles().z, 360.0f), -90, 1e-3);

    engine::Node* box = scene.findByName("TurnedBox");
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->position().x, 11.6f, 1e-4);  // a point turns about itself
    EXPECT_NEAR(std::remainder(box->localEulerAngles().z, 360.0f), 30, 1e-3);
}

// An object made from a template reads as the plain object it stands for: the template's
// attributes, properties and shape, with the placed object's own laid over them.
TEST_F(Placement, ATemplateInstanceReadsAsThePlainObjectItReplaces) {
    TMXMap* map = place(R"(  <object id="1" template="templates/box.tx" x="160" y="32">
   <properties><property name="bulletType" type="int" value="3"/></properties>
  </object>
  <object id="2" name="Box" type="PowerUp/PowerUpBox" x="160" y="32" width="32" height="16" rotation="10">
   <properties>
    <property name="bulletType" type="int" value="3"/>
    <property name="facing" type="int" value="-1"/>
   </properties>
   <point/>
  </object>
)");
    const TMXObjGroup& group = map->GetTMXObjGroup("Level");
    const TMXObj& made = group.GetObj(0);
    const TMXObj& plain = group.GetObj(1);
    EXPECT_EQ(made.name, plain.name);
    EXPECT_EQ(made.type, plain.type);
    EXPECT_EQ(made.x, plain.x);
    EXPECT_EQ(made.y, plain.y);
    EXPECT_EQ(made.width, plain.width);
    EXPECT_EQ(made.height, plain.height);
    EXPECT_EQ(made.rotation, plain.rotation);
    EXPECT_EQ(made.isPoint, plain.isPoint);
    EXPECT_EQ(made.properties, plain.properties);
    EXPECT_EQ(made.propertyNames, plain.propertyNames);
    EXPECT_EQ(made.propertyTypes, plain.propertyTypes);
    int boxes = 0;
    for (const auto& node : scene.roots())
        if (node->name() == "Box") {
            ++boxes;
            EXPECT_EQ(node->getComponent<game::PowerUpBase>()->bulletType, game::BulletType::L);
            EXPECT_EQ(node->localScale().x, -1);
        }
    EXPECT_EQ(boxes, 2);
}

TEST_F(Placement, AMissingTemplateOrOneOutsideTheContentFolderIsAnError) {
    // A device is no template: it is never read (it would never end).
    for (const auto& [source, says] :
         {std::pair{"templates/none.tx", "not found"}, {"/dev/zero", "is not a plain file"}}) {
        try {
            place(std::string(R"(  <object id="4" template=")") + source +
                  R"(" x="0" y="0"/>)"
                  "\n");
            ADD_FAILURE() << "placed";
        } catch (const MapError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("object 4: template '") + source + "' " + says),
                      std::string::npos)
                << e.what();
        }
    }
    // A map of the game may not reach out of the content folder.
    const std::filesystem::path root = engine::contentRoot();
    engine::setContentRoot(std::string(TEST_DATA_DIR) + "/maps/templates");
    TMXMap map;
    map.levelText = mapText(2, 1,
                            objectGroup(R"(  <object id="5" template="../box.tx" x="0" y="0"/>)"
                                        "\n"));
    map.levelFile = std::string(TEST_DATA_DIR) + "/maps/templates/level.tmx";
    map.textureForce = TMXTexture{"Images/Tiles/Test", 128, 64};
    try {
        map.Init();
        ADD_FAILURE() << "read";
    } catch (const MapError& e) {
        EXPECT_NE(std::string(e.what()).find("lies outside the content folder"), std::string::npos) << e.what();
    }
    engine::setContentRoot(root);
}

// Tiled 1.9 and later write facing by name (the project's Facing enum); 1.8 writes 1 or -1.
TEST_F(Placement, FacingByNameMirrorsAsTheNumberDoes) {
    place(
        R"(  <object id="1" name="Left" type="PowerUp/PowerUpBox" x="0" y="0"><properties><property name="facing" propertytype="Facing" value="left"/></properties></object>
  <object id="2" name="Right" type="PowerUp/PowerUpBox" x="0" y="0"><properties><property name="facing" propertytype="Facing" value="right"/></properties></object>
)");
    EXPECT_EQ(scene.findByName("Left")->localScale().x, -1);
    EXPECT_EQ(scene.findByName("Right")->localScale().x, 1);
}

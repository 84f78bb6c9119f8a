// Scenes and templates from JSON: fields by type, references remapped into each copy, clear errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/SceneFixture.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"
#include "engine/resources/ContentRoot.h"

using namespace engine;
using nlohmann::json;

namespace {
struct Linker : Component {
    ENGINE_COMPONENT(Linker)
    float speed = 0;
    int count = 0;
    Vec2 offset{};
    std::string label;
    Node* target = nullptr;
    std::vector<Node*> icons;
    Linker* buddy = nullptr;
    float speedSeenInAwake = -1;
    Vec3 positionSeenInAwake{};
    void awake() override {
        speedSeenInAwake = speed;
        positionSeenInAwake = node().position();
    }
};

void registerTypes() {
    defineComponent<Linker>("Linker")
        .field("speed", &Linker::speed)
        .field("count", &Linker::count)
        .field("offset", &Linker::offset)
        .field("label", &Linker::label)
        .field("target", &Linker::target)
        .field("icons", &Linker::icons)
        .field("buddy", &Linker::buddy);
}

const json kTemplate = json::parse(R"({
  "name": "Hero", "tag": "Hero", "position": [1, 2, 0],
  "components": [{"type": "Linker", "speed": 4.5, "offset": [0.5, -1], "label": "root",
                  "target": "Hero/Top/Gun", "icons": ["Hero/Top", "Hero/Top/Gun"], "buddy": "Hero/Top"}],
  "children": [
    {"name": "Top", "components": [{"type": "Linker", "target": "Hero"}],
     "children": [{"name": "Gun", "position": [0.3, 0, 0]}]}
  ]
})");
}  // namespace

TEST(Data, TemplateCopiesGetTheirOwnReferencesAndFieldsBeforeAwake) {
    SceneFixture f;
    registerTypes();
    auto tpl = Template::fromJson(kTemplate, "Prefabs/Test/Hero");
    Node* a = tpl->instantiate();
    Node* b = tpl->instantiate({5, 0, 0});
    ASSERT_NE(a, b);
    for (Node* copy : {a, b}) {
        auto* linker = copy->getComponent<Linker>();
        ASSERT_NE(linker, nullptr);
        EXPECT_FLOAT_EQ(linker->speedSeenInAwake, 4.5f);
        EXPECT_EQ(linker->offset, Vec2(0.5f, -1));
        EXPECT_EQ(linker->target, copy->find("Top/Gun"));
        ASSERT_EQ(linker->icons.size(), 2u);
        EXPECT_EQ(linker->icons[0], copy->find("Top"));
        EXPECT_EQ(linker->buddy, copy->find("Top")->getComponent<Linker>());
        EXPECT_EQ(copy->find("Top")->getComponent<Linker>()->target, copy);
        EXPECT_EQ(copy->tag(), "Hero");
    }
    EXPECT_FLOAT_EQ(b->position().x, 5);
    EXPECT_FLOAT_EQ(b->getComponent<Linker>()->positionSeenInAwake.x, 5);  // placed before it woke
}

TEST(Data, SceneReferencesReachAcrossRootObjects) {
    SceneFixture f;
    registerTypes();
    json doc = json::parse(R"({"objects": [
        {"name": "Level", "components": [{"type": "Linker", "target": "Hero2/Top"}]},
        {"name": "Hero2", "inline": 1}
    ]})");
    doc["objects"][1] = kTemplate;
    doc["objects"][1]["name"] = "Hero2";
    doc["objects"][1]["components"][0]["target"] = "Hero2/Top/Gun";
    doc["objects"][1]["components"][0]["icons"] = json::array();
    doc["objects"][1]["components"][0]["buddy"] = "Hero2/Top";
    doc["objects"][1]["children"][0]["components"][0]["target"] = "Hero2";
    SceneLoader::buildScene(f.scene, doc, "Scenes/Test.json");
    Node* level = f.scene.findPath("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getComponent<Linker>()->target, f.scene.findPath("Hero2/Top"));
}

TEST(Data, ErrorsNameTheFileAndWhatIsWrong) {
    SceneFixture f;
    registerTypes();
    struct Case {
        const char* doc;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "sped": 1}]}]})", "has no field 'sped'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "speed": "fast"}]}]})", "expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "target": "A/Missing"}]}]})", "no object at path 'A/Missing'"},
        {R"({"objects": [{"name": "A", "layer": "NoSuchLayer"}]})", "unknown layer"},
        {R"({"objects": 3})", "needs an \"objects\" list"},
        {R"({"objects": [{"name": "A", "template": "Prefabs/Missing"}]})", "missing template 'Prefabs/Missing'"},
        // Numbers too large for their field (found by the scene fuzzer: once a silent overflow).
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "count": 3e88}]}]})", "the number 3e+88 is out of range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "count": 4294967296}]}]})", "the number 4294967296 is out of range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "speed": 1e39}]}]})", "the number 1e+39 is out of range"},
        {R"({"objects": [{"name": "A", "layer": 1e300}]})", "unknown layer 1e+300"},
    };
    for (const Case& c : cases) {
        Scene scene("Broken");
        try {
            SceneLoader::buildScene(scene, json::parse(c.doc), "Scenes/Broken.json");
            ADD_FAILURE() << "no error for " << c.doc;
        } catch (const DataError& e) {
            std::string message = e.what();
            EXPECT_EQ(message.rfind("Scenes/Broken.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

TEST(Data, ATemplatePlacedUnderAParentResolvesItsOwnPaths) {
    SceneFixture f;
    registerTypes();
    auto saved = contentRoot();
    auto dir = std::filesystem::temp_directory_path() / ("gritmarch-data-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Prefabs");
    std::ofstream(dir / "Prefabs/Pad.json") << R"({"name": "Pad", "components": [{"type": "Linker", "target": "Pad/Stick"}],
                                                  "children": [{"name": "Stick"}]})";
    setContentRoot(dir);
    json doc = json::parse(R"({"objects": [{"name": "Canvas", "children": [{"template": "Prefabs/Pad", "name": "Left"}]}]})");
    SceneLoader::buildScene(f.scene, doc, "Scenes/Nested.json");
    setContentRoot(saved);
    std::filesystem::remove_all(dir);
    Node* pad = f.scene.findPath("Canvas/Left");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->getComponent<Linker>()->target, pad->find("Stick"));
}

TEST(Data, ATemplateFailingAtItsThirdObjectLeavesNothingBehind) {
    SceneFixture f;
    registerTypes();
    auto tpl = Template::fromJson(json::parse(R"({
      "name": "Squad", "components": [{"type": "Linker", "label": "lead"}],
      "children": [{"name": "Second", "components": [{"type": "Linker"}]},
                   {"name": "Third", "components": [{"type": "Linker", "offset": "left"}]}]
    })"), "Prefabs/Squad");
    try {
        tpl->instantiate({1, 2, 0});
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("Prefabs/Squad: ", 0), 0u) << message;
        EXPECT_NE(message.find("Linker.offset on 'Third'"), std::string::npos) << message;
        EXPECT_NE(message.find("expected [x, y]"), std::string::npos) << message;
    }
    EXPECT_EQ(f.scene.findComponent<Linker>(true), nullptr);  // none of the three is left to wake
    f.frame();
    EXPECT_TRUE(f.scene.roots().empty());
    EXPECT_EQ(f.scene.componentCount(), 0u);
}

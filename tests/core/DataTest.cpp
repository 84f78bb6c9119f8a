// Scenes and templates from JSON: fields by type, references remapped into each copy, clear errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "tests/support/SceneFixture.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"
#include "engine/resources/ContentRoot.h"

using namespace engine;
using nlohmann::json;

namespace {
// Builds scenes and templates from JSON and checks the resulting nodes, component fields,
// references and error messages. Linker has a field for each kind of value the tests feed in and
// copies some of them in awake(), which shows what was set by then; Marker is a second type that
// shares Linker's wake log. A test calls registerTypes() before building, because the loader finds
// types and fields by name in a registry shared by all tests. JSON then goes through SceneLoader
// or Template into nodes, and describe() turns a finished copy into text so that two ways of
// building can be compared.
struct Linker : Component {
    ENGINE_COMPONENT(Linker)
    float speed = 0;
    int count = 0;
    Vec2 offset{};
    std::string label;
    // Given in JSON as a path that starts with the root's own name, such as "Hero/Top/Gun", and
    // resolved to the node inside the same copy.
    Node* target = nullptr;
    std::vector<Node*> icons;
    // The path in JSON names a node, and the reference becomes the Linker on that node.
    Linker* buddy = nullptr;
    // Starts at -1 so that an awake() that never ran can't be mistaken for one that saw the
    // default speed of 0.
    float speedSeenInAwake = -1;
    Vec3 positionSeenInAwake{};
    static inline std::vector<std::string>* wakeLog = nullptr;  // who woke, in order, when set
    void awake() override {
        speedSeenInAwake = speed;
        // Records where the node stood on waking, which tells a copy placed before awake() from
        // one moved afterwards.
        positionSeenInAwake = node().position();
        if (wakeLog) wakeLog->push_back("Linker@" + node().name());
    }
};

struct Marker : Component {
    ENGINE_COMPONENT(Marker)
    std::string note;
    void awake() override {
        // Writes to the same log as Linker, so the order between components of different types can
        // be compared too.
        if (Linker::wakeLog) Linker::wakeLog->push_back("Marker@" + node().name());
    }
};

void registerTypes() {
    // Defining a name again replaces its whole field list. Repeating this in every test is
    // therefore harmless, and it also undoes a redefinition. A JSON key that is not listed here is
    // an error.
    defineComponent<Linker>("Linker")
        .field("speed", &Linker::speed)
        .field("count", &Linker::count)
        .field("offset", &Linker::offset)
        .field("label", &Linker::label)
        .field("target", &Linker::target)
        .field("icons", &Linker::icons)
        .field("buddy", &Linker::buddy);
    defineComponent<Marker>("Marker").field("note", &Marker::note);
}

// References run both ways, from the root down to Gun and from Top back up to the root, so they
// can't be resolved until all the nodes exist.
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
    // Both copies have nodes of the same names, so a reference that leaked from one copy into the
    // other would fail the pointer checks below.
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
    // The given position replaces the template's own and is not added to it: x is 5, not 1 + 5 =
    // 6.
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
    // Replaces the placeholder object with a copy of the template's JSON; the shared kTemplate
    // stays as it is.
    doc["objects"][1] = kTemplate;
    doc["objects"][1]["name"] = "Hero2";
    // Paths begin with the root's name, so after the rename to Hero2 each one has to be rewritten.
    // The icons list is emptied instead, since its paths still say Hero.
    doc["objects"][1]["components"][0]["target"] = "Hero2/Top/Gun";
    doc["objects"][1]["components"][0]["icons"] = json::array();
    doc["objects"][1]["components"][0]["buddy"] = "Hero2/Top";
    doc["objects"][1]["children"][0]["components"][0]["target"] = "Hero2";
    SceneLoader::buildScene(f.scene, doc, "Scenes/Test.json");
    Node* level = f.scene.findPath("Level");
    ASSERT_NE(level, nullptr);
    // Level comes before Hero2 in the list yet points into it, so scene references must be
    // resolved after all root objects have been built.
    EXPECT_EQ(level->getComponent<Linker>()->target, f.scene.findPath("Hero2/Top"));
}

TEST(Data, ErrorsNameTheFileAndWhatIsWrong) {
    SceneFixture f;
    registerTypes();
    struct Case {
        const char* doc;
        const char* expected;
    };
    // Each document has one fault. The range cases sit just beyond or far beyond their field:
    // 4294967296 is 2 to the power 32, too large for an int, and 1e39 exceeds the largest float,
    // about 3.4e38.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "sped": 1}]}]})", "has no field 'sped'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "speed": "fast"}]}]})", "expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "target": "A/Missing"}]}]})",
         "no object at path 'A/Missing'"},
        {R"({"objects": [{"name": "A", "layer": "NoSuchLayer"}]})", "unknown layer"},
        {R"({"objects": 3})", "needs an \"objects\" list"},
        {R"({"objects": [{"name": "A", "template": "Prefabs/Missing"}]})", "missing template 'Prefabs/Missing'"},
        // Numbers too large for their field (found by the scene fuzzer: once a silent overflow).
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "count": 3e88}]}]})",
         "the number 3e+88 is out of range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "count": 4294967296}]}]})",
         "the number 4294967296 is out of range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "speed": 1e39}]}]})",
         "the number 1e+39 is out of range"},
        {R"({"objects": [{"name": "A", "layer": 1e300}]})", "unknown layer 1e+300"},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps whatever a failed load had built out of the next one.
        Scene scene("Broken");
        try {
            SceneLoader::buildScene(scene, json::parse(c.doc), "Scenes/Broken.json");
            ADD_FAILURE() << "no error for " << c.doc;
        } catch (const DataError& e) {
            std::string message = e.what();
            // rfind with position 0 can match at the very start and nowhere else, so this requires
            // the message to begin with the file name.
            EXPECT_EQ(message.rfind("Scenes/Broken.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

TEST(Data, ATemplatePlacedUnderAParentResolvesItsOwnPaths) {
    SceneFixture f;
    registerTypes();
    auto saved = contentRoot();
    // The process id keeps two test programs running at once from sharing, and deleting, one
    // folder.
    auto dir = std::filesystem::temp_directory_path() / ("gritmarch-data-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Prefabs");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the loader opens it.
    std::ofstream(dir / "Prefabs/Pad.json")
        << R"({"name": "Pad", "components": [{"type": "Linker", "target": "Pad/Stick"}],
                                                  "children": [{"name": "Stick"}]})";
    setContentRoot(dir);
    json doc =
        json::parse(R"({"objects": [{"name": "Canvas", "children": [{"template": "Prefabs/Pad", "name": "Left"}]}]})");
    SceneLoader::buildScene(f.scene, doc, "Scenes/Nested.json");
    // The content root is global. It is put back before the checks, because a failing ASSERT
    // leaves the test at once.
    setContentRoot(saved);
    std::filesystem::remove_all(dir);
    Node* pad = f.scene.findPath("Canvas/Left");
    ASSERT_NE(pad, nullptr);
    // The copy is renamed to Left, but its template still says "Pad/Stick". The path has to be
    // resolved against the template's own root and name, not against the scene or the new name.
    EXPECT_EQ(pad->getComponent<Linker>()->target, pad->find("Stick"));
}

TEST(Data, ATemplateFailingAtItsThirdObjectLeavesNothingBehind) {
    SceneFixture f;
    registerTypes();
    auto tpl = Template::fromJson(json::parse(R"({
      "name": "Squad", "components": [{"type": "Linker", "label": "lead"}],
      "children": [{"name": "Second", "components": [{"type": "Linker"}]},
                   {"name": "Third", "components": [{"type": "Linker", "offset": "left"}]}]
    })"),
                                  "Prefabs/Squad");
    // The offset of Third is a string where [x, y] is needed, so the failure comes with Squad and
    // Second ahead of it in the template. What exists by then has to be taken down again.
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
    // Destroyed nodes are removed in the course of a frame, so the roots and the component count
    // are checked after one.
    f.frame();
    EXPECT_TRUE(f.scene.roots().empty());
    EXPECT_EQ(f.scene.componentCount(), 0u);
}

namespace {
// Everything a copy is made of, as text: objects, their fields and pose, components in order with
// their fields, references as paths.
std::string describe(const Node& n) {
    // A null reference is written as "-", which keeps an unset one distinct from any real path.
    auto path = [](const Node* target) { return target ? target->path() : std::string("-"); };
    std::ostringstream out;
    const Vec3 p = n.position(), e = n.localEulerAngles(), s = n.localScale();
    // A node's own active flag and its effective one are printed side by side: 10 would be a node
    // switched on below an inactive parent, 00 one that is itself switched off.
    out << n.path() << " tag=" << n.tag() << " layer=" << n.layer() << " active=" << n.activeSelf()
        << n.activeInHierarchy() << " static=" << n.isStatic << " pos=" << p.x << "," << p.y << "," << p.z
        << " rot=" << e.x << "," << e.y << "," << e.z << " scale=" << s.x << "," << s.y << "," << s.z << "\n";
    for (auto& c : n.components()) {
        // Enabled is the component's own switch, while live also depends on its node being active.
        // Both are printed, so a copy that gets just one of them wrong still differs.
        out << "  " << c->typeName() << " enabled=" << c->enabled() << " live=" << c->isActiveAndEnabled();
        if (auto* l = componentCast<Linker>(c.get())) {
            out << " speed=" << l->speed << " count=" << l->count << " offset=" << l->offset.x << "," << l->offset.y
                << " label=" << l->label << " target=" << path(l->target)
                << " buddy=" << path(l->buddy ? l->buddy->nodePtr() : nullptr) << " icons=";
            for (Node* icon : l->icons) out << path(icon) << ";";
        }
        if (auto* m = componentCast<Marker>(c.get())) out << " note=" << m->note;
        out << "\n";
    }
    // Children follow in their order, depth first, so a different order of siblings changes the
    // text as well.
    for (auto& child : n.children()) out << describe(*child);
    return out.str();
}

// A scratch content folder for the templates a test nests; the content root is restored after.
struct ContentFolder {
    // Member initialisers run before the constructor body, so this takes the old root before
    // setContentRoot replaces it.
    std::filesystem::path saved = contentRoot();
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gritmarch-plan-" + std::to_string(::getpid()));
    ContentFolder() {
        std::filesystem::create_directories(dir / "Prefabs");
        setContentRoot(dir);
    }
    // Restores the root before deleting the folder, so the root never names a folder that is gone.
    // As a destructor it also runs when an ASSERT ends the test early.
    ~ContentFolder() {
        setContentRoot(saved);
        std::filesystem::remove_all(dir);
    }
    // The path is given without ".json", the way templates refer to each other. It has to lie
    // under Prefabs, as the stream creates no folders and that is the one made here.
    void write(const std::string& path, const char* text) { std::ofstream(dir / (path + ".json")) << text; }
};
}  // namespace

TEST(Data, ACopyFromTheTemplatesPlanIsTheCopyItsJsonBuilds) {
    SceneFixture f;
    registerTypes();
    ContentFolder content;
    content.write("Prefabs/PlanPod", R"({"name": "PodRoot", "position": [0, 0, 4],
        "components": [{"type": "Linker", "target": "PodRoot/Eye", "label": "pod"}], "children": [{"name": "Eye"}]})");
    // Mixes the forms a plan has to reproduce: rotation as a number and as a list, a mirrored
    // scale, a disabled component, an inactive node, a reference into a nested template, and
    // components and children added to that nested copy.
    auto tpl = Template::fromJson(json::parse(R"({
      "name": "Boss", "tag": "Enemy", "layer": 3, "position": [1, 2], "rotation": 30, "scale": [-1, 1],
      "components": [
        {"type": "Linker", "speed": 2, "count": 3, "label": "boss", "offset": [1, -1], "target": "Boss/Arm/Gun",
         "icons": ["Boss/Arm", "Boss/Pod/Eye"], "buddy": "Boss/Pod", "enabled": false},
        {"type": "Marker", "note": "first"}],
      "children": [
        {"name": "Arm", "position": [0.5, 0, -1], "rotation": [0, 0, 15], "static": true,
         "components": [{"type": "Marker"}],
         "children": [{"name": "Gun", "active": false, "components": [{"type": "Linker", "target": "Boss"}]}]},
        {"template": "Prefabs/PlanPod", "name": "Pod", "position": [2, 0],
         "components": [{"type": "Linker", "speed": 7}, {"type": "Marker", "note": "added"}],
         "children": [{"name": "Extra", "tag": "Bit"}]}]
    })"),
                                  "Prefabs/Test/Plan");
    std::vector<std::string> planWakes, jsonWakes;
    Linker::wakeLog = &planWakes;
    Node* planned = tpl->instantiate({3, 4, 0});
    planned = tpl->instantiate({3, 4, 0});  // the second copy surely comes from the plan
    Linker::wakeLog = &jsonWakes;
    Node* built = tpl->instantiateFromJson();
    // instantiateFromJson takes no position, so the node is moved after it woke. That doesn't
    // disturb the comparison of wake logs, which hold type and node names but no positions.
    built->setPosition({3, 4, 0});
    // The log pointer is static and points to a local vector, so it is cleared before an ASSERT
    // can end the test and leave it dangling.
    Linker::wakeLog = nullptr;
    ASSERT_TRUE(tpl->hasPlan());
    EXPECT_EQ(describe(*planned), describe(*built));
    // planWakes holds the wakes of two copies one after the other. The second half belongs to the
    // copy described above and must match the JSON-built copy in order as well as content.
    EXPECT_EQ(std::vector<std::string>(planWakes.begin() + planWakes.size() / 2, planWakes.end()), jsonWakes);
    EXPECT_NE(describe(*planned).find("Boss/Pod/Eye"), std::string::npos);  // the nested copy's own reference
}

TEST(Data, ATemplatesCopiesReportBadDataNamingTheFile) {
    SceneFixture f;
    registerTypes();
    ContentFolder content;
    // The fault lies in a nested file, and the error has to name that file rather than the
    // template that pulls it in.
    content.write("Prefabs/PlanBadPart", R"({"name": "Part", "components": [{"type": "Linker", "count": "many"}]})");
    struct Case {
        const char* tpl;
        const char* expected;
    };
    const Case cases[] = {
        // A value its reader refuses, in this file and in a nested one.
        {R"({"name": "A", "components": [{"type": "Linker", "speed": "fast"}]})",
         "Prefabs/Test/Bad: Linker.speed on 'A': expected a number"},
        {R"({"name": "A", "children": [{"template": "Prefabs/PlanBadPart"}]})",
         "Prefabs/PlanBadPart: Linker.count on 'Part': expected a whole number"},
        {R"({"name": "A", "components": [{"type": "Linker", "target": "A/Nowhere"}]})",
         "Prefabs/Test/Bad: Linker.target on 'A': no object at path 'A/Nowhere'"},
        // What no plan is made for.
        {R"({"name": "A", "components": [{"type": "Linker", "sped": 1}]})",
         "Prefabs/Test/Bad: component Linker on 'A' has no field 'sped'"},
        {R"({"name": "A", "layer": 40})", "Prefabs/Test/Bad: 'A' layer: unknown layer 40"},
        {R"({"name": "A", "children": [{"template": "Prefabs/PlanMissing"}]})",
         "Prefabs/Test/Bad: missing template 'Prefabs/PlanMissing'"},
    };
    for (const Case& c : cases) {
        auto tpl = Template::fromJson(json::parse(c.tpl), "Prefabs/Test/Bad");
        // Two attempts on the same template: a first failure must not leave something behind that
        // makes the second copy succeed or report differently.
        for (int copy = 0; copy < 2; ++copy) {
            try {
                tpl->instantiate();
                ADD_FAILURE() << "no error for " << c.tpl;
            } catch (const DataError& e) {
                EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
            }
        }
    }
    // Six templates tried twice make twelve failed copies, and none of them may leave a root
    // object in the scene.
    f.frame();
    EXPECT_TRUE(f.scene.roots().empty());
}

TEST(Data, ATemplateRedefinedTypeIsReadAsDefinedNow) {
    SceneFixture f;
    registerTypes();
    auto tpl = Template::fromJson(json::parse(R"({"name": "A", "components": [{"type": "Linker", "speed": 2}]})"),
                                  "Prefabs/Test/Redefined");
    // Makes a copy under the first definition, so that whatever the template keeps from it is out
    // of date when the type is redefined.
    EXPECT_FLOAT_EQ(tpl->instantiate()->getComponent<Linker>()->speed, 2);
    // Fields in another order, and speed now a whole number: a copy reads them as they are now.
    defineComponent<Linker>("Linker").field("label", &Linker::label).field("speed", &Linker::count);
    EXPECT_EQ(tpl->instantiate()->getComponent<Linker>()->count, 2);
    defineComponent<Linker>("Linker").field("count", &Linker::count);  // speed is gone
    // The template's JSON still says speed, which is now an unknown field, so the copy must fail
    // rather than fall back on the earlier definition.
    EXPECT_THROW(tpl->instantiate(), DataError);
    // Puts the full definition back, since the registry is shared with tests that run later.
    registerTypes();
}

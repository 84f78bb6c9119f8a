// Reading controller files: errors name the file and the place, resources load by path, and a
// scene's Animator gets its controller and speed from the data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "engine/data/ComponentRegistry.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ContentRoot.h"
#include "tests/support/LogLines.h"

namespace engine {
// Declared by hand, so the signature has to match the definition or the link fails. The scene-file
// test calls it before SceneLoader meets the "Animator" type in its JSON.
void registerAnimationComponents();
}

namespace {

// Returns the parse error's text, or an empty string when the text parses. An empty result fails
// both checks in the loop below, so a fault that goes unnoticed can't pass. An exception of
// another type isn't caught here and fails the test by itself.
std::string errorOf(const std::string& text) {
    try {
        engine::AnimatorController::parse(text, "Animations/Broken.json");
    } catch (const engine::DataError& e) {
        return e.what();
    }
    return "";
}

TEST(ControllerFile, MalformedControllersNameTheFileAndTheFault) {
    // Valid fragments without outer braces. Each case joins them with its own text, so a case
    // spells out just the part it breaks and the expected fault isn't hidden behind a second one.
    const std::string clip = R"("clips": {"A": {"frames": [0], "frameTime": 0.1}})";
    const std::string layer = R"("layers": [{"states": [{"name": "A"}]}])";
    // Each pair is a controller text and a piece of the message it must produce. In the event
    // case, for example, the clip has one frame, index 0, so an event on frame 3 lies outside it.
    // Matching a piece leaves the rest of the wording free to change.
    const std::pair<std::string, std::string> cases[] = {
        {"{", "malformed JSON"},
        {"[]", "must be a JSON object"},
        {"{" + layer + "}", "\"clips\""},
        {R"({"sheet": "S", )" + clip + "}", "\"layers\""},
        {R"({"sheet": "S", "clips": {"A": {"frames": [0]}}, )" + layer + "}", "frameTime"},
        {R"({"clips": {"A": {"frames": [0], "frameTime": 0.1}}, )" + layer + "}", "needs a \"sheet\""},
        {R"({"sheet": "S", "clips": {"A": {"frames": ["X:a"], "frameTime": 0.1}}, )" + layer + "}", "SHEET:INDEX"},
        {R"({"sheet": "S", "clips": {"A": {"frames": [0], "frameTime": 0.1, "loops": true}}, )" + layer + "}",
         "unknown key \"loops\""},
        {R"({"sheet": "S", "clips": {"A": {"loop": false}}, )" + layer + "}", "frames or a \"length\""},
        {R"({"sheet": "S", "clips": {"A": {"frames": [0], "frameTime": 0.1, "events": [{"frame": 3, "call": "F"}]}}, )" +
             layer + "}",
         "outside the clip"},
        {R"({"sheet": "S", "clips": {"A": {"frames": [0], "frameTime": 0.1, "events": [{"frame": 0}]}}, )" + layer +
             "}",
         "\"call\""},
        {R"({"sheet": "S", )" + clip + R"(, "layers": [{"states": [{"name": "B"}]}]})", "no clip named 'B'"},
        {R"({"sheet": "S", )" + clip + R"(, "layers": [{"states": [{"name": "A"}], "default": "Z"}]})",
         "default state 'Z'"},
        {R"({"sheet": "S", "parameters": {"p": "double"}, )" + clip + ", " + layer + "}", "unknown type 'double'"},
        {R"({"sheet": "S", )" + clip +
             R"(, "layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C", "when": "x"}]}]})",
         "no state named 'C'"},
        {R"({"sheet": "S", )" + clip +
             R"(, "layers": [{"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "when": "x"}]}]})",
         "unknown parameter 'x'"},
        {R"({"sheet": "S", "parameters": {"f": "float"}, )" + clip +
             R"(, "layers": [{"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "when": "f == 1"}]}]})",
         "compared with > or <"},
        {R"({"sheet": "S", "parameters": {"t": "trigger"}, )" + clip +
             R"(, "layers": [{"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "when": "!t"}]}]})",
         "by its name alone"},
        {R"({"sheet": "S", "parameters": {"i": "int"}, )" + clip +
             R"(, "layers": [{"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "when": "i == 1.5"}]}]})",
         "not an integer"},
        {R"({"sheet": "S", )" + clip +
             R"(, "layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
         "conditions"},
        {R"({"sheet": "S", )" + clip +
             R"(, "layers": [{"states": [{"name": "A", "blend": "f", "motions": [[0, "A"]]}]}]})",
         "unknown parameter 'f'"},
    };
    for (const auto& [text, fault] : cases) {
        std::string message = errorOf(text);
        // Searching backwards from position 0 can match at the start alone, so this is a "starts
        // with" test: the file name given to parse must come first, followed by a colon and a
        // space.
        EXPECT_EQ(message.rfind("Animations/Broken.json: ", 0), 0u) << text << "\n -> " << message;
        EXPECT_NE(message.find(fault), std::string::npos) << text << "\n -> " << message;
    }
}

// Gives each test a content folder of its own under the system's temporary folder and points the
// engine at it. The content root and the controller cache are global, so both are put back
// afterwards.
class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = engine::contentRoot();
        // The test's name is part of the folder name, which keeps the folders of different tests
        // apart.
        root_ = std::filesystem::temp_directory_path() /
                ("gritmarch-anim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "Animations");
        engine::setContentRoot(root_);
        // Two tests write a controller at the same path, Animations/Tiny. Without this a test
        // could be handed an object cached before its own file existed.
        engine::AnimatorController::clearCache();
    }
    // GoogleTest runs this after a failed ASSERT too, so the old root comes back and the folder
    // goes even when a test stops early.
    void TearDown() override {
        engine::setContentRoot(previous_);
        engine::AnimatorController::clearCache();
        std::filesystem::remove_all(root_);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line reads it. Folders aren't created here: SetUp makes Animations, and a test that
    // needs another one must make it first.
    void write(const std::string& relative, const std::string& text) { std::ofstream(root_ / relative) << text; }
    std::filesystem::path root_, previous_;
};

// A small controller with one transition, from A to B once "go" is true. No test here writes the
// sheet Images/T, so loading this controller must not depend on its sheet being there.
const char* kTiny = R"({"sheet": "Images/T", "parameters": {"go": "bool"},
  "clips": {"A": {"frames": [0], "frameTime": 0.1}, "B": {"frames": [1], "frameTime": 0.1}},
  "layers": [{"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B", "when": "go"}]}]})";

TEST_F(ContentFixture, ControllersLoadByPathOnceAndBrokenFilesNameThemselves) {
    write("Animations/Tiny.json", kTiny);
    write("Animations/Bad.json", R"({"clips": {}, "layers": 3})");
    auto a = engine::AnimatorController::loadResource("Animations/Tiny");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->path(), "Animations/Tiny");
    // Compares the pointers, not the contents: the second load must return the very same object.
    EXPECT_EQ(a, engine::AnimatorController::loadResource("Animations/Tiny"));
    // A file that doesn't exist gives null, while one that exists but is malformed throws, as the
    // next step checks.
    EXPECT_EQ(engine::AnimatorController::loadResource("Animations/Missing"), nullptr);
    try {
        engine::AnimatorController::loadResource("Animations/Bad");
        ADD_FAILURE() << "no error";
    } catch (const engine::DataError& e) {
        // When loaded from disk, the error carries the full path under the content root, not the
        // short resource path that was asked for.
        EXPECT_NE(std::string(e.what()).find((root_ / "Animations/Bad.json").string()), std::string::npos) << e.what();
    }
}

TEST_F(ContentFixture, AnAnimatorInASceneFileGetsItsControllerAndSpeed) {
    engine::registerAnimationComponents();
    write("Animations/Tiny.json", kTiny);
    engine::Scene scene("S");
    engine::Scene::setActive(&scene);
    auto desc = nlohmann::json::parse(R"({"name": "Gun", "components": [
        {"type": "Animator", "controller": "Animations/Tiny", "speed": 0.5}]})");
    engine::Node* node = engine::SceneLoader::buildObject(scene, desc, nullptr, "Scenes/Test.json");
    auto* animator = node->getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->speed, 0.5f);
    animator->setBool("go", true);
    // At speed 0.5 this step plays 0.005 s, far less than A's 0.1 s frame. The state can have
    // changed only because the condition holds, not because the clip ran out.
    animator->advance(0.01f);
    EXPECT_EQ(animator->currentStateName(), "B");

    auto missing = nlohmann::json::parse(
        R"({"name": "Gun", "components": [{"type": "Animator", "controller": "Animations/None"}]})");
    // loadResource alone returns null for a missing controller. In a scene file the same miss is
    // an error, so the loader has to turn that null into a DataError.
    EXPECT_THROW(engine::SceneLoader::buildObject(scene, missing, nullptr, "Scenes/Test.json"), engine::DataError);
    // The scene is a local variable, so the active pointer is cleared while the scene still
    // exists.
    engine::Scene::setActive(nullptr);
}

// The animator shows its frames on the sprite renderer of its node, sprites loaded from the sheet.
TEST_F(ContentFixture, FramesReachTheSpriteRendererOfTheNode) {
    std::filesystem::create_directories(root_ / "Images");
    // Four pixels in a row, one for each 1x1 sprite described below. Their colour doesn't matter
    // to the test.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(IMG_SavePNG(image, (root_ / "Images/AnimStrip.png").string().c_str()), 0);
    SDL_FreeSurface(image);
    write("Images/AnimStrip.sheet.json", R"({"pixelsPerUnit": 25, "sprites": [
        {"name": "a", "rect": [0, 0, 1, 1]}, {"name": "b", "rect": [1, 0, 1, 1]},
        {"name": "c", "rect": [2, 0, 1, 1]}, {"name": "d", "rect": [3, 0, 1, 1]}]})");

    engine::Scene scene("S");
    engine::Scene::setActive(&scene);
    engine::Node* node = scene.createNode("Strip");
    auto* renderer = node->addComponent<engine::SpriteRenderer>();
    auto* animator = node->addComponent<engine::Animator>();
    // Parsed straight from text, so the controller cache plays no part, but its sheet path is
    // still looked up under the content root. "Gone" names its sheet inside the frame, as
    // SHEET:INDEX, which overrides the controller's own sheet.
    animator->controller = engine::AnimatorController::parse(R"({"sheet": "Images/AnimStrip",
        "clips": {"Play": {"frames": [0, 1, 2, 3], "frameTime": 0.1}, "Gone": {"frames": ["Images/NoSuchSheet:0"], "frameTime": 0.1}},
        "layers": [{"states": [{"name": "Play"}, {"name": "Gone"}]}]})",
                                                             "strip.json");
    // 0.15 s at 0.1 s a frame falls in the middle of frame 1; the next step brings the total to
    // 0.25 s, the middle of frame 2, sprite "c". Staying clear of frame boundaries keeps rounding
    // from deciding the result.
    animator->advance(0.15f);
    ASSERT_NE(renderer->sprite, nullptr);
    EXPECT_EQ(renderer->sprite, engine::Sprite::loadResource("Images/AnimStrip:1"));
    animator->advance(0.1f);
    EXPECT_EQ(renderer->sprite->name, "c");

    // A missing sheet: the renderer keeps its sprite and the sheet is named once in the log.
    animator->play("Gone");
    // Several advances, so that a log line for each failed lookup would show up as a count above
    // one.
    for (int i = 0; i < 5; ++i) animator->advance(0.1f);
    EXPECT_EQ(renderer->sprite->name, "c");
    EXPECT_EQ(logLinesMentioning("NoSuchSheet"), 1);
    engine::Scene::setActive(nullptr);
}

}  // namespace

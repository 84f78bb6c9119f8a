// The ui components as scene files name them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UIFixture.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/EmptyGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Vec2;

namespace {

// Builds objects from JSON text and checks that the fields reach the components and that layout
// places the result. The component types are registered before the loader runs, because the JSON
// refers to them by name. The document brings its own canvas beside the fixture's, so the test
// lays out that one itself. A second document with an invalid value then exercises the error path.
TEST(SceneFile, BuildsAnchoredWidgetsFromTheirFields) {
    engine::registerEngineComponents();
    UIFixture f(2400, 1080);  // a wide screen: right-anchored widgets follow the edge
    auto doc = nlohmann::json::parse(R"({ "objects": [ { "name": "HUD", "components": [
        { "type": "Canvas", "sortOrder": 3 } ], "children": [
      { "name": "Pause", "components": [
          { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
            "anchoredPosition": [-20, -20], "sizeDelta": [120, 120] },
          { "type": "Image", "color": [1, 1, 1, 0.5], "raycastTarget": true, "preserveAspect": true },
          { "type": "Button", "interactable": false } ],
        "children": [ { "name": "Label", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          { "type": "Text", "text": "II", "fontSize": 30, "glow": 0.25, "alignment": "LowerRight",
            "color": "#ff8800", "raycastTarget": false } ] } ] },
      { "name": "Touch", "components": [ { "type": "RectTransform" }, { "type": "EmptyGraphic" } ] } ] } ] })");
    engine::SceneLoader::buildScene(f.scene, doc, "hud.json");
    engine::Node* hud = f.scene.findByName("HUD");
    // Ends the test here if the object is missing, since the lines below dereference the pointer.
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getComponent<engine::Canvas>()->sortOrder, 3);
    auto* pause = f.scene.findByName("Pause")->getComponent<engine::RectTransform>();
    engine::UISystem::layout(*hud->getComponent<engine::Canvas>());
    // The scale is 1 and the canvas's right edge is at 1200. The offset puts the pivot, the
    // upper-right corner, at (1180, 520), so the lower-left corner is (1060, 400).
    EXPECT_EQ(pause->canvasRect(), (engine::Rect{1200 - 20 - 120, 540 - 20 - 120, 120, 120}));
    EXPECT_FALSE(pause->node().getComponent<engine::Button>()->interactable);
    EXPECT_TRUE(pause->node().getComponent<engine::Image>()->preserveAspect);
    auto* text = f.scene.findByName("Label")->getComponent<engine::Text>();
    EXPECT_EQ(text->text, "II");
    EXPECT_EQ(text->alignment, engine::TextAlignment::LowerRight);
    EXPECT_FALSE(text->raycastTarget);
    // The middle pair of #ff8800 is 0x88 = 136, which gives 136 / 255, about 0.533.
    EXPECT_FLOAT_EQ(text->color.g, 0x88 / 255.0f);
    // Anchors on the parent's corners with a zero sizeDelta make the label fill its parent
    // exactly.
    EXPECT_EQ(f.scene.findByName("Label")->getComponent<engine::RectTransform>()->canvasRect(), pause->canvasRect());
    EXPECT_NE(f.scene.findByName("Touch")->getComponent<engine::EmptyGraphic>(), nullptr);

    auto bad = nlohmann::json::parse(R"({ "objects": [ { "name": "T", "components": [
        { "type": "Text", "alignment": "Middle" } ] } ] })");
    try {
        engine::SceneLoader::buildScene(f.scene, bad, "bad.json");
        // Reached only when the load did not throw.
        FAIL() << "a bad alignment must stop the load";
    } catch (const std::exception& e) {
        // The message has to name both the document and the field, so that the mistake can be
        // found in the scene file.
        EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("alignment"), std::string::npos) << e.what();
    }
}

}  // namespace

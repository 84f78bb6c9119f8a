// Pointer routing: the topmost graphic takes the press, drags and release stay with it, buttons click.
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EmptyGraphic.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

using engine::PointerPhase;
using engine::Vec2;

namespace {

// Both pointers borrow from the fixture's scene, so a Target is only good while its UIFixture
// lives.
struct Target {
    engine::RectTransform* rect;
    PointerLog* log;
    engine::Node& node() const { return rect->node(); }
};

// Puts the graphic that a raycast can hit and the log that receives its events on one node. The
// position counts from the parent's centre, or from the canvas centre when parent is null.
Target area(UIFixture& f, const std::string& name, Vec2 at, Vec2 size, engine::Node* parent = nullptr) {
    auto* r = f.box(name, at, size, parent);
    r->node().addComponent<engine::EmptyGraphic>();
    return {r, r->node().addComponent<PointerLog>()};
}

// Only queues the event: nothing is delivered until the next frame() steps the input, and events
// queued together are handled in order. Points are given from the canvas centre with y up, and
// scriptPoint turns them into the queue's top-left, y-down form, so {-420, 10} is queued as (540,
// 530).
void pointer(PointerPhase phase, Vec2 canvasPoint, int id = 0) {
    engine::Input::instance().queuePointer(phase, scriptPoint(canvasPoint), id);
}

TEST(Pointer, DragAndReleaseGoToTheObjectThatTookThePress) {
    UIFixture f;
    Target stick = area(f, "Stick", {-400, 0}, {200, 200});
    Target jump = area(f, "Jump", {400, 0}, {200, 200});
    pointer(PointerPhase::Down, {-420, 10});
    f.frame();
    pointer(PointerPhase::Move, {0, 0});
    pointer(PointerPhase::Move, {400, 0});  // over the other area now
    f.frame();
    EXPECT_EQ(stick.log->last.canvasPosition, Vec2(400, 0));
    // The press position is checked in top-left, y-down coordinates, unlike canvasPosition above,
    // which counts from the centre.
    EXPECT_EQ(stick.log->last.pressPosition, Vec2(960 - 420, 540 - 10));
    // The delta runs from the previous move at (0, 0), not from the press, which would give 820
    // across.
    EXPECT_EQ(stick.log->last.delta, Vec2(400, 0));
    pointer(PointerPhase::Up, {400, 0});
    f.frame();
    // Both moves were handled in one frame, yet each gives its own drag.
    EXPECT_EQ(stick.log->events, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    // The release still goes to the stick; hovered tells it what lay under the pointer at that
    // moment.
    EXPECT_EQ(stick.log->last.hovered, &jump.node());
    EXPECT_TRUE(jump.log->events.empty());
    EXPECT_EQ(engine::Input::instance().lastDevice(), engine::InputDevice::Pointer);
    // A move with nothing pressed reaches nobody.
    pointer(PointerPhase::Move, {-400, 0});
    f.frame();
    EXPECT_EQ(stick.log->events.size(), 4u);
}

// All four events fall in one frame, so presses must be told apart by pointer id rather than by
// frame.
TEST(Pointer, EachFingerKeepsItsOwnPress) {
    UIFixture f;
    Target stick = area(f, "Stick", {-400, 0}, {200, 200});
    Target jump = area(f, "Jump", {400, 0}, {200, 200});
    pointer(PointerPhase::Down, {-400, 0}, 1);
    pointer(PointerPhase::Down, {400, 0}, 2);
    pointer(PointerPhase::Move, {-350, 0}, 1);
    pointer(PointerPhase::Up, {400, 0}, 2);
    f.frame();
    EXPECT_EQ(stick.log->events, (std::vector<std::string>{"down", "drag"}));
    EXPECT_EQ(jump.log->events, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(jump.log->last.pointerId, 2);
    // The lifted finger has already left the list. The size is asserted because the next line
    // indexes into it.
    ASSERT_EQ(engine::Input::instance().touches().size(), 1u);
    EXPECT_EQ(engine::Input::instance().touches()[0].id, 1);
}

TEST(Pointer, TheTopmostGraphicThatTakesPointersReceives) {
    UIFixture f;
    Target back = area(f, "Back", {0, 0}, {400, 400});
    Target front = area(f, "Front", {0, 0}, {200, 200});                // later sibling: on top
    Target inner = area(f, "Inner", {50, 0}, {50, 50}, &front.node());  // child: above its parent
    // Raycasts directly, with no frame stepped between the checks, so each change to the scene
    // below must show in the very next hit.
    auto hit = [&](Vec2 canvasPoint) {
        return engine::EventSystem::raycast(f.scene, f.canvas->canvasToScreen(canvasPoint));
    };
    EXPECT_EQ(hit({0, 0}), &front.node());
    // Inner sits 50 right of Front's centre and spans x 25 to 75. Front ends at x 100 and Back at
    // 200, so 150 reaches Back and 300 finds nothing.
    EXPECT_EQ(hit({50, 0}), &inner.node());
    EXPECT_EQ(hit({150, 0}), &back.node());
    EXPECT_EQ(hit({300, 0}), nullptr);

    front.node().getComponent<engine::EmptyGraphic>()->raycastTarget = false;  // lets pointers through
    EXPECT_EQ(hit({0, 0}), &back.node());
    front.node().getComponent<engine::EmptyGraphic>()->raycastTarget = true;
    front.node().setActive(false);  // hidden with its child
    EXPECT_EQ(hit({0, 0}), &back.node());
    EXPECT_EQ(hit({50, 0}), &back.node());
    front.node().setActive(true);

    // A canvas with a higher sort order lies over this one, whatever the creation order.
    auto* overlayNode = f.scene.createNode("Overlay");
    overlayNode->addComponent<engine::Canvas>()->sortOrder = 1;
    Target cover = area(f, "Cover", {0, 0}, {100, 100}, overlayNode);
    EXPECT_EQ(hit({0, 0}), &cover.node());
    // Rises above the overlay's order of 1. It stays so for the press below, which would otherwise
    // meet Cover's canvas first.
    f.canvas->sortOrder = 2;
    EXPECT_EQ(hit({0, 0}), &front.node());

    // A full press lands on the topmost one only.
    pointer(PointerPhase::Down, {50, 0});
    f.frame();
    // Inner has a handler of its own, so the press stops there and does not climb on to its parent
    // Front.
    EXPECT_EQ(inner.log->events, (std::vector<std::string>{"down"}));
    EXPECT_TRUE(front.log->events.empty());
    EXPECT_TRUE(back.log->events.empty());
}

// A 300x100 button whose two listeners write to calls in the order they were added. They capture
// this, so the fixture must stay where it was built.
struct ButtonFixture : UIFixture {
    engine::Button* button;
    std::vector<std::string> calls;
    ButtonFixture() {
        auto* r = box("Play", {0, -200}, {300, 100});
        r->node().addComponent<engine::Image>();
        button = r->node().addComponent<engine::Button>();
        button->addListener([this] { calls.push_back("first"); });
        button->addListener([this] { calls.push_back("second"); });
        // The label covers the button's middle; its presses go up to the button.
        auto* label = box("Label", {0, 0}, {200, 60}, &r->node());
        label->node().addComponent<engine::Image>();
    }
};

// Each case checks the held state after the press and the clicks after the release, since a press
// can hold the button and still end without a click.
TEST(Button, PressAndReleaseOverItRunsEveryListener) {
    struct Case {
        const char* name;
        Vec2 down, up;
        bool interactable;
        bool held;
        int clicks;
    };
    // The button is centred on (0, -200) and reaches 150 across and 50 up or down; the label
    // reaches 100 and 30. The edge case at (140, -240) lies 140 right and 40 below the centre, so
    // it misses the label and hits the button itself.
    const Case cases[] = {
        {"on the label", {0, -200}, {10, -190}, true, true, 1},
        {"on the edge", {140, -240}, {140, -240}, true, true, 1},
        {"released outside", {0, -200}, {0, 200}, true, true, 0},
        {"pressed outside", {0, 200}, {0, -200}, true, false, 0},
        {"not interactable", {0, -200}, {0, -200}, false, false, 0},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so calls starts empty and no press carries over.
        ButtonFixture f;
        f.button->interactable = c.interactable;
        pointer(PointerPhase::Down, c.down);
        f.frame();
        EXPECT_EQ(f.button->isPressed(), c.held) << c.name;
        pointer(PointerPhase::Up, c.up);
        f.frame();
        // One click runs both listeners, hence two calls for each.
        EXPECT_EQ(f.calls.size(), 2u * c.clicks) << c.name;
        if (c.clicks) {
            EXPECT_EQ(f.calls, (std::vector<std::string>{"first", "second"})) << c.name;
        }
        // Holds for a release outside as well: letting go ends the press even when no click
        // follows.
        EXPECT_FALSE(f.button->isPressed()) << c.name;
    }
}

TEST(Button, PressedSpriteShowsWhileHeld) {
    ButtonFixture f;
    auto* image = f.button->node().getComponent<engine::Image>();
    auto normal = std::make_shared<engine::Sprite>();
    auto pressed = std::make_shared<engine::Sprite>();
    // Set before the press, because this is the sprite the button must put back on release.
    image->sprite = normal;
    f.button->pressedSprite = pressed;
    pointer(PointerPhase::Down, {0, -200});
    f.frame();
    EXPECT_EQ(image->sprite, pressed);
    pointer(PointerPhase::Up, {0, -200});
    f.frame();
    EXPECT_EQ(image->sprite, normal);
}

TEST(Button, TintsTheImageItsObjectHasNow) {
    ButtonFixture f;
    f.button->interactable = false;
    f.frame();
    auto* first = f.button->node().getComponent<engine::Image>();
    // Copied by value, since the image it comes from is destroyed below.
    const engine::Color faded = first->stateTint;
    // Without a visible fade, the later comparison with the second image would prove nothing.
    ASSERT_LT(faded.a, 1.0f);
    f.button->node().scene()->destroy(first);
    auto* second = f.button->node().addComponent<engine::Image>();
    f.frame();
    EXPECT_EQ(second->stateTint.a, faded.a) << "kept tinting the image that went away";
    f.button->interactable = true;
    f.frame();
    EXPECT_EQ(second->stateTint.a, 1.0f);
}

// The number opening each script line is the frame it runs on. The fixture has stepped none yet,
// so the first frame() is frame 1 and does nothing, the second clicks Play with press and release
// together, and the third looks for Nothing.
TEST(Button, ScriptedClickPressesAndReleasesTheNamedObject) {
    ButtonFixture f;
    // Added after the fixture's two listeners and before the last one, so the final call shows
    // that a throw does not stop the listeners behind it.
    f.button->addListener([] { throw std::runtime_error("listener failed"); });
    f.button->addListener([&f] { f.calls.push_back("after the failure"); });
    ASSERT_TRUE(engine::Input::instance().loadScriptText("2 click Play\n3 click Nothing\n", "clicks.txt"));
    f.frame();
    EXPECT_TRUE(f.calls.empty());
    f.frame();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"first", "second", "after the failure"}));
    ASSERT_EQ(engine::Log::lines().size(), 1u);  // the throwing listener, logged once
    EXPECT_NE(engine::Log::lines()[0].find("listener failed"), std::string::npos);
    f.frame();  // no such object: one error line, nothing else
    ASSERT_EQ(engine::Log::lines().size(), 2u);
    EXPECT_NE(engine::Log::lines()[1].find("Nothing"), std::string::npos);
    EXPECT_EQ(f.calls.size(), 3u);
}

}  // namespace

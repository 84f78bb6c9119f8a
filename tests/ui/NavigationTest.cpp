// Keyboard navigation keeps the buttons it found while the user interface stands still: any change
// to what decides which buttons show and which are covered must be seen on the next frame.
#include <gtest/gtest.h>

#include <functional>

#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonNavigation.h"
#include "engine/ui/EmptyGraphic.h"

using engine::Button;
using engine::Vec2;

namespace {

// Two buttons in a row pinned to the screen's right edge, a cover over the right one, a hidden
// panel with its own button over the left one, and a second canvas drawn below with a cover over
// the left one.
struct NavigationScene : UIFixture {
    static constexpr float kLeftX = 260, kRightX = 860;  // the buttons' centres
    engine::RectTransform* row = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;
    engine::RectTransform* cover = nullptr;
    engine::Node* panel = nullptr;
    Button* panelButton = nullptr;
    engine::Canvas* lower = nullptr;

    NavigationScene() {
        engine::ButtonNavigation::reset();
        row = rect("Row", {1, 0.5f}, {1, 0.5f}, {-400, 0}, {800, 200});
        left = button(rect("Left", {0, 0.5f}, {0, 0.5f}, {100, 0}, {150, 100}, {0.5f, 0.5f}, &row->node()));
        right = button(rect("Right", {1, 0.5f}, {1, 0.5f}, {-100, 0}, {150, 100}, {0.5f, 0.5f}, &row->node()));
        cover = box("Cover", {kRightX + 50, 0}, {200, 200});
        cover->node().addComponent<engine::EmptyGraphic>();
        panel = &box("Panel", {kLeftX, 0}, {300, 300})->node();
        panel->addComponent<engine::EmptyGraphic>();
        panelButton = button(box("PanelButton", {0, 0}, {100, 60}, panel));
        panel->setActive(false);
        lower = scene.createNode("Lower")->addComponent<engine::Canvas>();
        lower->sortOrder = -1;
        auto* lowerCover = scene.createNode("LowerCover", &lower->node())->addComponent<engine::RectTransform>();
        lowerCover->sizeDelta = {300, 300};
        lowerCover->setAnchoredPosition({kLeftX, 0});
        lowerCover->node().addComponent<engine::EmptyGraphic>();
        frame();
    }
    Button* button(engine::RectTransform* r) {
        r->node().addComponent<engine::EmptyGraphic>();
        auto* b = r->node().addComponent<Button>();
        b->addListener([] {});
        return b;
    }
};

using Names = std::vector<std::string>;

Names names(const std::vector<Button*>& buttons) {
    Names out;
    for (Button* b : buttons) out.push_back(b->node().name());
    return out;
}

TEST(Navigation, KeptButtonsAreThoseAFreshSearchFindsAfterAnyChange) {
    struct Case {
        const char* what;
        std::function<void(NavigationScene&)> change;
        Names after;  // once laid out
    };
    using S = NavigationScene;
    const Case cases[] = {
        {"the cover moved away",
         [](S& s) {
             s.cover->node().setLocalPosition({600, 300, 0});
         },
         {"Left", "Right"}},
        {"the cover narrowed",
         [](S& s) {
             s.cover->sizeDelta = {50, 200};
         },
         {"Left", "Right"}},
        {"the cover's pivot moved",
         [](S& s) {
             s.cover->pivot = {-1, 0.5f};
         },
         {"Left", "Right"}},
        {"the cover's anchors moved",
         [](S& s) {
             s.cover->anchorMin = s.cover->anchorMax = {0, 0.5f};
         },
         {"Left", "Right"}},
        {"the cover's graphic switched off",
         [](S& s) { s.cover->node().getComponent<engine::EmptyGraphic>()->setEnabled(false); },
         {"Left", "Right"}},
        {"the cover lets pointers through",
         [](S& s) { s.cover->node().getComponent<engine::EmptyGraphic>()->raycastTarget = false; },
         {"Left", "Right"}},
        {"the cover hidden", [](S& s) { s.cover->node().setActive(false); }, {"Left", "Right"}},
        {"the cover's graphic destroyed",
         [](S& s) { s.scene.destroy(s.cover->node().getComponent<engine::EmptyGraphic>()); },
         {"Left", "Right"}},
        {"the cover scaled down",
         [](S& s) {
             s.cover->node().setLocalScale({0.1f, 0.1f, 1});
         },
         {"Left", "Right"}},
        {"the cover moved to the lower canvas",
         [](S& s) { s.cover->node().setParent(&s.lower->node(), false); },
         {"Left", "Right"}},
        {"the row widened",
         [](S& s) {
             s.row->sizeDelta = {1400, 200};
         },
         {"Left", "Right"}},
        {"the row moved",
         [](S& s) {
             s.row->node().setLocalPosition({-200, 0, 0});
         },
         {"Left", "Right"}},
        {"a wider screen", [](S&) { engine::UISystem::setScreenSize(2400, 1080); }, {"Left", "Right"}},
        {"a panel opened over the left one", [](S& s) { s.panel->setActive(true); }, {"PanelButton"}},
        {"the lower canvas raised", [](S& s) { s.lower->sortOrder = 1; }, Names{}},
        {"a new graphic over the left one",
         [](S& s) {
             s.box("New", {S::kLeftX, 0}, {200, 200})->node().addComponent<engine::EmptyGraphic>();
         },
         Names{}},
        {"the left one no longer pressable", [](S& s) { s.left->interactable = false; }, Names{}},
    };
    for (const Case& c : cases) {
        // The same scene twice: one looked at through the kept list, frame after frame, and one
        // searched afresh each frame, as before the list was kept.
        NavigationScene kept, fresh;
        auto expectSame = [&](const char* when) {
            Names found = names(engine::ButtonNavigation::pressable(fresh.scene, true));
            EXPECT_EQ(names(engine::ButtonNavigation::navigable(kept.scene)), found) << c.what << ", " << when;
            // A frame that skips the search leaves every rectangle where a search would have put it.
            EXPECT_EQ(kept.right->node().localPosition(), fresh.right->node().localPosition())
                << c.what << ", " << when;
            return found;
        };
        ASSERT_EQ(expectSame("before"), Names{"Left"});
        expectSame("before, kept");
        c.change(kept);
        c.change(fresh);
        expectSame("on the frame of the change");
        expectSame("a frame later");
        EXPECT_EQ(expectSame("two frames later"), c.after) << c.what << ": the case no longer changes what shows";
    }
}

TEST(Navigation, APanelsButtonIsChosenOnTheFrameItOpens) {
    NavigationScene s;
    engine::ButtonNavigation::update(s.scene);
    engine::ButtonNavigation::update(s.scene);
    ASSERT_EQ(engine::ButtonNavigation::chosen(), s.left);
    s.panel->setActive(true);
    engine::ButtonNavigation::update(s.scene);
    EXPECT_EQ(engine::ButtonNavigation::chosen(), s.panelButton);
    s.panel->setActive(false);
    engine::ButtonNavigation::update(s.scene);
    EXPECT_EQ(engine::ButtonNavigation::chosen(), s.left);
}

}  // namespace

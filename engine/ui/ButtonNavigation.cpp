#include "engine/ui/ButtonNavigation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

Ref<Button> chosenButton;
// The buttons enabled on active objects, of every scene, in no particular order.
std::vector<Button*> shownButtons;
float lastHorizontal = 0, lastVertical = 0;
long armedFrame = 0;  // Submit presses before this frame are ignored

// A player mashing jump (Space, pad A) as a panel opens must not press its first button by accident.
constexpr long kArmFrames = 15;

constexpr float kRowTolerance = 24;  // screen pixels: centres this close in height share a row
constexpr Color kHighlight{1.0f, 0.85f, 0.25f, 1.0f};

bool centreOf(const Button& button, Vec2& screen) {
    auto* rt = button.node().getComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return false;
    Rect r = rt->canvasRect();
    screen = canvas->canvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
    return true;
}

void choose(Button* button) {
    if (Button* old = chosenButton.get()) old->selected = false;
    chosenButton = Ref<Button>(button);
    if (button) button->selected = true;
}

Button* nearestInDirection(const std::vector<Button*>& buttons, Button* from, Vec2 direction) {
    Vec2 c;
    if (!centreOf(*from, c)) return nullptr;
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : buttons) {
        Vec2 p;
        if (b == from || !centreOf(*b, p)) continue;
        Vec2 d = p - c;
        float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1) continue;
        float across = std::fabs(d.x * direction.y - d.y * direction.x);
        float score = along + 2 * across;  // straight ahead wins over a closer one off to the side
        if (!best || score < bestScore) best = b, bestScore = score;
    }
    return best;
}

// The shown buttons of this scene that could be pressed, in the scene's order of its components
// (the order a search by type gives, which the sort in pressableOf keeps among equals).
void candidatesOf(Scene& scene, bool navigableOnly, std::vector<Button*>& out) {
    out.clear();
    for (Button* b : shownButtons) {
        if (navigableOnly && !b->navigable) continue;
        if (!b->isActiveAndEnabled() || b->node().scene() != &scene || !b->interactable || b->listenerCount() == 0)
            continue;
        out.push_back(b);
    }
    std::sort(out.begin(), out.end(),
              [](const Button* a, const Button* b) { return a->scenePlace() < b->scenePlace(); });
}

// Those of the candidates not covered by something on top, top row first (laying out the canvases
// for the first one that needs it).
std::vector<Button*> pressableOf(Scene& scene, const std::vector<Button*>& candidates) {
    std::vector<std::pair<Vec2, Button*>> found;
    std::optional<EventSystem::HitLayers> layers;  // laid out once, for the first button that needs it
    for (Button* b : candidates) {
        Vec2 centre;
        if (!centreOf(*b, centre)) continue;
        if (!layers) layers = EventSystem::prepareRaycast(scene);
        Node* hit = EventSystem::handlerTarget(EventSystem::raycast(*layers, centre));
        if (hit != &b->node()) continue;  // covered by something on top
        found.emplace_back(centre, b);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (std::fabs(a.first.y - b.first.y) > kRowTolerance) return a.first.y < b.first.y;
        return a.first.x < b.first.x;
    });
    std::vector<Button*> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

// ---- what the navigable buttons were found from ----
// Finding them lays out every canvas and tests the top of each candidate's centre: work for every
// frame a panel shows. What that reads is packed into a list of words: the candidates, the screen
// size, the canvases and, over each canvas's active tree in order, every object (its pose version,
// which covers its parents', its children and components), every component (its creation number,
// enabled and destroyed) and what a layout or a hit test reads of rectangles, graphics and
// canvases. While a fresh reading equals the one the last search started from, the buttons found
// then still hold, and that search's layout moved nothing (a move changes a pose version or a
// rectangle's kept place), so a layout now would move nothing either: the frame skips both. A
// graphic's hit is its rectangle's.

void readTree(const Node& node, std::vector<uint64_t>& out) {
    out.push_back(reinterpret_cast<uintptr_t>(&node));
    if (!node.activeInHierarchy()) {
        out.push_back(0);
        return;
    }
    out.push_back(node.poseVersion());
    out.push_back(uint64_t{node.components().size()} << 32 | node.children().size());
    for (const auto& c : node.components()) {
        out.push_back(c->creationOrder() << 2 | uint64_t{c->enabled()} << 1 | uint64_t{c->isDestroyed()});
        if (auto* rt = componentCast<RectTransform>(c.get()))
            rt->appendLayoutState(out);
        else if (auto* g = componentCast<Graphic>(c.get()))
            out.push_back(g->raycastTarget);
        else if (auto* canvas = componentCast<Canvas>(c.get()))
            out.push_back(static_cast<uint32_t>(canvas->sortOrder));
    }
    for (const auto& child : node.children()) readTree(*child, out);
}

void readLayoutState(Scene& scene, const std::vector<Button*>& candidates, std::vector<uint64_t>& out) {
    out.clear();
    out.push_back(reinterpret_cast<uintptr_t>(&scene));
    for (const Button* b : candidates) out.push_back(b->creationOrder());
    const Vec2 screen = UISystem::screenSize();
    out.push_back(uint64_t{std::bit_cast<uint32_t>(screen.x)} << 32 | std::bit_cast<uint32_t>(screen.y));
    for (Canvas* canvas : UISystem::canvases(scene)) {
        out.push_back(reinterpret_cast<uintptr_t>(canvas->node().parent()));
        readTree(canvas->node(), out);
    }
}

struct NavigableCache {
    std::vector<Button*> candidates;
    std::vector<uint64_t> seen, fresh;  // the reading the last search started from, and this frame's
    std::vector<Button*> buttons;
    bool valid = false;
};
NavigableCache navigableCache;

}  // namespace

std::vector<Button*> ButtonNavigation::pressable(Scene& scene, bool navigableOnly) {
    std::vector<Button*> candidates;
    candidatesOf(scene, navigableOnly, candidates);
    return pressableOf(scene, candidates);
}

const std::vector<Button*>& ButtonNavigation::navigable(Scene& scene) {
    NavigableCache& cache = navigableCache;
    candidatesOf(scene, true, cache.candidates);
    if (cache.candidates.empty()) {  // nothing to lay out, as a fresh search would find
        cache.valid = false;
        cache.buttons.clear();
        return cache.buttons;
    }
    readLayoutState(scene, cache.candidates, cache.fresh);
    if (cache.valid && cache.fresh == cache.seen) return cache.buttons;
    // The reading before the search: a search that moves anything leaves a reading of its own
    // behind, so the next frame searches again, as it would have (a button's centre is taken
    // before the layout that may move it).
    cache.seen.swap(cache.fresh);
    cache.buttons = pressableOf(scene, cache.candidates);
    cache.valid = true;
    return cache.buttons;
}

void ButtonNavigation::update(Scene& scene) {
    Input& input = Input::instance();
    const std::vector<Button*>& buttons = navigable(scene);
    Button* current = chosenButton.get();
    if (!current || std::find(buttons.begin(), buttons.end(), current) == buttons.end()) {
        choose(buttons.empty() ? nullptr : buttons.front());
        armedFrame = Time::frameCount() + kArmFrames;
    }
    current = chosenButton.get();

    static const std::string kHorizontal = "Horizontal", kVertical = "Vertical", kSubmit = "Submit";
    const float h = input.getAxisRaw(kHorizontal), v = input.getAxisRaw(kVertical);
    Vec2 step;
    if (h != 0 && lastHorizontal == 0)
        step = {h, 0};
    else if (v != 0 && lastVertical == 0)
        step = {0, -v};  // screen y grows downwards
    lastHorizontal = h;
    lastVertical = v;
    if (!current) return;
    if (step.x != 0 || step.y != 0) {
        if (Button* next = nearestInDirection(buttons, current, step)) choose(next);
    } else if (input.getButtonDown(kSubmit) && Time::frameCount() >= armedFrame) {
        current->click();
    }
}

void ButtonNavigation::drawHighlight(Canvas& canvas, const UIDrawContext& ctx) {
    Button* b = chosenButton.get();
    if (!b || !b->isActiveAndEnabled() || Input::instance().lastDevice() == InputDevice::Pointer) return;
    auto* rt = b->node().getComponent<RectTransform>();
    if (!rt || rt->canvas() != &canvas) return;
    Rect r = rt->canvasRect();
    const float t = 8, g = 6;  // frame thickness and gap around the button, canvas units
    const float x0 = r.x - g - t, y0 = r.y - g - t, x1 = r.x + r.w + g + t, y1 = r.y + r.h + g + t;
    auto bar = [&](float ax, float ay, float bx, float by) {
        Vec2 corners[4] = {{ax, ay}, {ax, by}, {bx, by}, {bx, ay}};
        ctx.quad(nullptr, corners, {}, kHighlight);
    };
    bar(x0, y0, x1, y0 + t);
    bar(x0, y1 - t, x1, y1);
    bar(x0, y0, x0 + t, y1);
    bar(x1 - t, y0, x1, y1);
}

Button* ButtonNavigation::chosen() { return chosenButton.get(); }

void ButtonNavigation::noteShown(Button* button) {
    if (std::find(shownButtons.begin(), shownButtons.end(), button) == shownButtons.end())
        shownButtons.push_back(button);
}

void ButtonNavigation::forget(Button* button) { std::erase(shownButtons, button); }

void ButtonNavigation::reset() {
    choose(nullptr);
    navigableCache = {};
    armedFrame = 0;
    lastHorizontal = lastVertical = 0;
}

}  // namespace engine

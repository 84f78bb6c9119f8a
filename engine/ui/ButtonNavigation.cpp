#include "engine/ui/ButtonNavigation.h"

#include <algorithm>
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

}  // namespace

std::vector<Button*> ButtonNavigation::pressable(Scene& scene, bool navigableOnly) {
    // The shown buttons of this scene that could be pressed, in the scene's order of its components
    // (the order a search by type gives, which the sort below keeps among equals).
    std::vector<Button*> candidates;
    for (Button* b : shownButtons) {
        if (navigableOnly && !b->navigable) continue;
        if (!b->isActiveAndEnabled() || b->node().scene() != &scene || !b->interactable || b->listenerCount() == 0) continue;
        candidates.push_back(b);
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Button* a, const Button* b) { return a->scenePlace() < b->scenePlace(); });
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

void ButtonNavigation::update(Scene& scene) {
    Input& input = Input::instance();
    const std::vector<Button*> buttons = pressable(scene, true);
    Button* current = chosenButton.get();
    if (!current || std::find(buttons.begin(), buttons.end(), current) == buttons.end()) {
        choose(buttons.empty() ? nullptr : buttons.front());
        armedFrame = Time::frameCount() + kArmFrames;
    }
    current = chosenButton.get();

    static const std::string kHorizontal = "Horizontal", kVertical = "Vertical", kSubmit = "Submit";
    const float h = input.getAxisRaw(kHorizontal), v = input.getAxisRaw(kVertical);
    Vec2 step;
    if (h != 0 && lastHorizontal == 0) step = {h, 0};
    else if (v != 0 && lastVertical == 0) step = {0, -v};  // screen y grows downwards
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
    if (std::find(shownButtons.begin(), shownButtons.end(), button) == shownButtons.end()) shownButtons.push_back(button);
}

void ButtonNavigation::forget(Button* button) { std::erase(shownButtons, button); }

void ButtonNavigation::reset() {
    choose(nullptr);
    armedFrame = 0;
    lastHorizontal = lastVertical = 0;
}

}  // namespace engine

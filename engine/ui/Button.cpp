/*
 * Tracks which pointers hold the button, runs its listeners on a release over it, and keeps its
 * Image in step. Pointer events and update change the held list, then refreshLook derives sprite
 * and tint from that list and interactable. Enabling and disabling also tell ButtonNavigation.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/ButtonNavigation.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
}  // namespace

int Button::addListener(Listener listener) {
    // Ids rise and are not reused, so an old id cannot remove a newer listener.
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void Button::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Button::removeAllListeners() { listeners_.clear(); }

void Button::click() {
    auto listeners = listeners_;  // a listener may add or remove listeners
    // As the copy is walked, a listener removed by an earlier one still runs this time, and an
    // added one waits for the next click.
    for (auto& entry : listeners) Scene::guarded(this, "click listener", [&] { entry.second(); });
}

void Button::onPointerDown(const PointerEvent& e) {
    if (!interactable) return;
    if (std::find(pressedBy_.begin(), pressedBy_.end(), e.pointerId) == pressedBy_.end())
        pressedBy_.push_back(e.pointerId);
    refreshLook();
}

void Button::onPointerUp(const PointerEvent& e) {
    auto it = std::find(pressedBy_.begin(), pressedBy_.end(), e.pointerId);
    if (it == pressedBy_.end()) return;
    // Erased before click, so listeners no longer see this pointer as holding the button.
    pressedBy_.erase(it);
    refreshLook();
    if (interactable && e.hovered == &node()) click();
}

void Button::update() {
    // A plain field announces no change, so it is polled here. Dropping the held pointers keeps an
    // earlier press from clicking once the button is interactable again.
    if (!interactable) pressedBy_.clear();
    refreshLook();
}

Button::~Button() { ButtonNavigation::forget(this); }

void Button::onEnable() { ButtonNavigation::noteShown(this); }

void Button::onDisable() {
    ButtonNavigation::forget(this);
    pressedBy_.clear();
    refreshLook();
}

Image* Button::image() {
    // A destroyed one is skipped by a search from its mark on, before it leaves the object.
    if (imageLookedUpAt_ != node().componentsVersion() || (image_ && image_->isDestroyed())) {
        image_ = node().getComponent<Image>();
        imageLookedUpAt_ = node().componentsVersion();
    }
    return image_;
}

void Button::refreshLook() {
    Image* image = this->image();
    if (!image) return;
    bool pressed = isPressed() && interactable;
    // Swaps on a change of state alone: a repeated call while pressed would otherwise save the
    // pressed sprite as the normal one.
    if (pressedSprite && pressed != showingPressed_) {
        if (pressed) {
            normalSprite_ = image->sprite;
            image->sprite = pressedSprite;
        } else {
            image->sprite = normalSprite_;
        }
        showingPressed_ = pressed;
    }
    if (!interactable)
        image->stateTint = kDisabledTint;
    else if (pressed && !pressedSprite)
        image->stateTint = kPressedTint;
    else
        image->stateTint = Color::white();
}

}  // namespace engine

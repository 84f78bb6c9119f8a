/*
 * Turns pointer events into a button state that goes from TouchDown to Touch to TouchUp. The
 * pointer handlers track one finger and call ButtonDown or ButtonUp, and lateUpdate ages the state
 * once a frame.
 */
#include "controls/DigitButton.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace game {

const char* ToString(DigitButtonEvent event) {
    switch (event) {
        case DigitButtonEvent::TouchDown: return "TouchDown";
        case DigitButtonEvent::Touch: return "Touch";
        case DigitButtonEvent::TouchUp: return "TouchUp";
    }
    return "?";
}

void DigitButton::start() { _event = DigitButtonEvent::TouchUp; }

void DigitButton::ButtonDown() {
    ShowSprite(spriteSelect);
    _event = DigitButtonEvent::TouchDown;
    _pressedThisFrame = true;
}

void DigitButton::ButtonUp() {
    ShowSprite(spriteNormal);
    _event = DigitButtonEvent::TouchUp;
}

void DigitButton::Move() { engine::Log::info("vao move"); }

void DigitButton::lateUpdate() {
    // TouchDown lasts only until this point, then a held button reads Touch. A press and release
    // within one frame leaves TouchUp, but _pressedThisFrame still records the tap until here.
    if (_event == DigitButtonEvent::TouchDown) _event = DigitButtonEvent::Touch;
    _pressedThisFrame = false;
}

void DigitButton::onPointerDown(const engine::PointerEvent& eventData) {
    // The first finger owns the button; others are ignored until it lifts.
    if (_fingerId != kNoFinger && _fingerId != eventData.pointerId) return;
    _fingerId = eventData.pointerId;
    ButtonDown();
}

void DigitButton::onPointerUp(const engine::PointerEvent& eventData) {
    if (_fingerId != eventData.pointerId) return;
    _fingerId = kNoFinger;
    ButtonUp();
}

void DigitButton::ShowSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    // A button with only one of its sprites keeps whatever its image shows.
    if (!spriteNormal || !spriteSelect || !image) return;
    image->sprite = sprite;
}

}  // namespace game

#pragma once
// An on-screen button (such as "Jump"). It keeps a three-valued press state that the registry
// (DigitButtonController) reads by the button's name, and swaps its image between a normal and a
// pressed sprite. Pointer down and up on the button's own image press and release it.
#include <memory>
#include <string>

#include "controls/DigitButtonEvent.h"
#include "core/BaseBehaviour.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class DigitButton : public BaseBehaviour, public engine::PointerHandler {
public:
    ENGINE_COMPONENT(DigitButton)

    /// The name the registry finds the button by.
    std::string digitName;
    std::shared_ptr<engine::Sprite> spriteNormal;
    std::shared_ptr<engine::Sprite> spriteSelect;
    /// The image whose sprite is swapped.
    engine::Image* image = nullptr;

    DigitButtonEvent Event() const { return _event; }
    /// Pressed during this frame, released since or not: a tap that lifts before the frame ends
    /// still counts as one press on that frame.
    bool PressedThisFrame() const { return _pressedThisFrame; }

    /// Pressed: shows spriteSelect (only when both sprites are set); the state becomes TouchDown,
    /// also when the button was already held (a new press this frame).
    void ButtonDown();
    /// Released: shows spriteNormal (only when both sprites are set); the state becomes TouchUp.
    void ButtonUp();
    /// A diagnostic for pointer movement over the button.
    void Move();

    void start() override;
    /// After all regular per-frame work: a press of this frame becomes a hold.
    void lateUpdate() override;

    // The finger that pressed the button holds it: another finger's press or lift is not its.
    void onPointerDown(const engine::PointerEvent& eventData) override;
    void onPointerUp(const engine::PointerEvent& eventData) override;

private:
    static constexpr int kNoFinger = -1;
    void ShowSprite(const std::shared_ptr<engine::Sprite>& sprite);

    DigitButtonEvent _event = DigitButtonEvent::TouchUp;
    bool _pressedThisFrame = false;
    int _fingerId = kNoFinger;
};

}  // namespace game

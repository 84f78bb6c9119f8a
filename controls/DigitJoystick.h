#pragma once
// The on-screen stick of the play screen, placed on a touch area. It snaps the stick to one of
// four or eight directions and writes the result into two virtual axes ("Horizontal" and
// "Vertical" by default), registered in DigitalInput while it is enabled. The base can jump to
// where the finger lands and follow a finger dragged past the stick's range. It answers to one
// finger at a time: the one that went down on it, until that finger lifts.
//
// Positions are anchored positions of the stick's and base's rectangles (canvas units); the two
// should share their anchors so that their positions compare.
#include <memory>
#include <string>

#include "controls/DigitControlHelper.h"
#include "controls/VirtualAxis.h"
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Canvas;
class Image;
class Node;
class RectTransform;
}  // namespace engine

namespace game {

class DigitJoystick : public engine::Component, public engine::PointerHandler {
public:
    ENGINE_COMPONENT(DigitJoystick)

    DigitType digitType = DigitType::DIGIT_8WAYS;
    /// How far the stick is drawn from its centre for a direction, and the drag distance beyond
    /// which the base follows the finger.
    float MovementRange = 65;
    /// Dead zone: a finger within this distance of the centre chooses no direction.
    float CenterRange = 25;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";
    /// Hide base and stick while no finger is down.
    bool HideOnRelease = false;
    /// The base may follow a finger dragged beyond MovementRange.
    bool MoveBase = true;
    /// Base and stick jump to the finger when it goes down.
    bool SnapsToFinger = true;
    engine::Node* JoystickBase = nullptr;
    engine::Image* Stick = nullptr;

    /// The canvas the last pointer event came through: with a screen-space canvas it plays the part
    /// of the event camera when projecting touches onto the rectangles.
    engine::Canvas* CurrentEventCamera() const { return _currentEventCamera; }

    void Hide(bool isHidden);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const engine::PointerEvent& eventData) override;
    void onDrag(const engine::PointerEvent& eventData) override;
    void onPointerUp(const engine::PointerEvent& eventData) override;

    /// The axes this joystick writes (null before it was first enabled).
    const std::shared_ptr<VirtualAxis>& HorizintalAxis() const { return _horizontalAxis; }
    const std::shared_ptr<VirtualAxis>& VerticalAxis() const { return _verticalAxis; }
    /// The current centre of the stick's travel.
    engine::Vec2 IntermediateStickPosition() const { return _intermediateStickPosition; }

    /// The pointer id of the finger holding the stick, or -1 while none does.
    int FingerId() const { return _pointerId; }

private:
    static constexpr int kNoFinger = -1;
    bool Ready() const { return _stickTransform && _baseTransform; }
    bool IsOwnFinger(const engine::PointerEvent& eventData) const;
    /// Both axes at once (each clamped to -1..1).
    void WriteAxes(engine::Vec2 value);
    /// Moves the rectangle's object to where the pointer is, on the rectangle's plane.
    void MoveToPointer(engine::RectTransform& rect, const engine::PointerEvent& eventData);

    engine::Vec2 _initialStickPosition{};
    engine::Vec2 _intermediateStickPosition{};
    engine::Vec2 _initialBasePosition{};
    engine::RectTransform* _baseTransform = nullptr;
    engine::RectTransform* _stickTransform = nullptr;
    float _oneOverMovementRange = 1;
    engine::Canvas* _currentEventCamera = nullptr;
    int _pointerId = kNoFinger;  // the finger that went down on the area first, until it lifts
    std::shared_ptr<VirtualAxis> _horizontalAxis;
    std::shared_ptr<VirtualAxis> _verticalAxis;
};

}  // namespace game

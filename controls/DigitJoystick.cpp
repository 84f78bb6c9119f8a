#include "controls/DigitJoystick.h"

#include <algorithm>
#include <stdexcept>

#include "controls/DigitalInput.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::Vec2;

void DigitJoystick::awake() {
    _stickTransform = Stick ? Stick->node().getComponent<engine::RectTransform>() : nullptr;
    _baseTransform = JoystickBase ? JoystickBase->getComponent<engine::RectTransform>() : nullptr;
    _oneOverMovementRange = 1.0f / MovementRange;
    if (!Ready())
        throw std::runtime_error(
            "DigitJoystick needs a Stick image and a JoystickBase object, both with a RectTransform");
    _initialStickPosition = _stickTransform->anchoredPosition();
    _intermediateStickPosition = _initialStickPosition;
    _initialBasePosition = _baseTransform->anchoredPosition();
    if (HideOnRelease) Hide(true);
}

void DigitJoystick::onEnable() {
    // Each axis is made on the first enable and kept, so a pointer taken from the accessors stays
    // the same across later disables and enables; a name changed after that has no effect.
    if (!_horizontalAxis) _horizontalAxis = std::make_shared<VirtualAxis>(HorizontalAxisName);
    if (!_verticalAxis) _verticalAxis = std::make_shared<VirtualAxis>(VerticalAxisName);
    DigitalInput::RegisterVirtualAxis(_horizontalAxis);
    DigitalInput::RegisterVirtualAxis(_verticalAxis);
}

void DigitJoystick::onDisable() {
    // A finger still down leaves its values in these axes, but unregistered they no longer count.
    if (_horizontalAxis) DigitalInput::UnregisterVirtualAxis(_horizontalAxis);
    if (_verticalAxis) DigitalInput::UnregisterVirtualAxis(_verticalAxis);
}

void DigitJoystick::Hide(bool isHidden) {
    if (JoystickBase) JoystickBase->setActive(!isHidden);
    if (Stick) Stick->node().setActive(!isHidden);
}

void DigitJoystick::MoveToPointer(engine::RectTransform& rect, const engine::PointerEvent& eventData) {
    if (eventData.canvas) _currentEventCamera = eventData.canvas;
    engine::Vec3 world;
    if (engine::screenPointToWorldPointInRectangle(rect, eventData.position, world)) rect.node().setPosition(world);
}

bool DigitJoystick::IsOwnFinger(const engine::PointerEvent& eventData) const {
    return _pointerId == eventData.pointerId;
}

void DigitJoystick::onPointerDown(const engine::PointerEvent& eventData) {
    if (!Ready()) return;
    // The thumb that holds the stick keeps it: another finger landing on the area is not its.
    if (_pointerId != kNoFinger && !IsOwnFinger(eventData)) return;
    _pointerId = eventData.pointerId;
    if (HideOnRelease) Hide(false);
    if (!SnapsToFinger) {
        onDrag(eventData);
        return;
    }
    // The axes keep their values until the first drag.
    MoveToPointer(*_baseTransform, eventData);
    MoveToPointer(*_stickTransform, eventData);
    _intermediateStickPosition = _stickTransform->anchoredPosition();
}

void DigitJoystick::onDrag(const engine::PointerEvent& eventData) {
    if (!Ready() || !IsOwnFinger(eventData)) return;
    MoveToPointer(*_stickTransform, eventData);
    const Vec2 finger = _stickTransform->anchoredPosition();
    const Vec2 offset = finger - _intermediateStickPosition;
    const float dist = offset.length();

    DigitDir dir = DigitDir::None;
    if (dist > CenterRange)
        dir = digitType == DigitType::DIGIT_8WAYS
                  ? DigitControlHelper::GetDigit8Dir(_intermediateStickPosition, finger)
                  : DigitControlHelper::GetDigit4Dir(_intermediateStickPosition, finger);

    // A finger dragged past the range pulls the base (and the centre) after it.
    if (dist > MovementRange && MoveBase && SnapsToFinger) {
        const Vec2 shift = offset / dist * (dist - MovementRange);
        _baseTransform->setAnchoredPosition(_baseTransform->anchoredPosition() + shift);
        _intermediateStickPosition += shift;
    }

    // The stick is drawn, and the axes read, from the direction chosen above and the centre as it
    // is now: measured against the moved centre instead, a quick flick would read backwards and
    // stay so while the finger rests.
    const Vec2 offsetOfDir = DigitControlHelper::NormalizeDir(dir);
    _stickTransform->setAnchoredPosition(_intermediateStickPosition + offsetOfDir * MovementRange);
    if (dir != DigitDir::None) {
        engine::Node& stick = _stickTransform->node();
        engine::Vec3 euler = stick.localEulerAngles();
        stick.setLocalEulerAngles({euler.x, euler.y, DigitControlHelper::StickRotation(dir)});
    }
    WriteAxes(offsetOfDir);
}

void DigitJoystick::WriteAxes(Vec2 value) {
    if (_horizontalAxis) _horizontalAxis->Value = std::clamp(value.x, -1.0f, 1.0f);
    if (_verticalAxis) _verticalAxis->Value = std::clamp(value.y, -1.0f, 1.0f);
}

void DigitJoystick::onPointerUp(const engine::PointerEvent& eventData) {
    if (!Ready() || !IsOwnFinger(eventData)) return;
    _pointerId = kNoFinger;
    _baseTransform->setAnchoredPosition(_initialBasePosition);
    _stickTransform->setAnchoredPosition(_initialStickPosition);
    _intermediateStickPosition = _initialStickPosition;
    WriteAxes({0, 0});
    if (HideOnRelease) Hide(true);
}

}  // namespace game

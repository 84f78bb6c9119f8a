#pragma once
// The direction arithmetic of the on-screen joystick: which of four or eight directions a finger
// points to from the stick's centre, and the stick offset of each direction.
#include "engine/math/Vec.h"

namespace game {

/// Counter-clockwise from right in steps of 45 degrees; None is the absence of a direction.
enum class DigitDir : int {
    None = -1,
    RIGHT = 0,
    UPRIGHT = 1,
    UP = 2,
    UPLEFT = 3,
    LEFT = 4,
    DOWNLEFT = 5,
    DOWN = 6,
    DOWNRIGHT = 7,
    TOTAL = 8,
};

enum class DigitType : int { DIGIT_4WAYS = 0, DIGIT_8WAYS = 1 };

const char* ToString(DigitDir dir);

class DigitControlHelper {
public:
    /// Each direction owns the 45-degree sector centred on it; a boundary belongs to the sector
    /// counter-clockwise of it (22.5 degrees is UPRIGHT, 337.5 up to 360 is RIGHT).
    static DigitDir GetDigit8Dir(engine::Vec2 centerPosition, engine::Vec2 currentTouchingPosition);
    /// RIGHT below 45 degrees from right, LEFT from 135, else UP or DOWN by the side of the centre
    /// the finger is on (exactly 45 above or below is UP or DOWN, exactly 135 is LEFT).
    static DigitDir GetDigit4Dir(engine::Vec2 centerPosition, engine::Vec2 currentTouchingPosition);
    /// The stick offset of a direction: 1 on a pure axis, 0.75 on both axes of a diagonal, (0, 0)
    /// for anything else.
    static engine::Vec2 NormalizeDir(DigitDir digitDir);
    /// The stick's rotation for a direction: 0, 90, 180 or -90 degrees, by direction / 2.
    static float StickRotation(DigitDir digitDir);
};

}  // namespace game

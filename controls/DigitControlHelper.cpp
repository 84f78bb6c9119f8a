#include "controls/DigitControlHelper.h"

#include <cmath>

namespace game {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// A finger placed on a sector boundary arrives as float coordinates whose angle lands a hair to
// either side of it; angles are taken to 1/1000 of a degree so that it counts as on the boundary.
double snapAngle(double degrees) { return std::round(degrees * 1e3) / 1e3; }

}  // namespace

const char* ToString(DigitDir dir) {
    static const char* const names[] = {"RIGHT", "UPRIGHT", "UP", "UPLEFT", "LEFT", "DOWNLEFT", "DOWN", "DOWNRIGHT"};
    int i = static_cast<int>(dir);
    if (i >= 0 && i < 8) return names[i];
    return dir == DigitDir::TOTAL ? "TOTAL" : "None";
}

DigitDir DigitControlHelper::GetDigit8Dir(engine::Vec2 centerPosition, engine::Vec2 currentTouchingPosition) {
    engine::Vec2 d = currentTouchingPosition - centerPosition;
    double a = std::atan2(static_cast<double>(d.y), static_cast<double>(d.x)) * kDegreesPerRadian;
    if (a < 0) a += 360;
    int n = static_cast<int>((snapAngle(a) + 22.5) / 45);
    return n < 8 ? static_cast<DigitDir>(n) : DigitDir::RIGHT;
}

DigitDir DigitControlHelper::GetDigit4Dir(engine::Vec2 centerPosition, engine::Vec2 currentTouchingPosition) {
    engine::Vec2 d = currentTouchingPosition - centerPosition;
    // The unsigned angle between the right direction and d; a zero vector counts as 0 degrees.
    double length = std::hypot(static_cast<double>(d.x), static_cast<double>(d.y));
    double a = 0;
    if (length > 1e-15) {
        double c = static_cast<double>(d.x) / length;
        a = std::acos(c < -1 ? -1 : (c > 1 ? 1 : c)) * kDegreesPerRadian;
    }
    int n = static_cast<int>((snapAngle(a) + 45) / 90);
    if (n == 1 && currentTouchingPosition.y < centerPosition.y) return DigitDir::DOWN;
    return n < 4 ? static_cast<DigitDir>(n * 2) : DigitDir::RIGHT;
}

engine::Vec2 DigitControlHelper::NormalizeDir(DigitDir digitDir) {
    // Diagonals use 0.75 on both axes, a little more than 1/sqrt(2): the stick reads as pushed.
    switch (digitDir) {
        case DigitDir::RIGHT: return {1, 0};
        case DigitDir::UPRIGHT: return {0.75f, 0.75f};
        case DigitDir::UP: return {0, 1};
        case DigitDir::UPLEFT: return {-0.75f, 0.75f};
        case DigitDir::LEFT: return {-1, 0};
        case DigitDir::DOWNLEFT: return {-0.75f, -0.75f};
        case DigitDir::DOWN: return {0, -1};
        case DigitDir::DOWNRIGHT: return {0.75f, -0.75f};
        default: return {0, 0};
    }
}

float DigitControlHelper::StickRotation(DigitDir digitDir) {
    static const float rotations[] = {0, 90, 180, -90};
    int i = static_cast<int>(digitDir) / 2;
    return i >= 0 && i < 4 && digitDir != DigitDir::None ? rotations[i] : 0;
}

}  // namespace game

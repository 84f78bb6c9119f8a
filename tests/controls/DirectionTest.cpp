// Direction sectors of the joystick: eight-way and four-way boundaries, offsets and stick turns.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/DigitControlHelper.h"

using engine::Vec2;
using game::DigitControlHelper;
using game::DigitDir;

namespace {

// The centre sits off the origin with unequal coordinates, so a lookup that forgot to subtract it,
// or swapped x and y, would land in wrong sectors.
const Vec2 kCenter{10, -20};

/// A finger 40 units from the centre at an angle (degrees counter-clockwise from right).
Vec2 fingerAt(double degrees) {
    double r = degrees * 3.14159265358979323846 / 180;
    // Positive angles go up because y grows upwards: 90 degrees gives about (10, 20). The point is
    // rounded to float, so a case lying exactly on a boundary also depends on that rounding.
    return {static_cast<float>(kCenter.x + 40 * std::cos(r)), static_cast<float>(kCenter.y + 40 * std::sin(r))};
}

struct AngleCase {
    double degrees;
    DigitDir expected;
};

TEST(DigitControlHelperTest, EightWaySectorsAndTheirBoundaries) {
    // Each sector is 45 degrees wide, centred on its direction, and owns its clockwise edge: 22.5
    // is already UPRIGHT and 337.5 already RIGHT. Negative angles must wrap, so -112.6 equals
    // 247.4 and stays DOWNLEFT, just short of DOWN at 247.5.
    const AngleCase cases[] = {
        {0, DigitDir::RIGHT},         {22.4, DigitDir::RIGHT},   {22.5, DigitDir::UPRIGHT},
        {45, DigitDir::UPRIGHT},      {67.4, DigitDir::UPRIGHT}, {67.5, DigitDir::UP},
        {90, DigitDir::UP},           {112.5, DigitDir::UPLEFT}, {157.4, DigitDir::UPLEFT},
        {157.5, DigitDir::LEFT},      {180, DigitDir::LEFT},     {202.5, DigitDir::DOWNLEFT},
        {247.5, DigitDir::DOWN},      {270, DigitDir::DOWN},     {292.5, DigitDir::DOWNRIGHT},
        {337.4, DigitDir::DOWNRIGHT}, {337.5, DigitDir::RIGHT},  {-22.5, DigitDir::RIGHT},
        {359.99, DigitDir::RIGHT},    {-90, DigitDir::DOWN},     {-112.6, DigitDir::DOWNLEFT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DigitControlHelper::GetDigit8Dir(kCenter, fingerAt(c.degrees)), c.expected)
            << c.degrees << " degrees gave "
            << game::ToString(DigitControlHelper::GetDigit8Dir(kCenter, fingerAt(c.degrees)));
    // A finger on the centre points right (atan2 of nothing is 0).
    EXPECT_EQ(DigitControlHelper::GetDigit8Dir(kCenter, kCenter), DigitDir::RIGHT);
}

TEST(DigitControlHelperTest, FourWayPicksRightUpLeftOrDownByTheSideOfTheCentre) {
    // The edges are not shared out by turning as in the eight-way table: UP and DOWN take 45 and
    // -45, while LEFT takes both 135 and -135.
    const AngleCase cases[] = {
        {0, DigitDir::RIGHT},     {30, DigitDir::RIGHT}, {-30, DigitDir::RIGHT},   {44.9, DigitDir::RIGHT},
        {-44.9, DigitDir::RIGHT}, {45, DigitDir::UP},    {-45, DigitDir::DOWN},    {90, DigitDir::UP},
        {-90, DigitDir::DOWN},    {134.9, DigitDir::UP}, {-134.9, DigitDir::DOWN}, {135, DigitDir::LEFT},
        {-135, DigitDir::LEFT},   {150, DigitDir::LEFT}, {180, DigitDir::LEFT},    {-150, DigitDir::LEFT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DigitControlHelper::GetDigit4Dir(kCenter, fingerAt(c.degrees)), c.expected)
            << c.degrees << " degrees gave "
            << game::ToString(DigitControlHelper::GetDigit4Dir(kCenter, fingerAt(c.degrees)));
    // Exact diagonals in whole units.
    EXPECT_EQ(DigitControlHelper::GetDigit4Dir({0, 0}, {30, 30}), DigitDir::UP);
    // Here the x and y distances are exactly equal, with no sine or cosine rounding. A tie goes to
    // the vertical direction right of the centre and to LEFT on the other side.
    EXPECT_EQ(DigitControlHelper::GetDigit4Dir({0, 0}, {30, -30}), DigitDir::DOWN);
    EXPECT_EQ(DigitControlHelper::GetDigit4Dir({0, 0}, {-30, 30}), DigitDir::LEFT);
    EXPECT_EQ(DigitControlHelper::GetDigit4Dir({0, 0}, {-30, -30}), DigitDir::LEFT);
    // A zero offset is a tie as well, yet it must give RIGHT, not the UP of (30, 30).
    EXPECT_EQ(DigitControlHelper::GetDigit4Dir(kCenter, kCenter), DigitDir::RIGHT);
}

TEST(DigitControlHelperTest, OffsetsUseThreeQuartersOnDiagonalsAndRotationsComeInQuarterTurns) {
    struct Row {
        DigitDir dir;
        Vec2 offset;
        float rotation;
    };
    // A diagonal shares the turn of the direction 45 degrees clockwise of it, so UPRIGHT keeps
    // RIGHT's 0 and DOWNRIGHT keeps DOWN's -90.
    const Row rows[] = {
        {DigitDir::RIGHT, {1, 0}, 0},   {DigitDir::UPRIGHT, {0.75f, 0.75f}, 0},
        {DigitDir::UP, {0, 1}, 90},     {DigitDir::UPLEFT, {-0.75f, 0.75f}, 90},
        {DigitDir::LEFT, {-1, 0}, 180}, {DigitDir::DOWNLEFT, {-0.75f, -0.75f}, 180},
        {DigitDir::DOWN, {0, -1}, -90}, {DigitDir::DOWNRIGHT, {0.75f, -0.75f}, -90},
    };
    for (const auto& r : rows) {
        // Exact comparison works because 0, 0.75 and 1 have exact float values.
        EXPECT_EQ(DigitControlHelper::NormalizeDir(r.dir), r.offset) << game::ToString(r.dir);
        EXPECT_EQ(DigitControlHelper::StickRotation(r.dir), r.rotation) << game::ToString(r.dir);
    }
    // Values that name no direction, even a number cast into the enum, must give no movement.
    EXPECT_EQ(DigitControlHelper::NormalizeDir(DigitDir::None), Vec2(0, 0));
    EXPECT_EQ(DigitControlHelper::NormalizeDir(DigitDir::TOTAL), Vec2(0, 0));
    EXPECT_EQ(DigitControlHelper::NormalizeDir(static_cast<DigitDir>(42)), Vec2(0, 0));
}

}  // namespace

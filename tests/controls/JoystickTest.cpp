// The on-screen joystick: snapping to the finger, the dead zone, four and eight directions, the
// base following a long drag, release, and the registration of its axes.
#include <cmath>

#include "ControlsFixture.h"

using engine::Vec2;
using game::DigitalInput;
using game::DigitJoystick;
using game::DigitType;

namespace {

using DigitJoystickTest = ControlsFixture;

// Drives joysticks with pointer calls and compares their axes, base and stick with worked-out
// values. makeJoystick can take a function that sets fields before the joystick wakes, and at()
// turns a canvas point into the event for a press, drag or release. polar gives a drag by length
// and by angle, counter-clockwise from straight right. Two distances recur: a drag of up to 25
// units from the base reads zero, and one past 65 pulls the base along. Later tests read the axes
// through DigitalInput, where the joystick registers them by name.
Vec2 polar(float length, double degrees) {
    double r = degrees * 3.14159265358979323846 / 180;
    return {static_cast<float>(length * std::cos(r)), static_cast<float>(length * std::sin(r))};
}

// One row of the table: a press, a single drag event and the reading expected after it. The
// longest drag used is 60 units, under the 65 at which the base starts to follow, so no reading
// here is shortened by a moving base.
struct DragCase {
    const char* what;
    DigitType type;
    Vec2 drag;  // from where the finger landed
    Vec2 axes;
};

TEST_F(DigitJoystickTest, ADragGivesTheDirectionOffsetOrNothingInsideTheDeadZone) {
    // Several rows sit on a border. Exactly 25 units still rests. With eight ways a sector is 45
    // degrees wide and takes its lower edge but not its upper: 22.5 degrees is already the
    // diagonal, while -22.5 is still straight right. Four ways follow the same rule, so 45 degrees
    // counts as up. A diagonal reads 0.75 on both axes, not the 0.7071 of a unit vector.
    const DragCase cases[] = {
        {"20 right", DigitType::DIGIT_8WAYS, {20, 0}, {0, 0}},
        {"exactly 25 right", DigitType::DIGIT_8WAYS, {25, 0}, {0, 0}},
        {"30 right", DigitType::DIGIT_8WAYS, {30, 0}, {1, 0}},
        {"30 up-right", DigitType::DIGIT_8WAYS, polar(30, 45), {0.75f, 0.75f}},
        {"30 at 22.5", DigitType::DIGIT_8WAYS, polar(30, 22.5), {0.75f, 0.75f}},
        {"30 at -22.5", DigitType::DIGIT_8WAYS, polar(30, -22.5), {1, 0}},
        {"60 down-left", DigitType::DIGIT_8WAYS, polar(60, 225), {-0.75f, -0.75f}},
        {"4-way straight down", DigitType::DIGIT_4WAYS, {0, -40}, {0, -1}},
        {"4-way 30 below right", DigitType::DIGIT_4WAYS, polar(40, -30), {1, 0}},
        {"4-way up-left at 150", DigitType::DIGIT_4WAYS, polar(40, 150), {-1, 0}},
        {"4-way up-right at 45", DigitType::DIGIT_4WAYS, {30, 30}, {0, 1}},
        {"4-way inside the dead zone", DigitType::DIGIT_4WAYS, {0, -25}, {0, 0}},
    };
    // Away from the canvas centre, so a direction measured from the joystick's resting place
    // instead of the landing point would fail the rows.
    const Vec2 landing{-500, -200};
    for (const auto& c : cases) {
        DigitJoystick* j = makeJoystick([&](DigitJoystick& d) { d.digitType = c.type; });
        j->onPointerDown(at(landing));
        // Base and stick jump to the finger; the axes wait for the first drag.
        EXPECT_NEAR(rectOf(j->Stick)->anchoredPosition().x, landing.x, 1e-3f) << c.what;
        EXPECT_NEAR(rectOf(j->JoystickBase)->anchoredPosition().y, landing.y, 1e-3f) << c.what;
        EXPECT_EQ(axes(*j), Vec2(0, 0)) << c.what;
        j->onDrag(at(landing + c.drag));
        Vec2 v = axes(*j);
        EXPECT_NEAR(v.x, c.axes.x, 1e-5f) << c.what;
        EXPECT_NEAR(v.y, c.axes.y, 1e-5f) << c.what;
        // A pure direction is exactly 0 on its other axis; the dead zone is exactly (0, 0).
        if (c.axes.x == 0) {
            EXPECT_EQ(v.x, 0) << c.what;
        }
        if (c.axes.y == 0) {
            EXPECT_EQ(v.y, 0) << c.what;
        }
        // destroy only marks the node; removeDestroyed takes it out, so the next row starts
        // without this joystick's axes.
        scene.destroy(&j->node());
        scene.removeDestroyed();
    }
}

TEST_F(DigitJoystickTest, ALongDragPullsTheBaseAndStillReadsTheChosenDirection) {
    // Measured against the centre the base was pulled to, these read backwards or off-axis: a
    // flick right as -0.46, up and a little left as a push to the right, a wobble at the range's
    // edge as an aim down-right.
    struct Case {
        const char* what;
        Vec2 drag;     // from where the finger landed
        Vec2 axes;     // exactly
        Vec2 pulled;   // how far base and centre follow
        float turned;  // the stick's rotation
    };
    const Case cases[] = {
        {"100 straight up", {0, 100}, {0, 1}, {0, 35}, 90},
        {"a 160 flick right", {160, 0}, {1, 0}, {95, 0}, 0},
        {"up and a little left",
         {-10, 100},
         {0, 1},
         Vec2{-10, 100} / Vec2{-10, 100}.length() * (Vec2{-10, 100}.length() - 65),
         90},
        {"right, 1 past the range",
         {66, 8},
         {1, 0},
         Vec2{66, 8} / Vec2{66, 8}.length() * (Vec2{66, 8}.length() - 65),
         0},
        {"far down-left",
         {-150, -150},
         {-0.75f, -0.75f},
         Vec2{-1, -1} / std::sqrt(2.0f) * (150 * std::sqrt(2.0f) - 65),
         180},
    };
    const Vec2 landing{-400, -100};
    for (const auto& c : cases) {
        DigitJoystick* j = makeJoystick();
        j->onPointerDown(at(landing));
        j->onDrag(at(landing + c.drag));
        EXPECT_EQ(axes(*j), c.axes) << c.what;
        const Vec2 base = rectOf(j->JoystickBase)->anchoredPosition();
        EXPECT_NEAR(base.x, landing.x + c.pulled.x, 1e-3f) << c.what;
        EXPECT_NEAR(base.y, landing.y + c.pulled.y, 1e-3f) << c.what;
        EXPECT_EQ(j->IntermediateStickPosition(), base) << c.what;
        // The stick is drawn where the axes say, from the moved centre.
        const Vec2 stick = rectOf(j->Stick)->anchoredPosition();
        EXPECT_NEAR(stick.x, base.x + c.axes.x * 65, 1e-3f) << c.what;
        EXPECT_NEAR(stick.y, base.y + c.axes.y * 65, 1e-3f) << c.what;
        EXPECT_EQ(j->Stick->node().localEulerAngles().z, c.turned) << c.what;
        // The finger rests there: nothing changes.
        j->onDrag(at(landing + c.drag));
        EXPECT_EQ(axes(*j), c.axes) << c.what;
        EXPECT_NEAR(rectOf(j->JoystickBase)->anchoredPosition().x, base.x, 1e-3f) << c.what;
        scene.destroy(&j->node());
        scene.removeDestroyed();
    }
}

TEST_F(DigitJoystickTest, OnlyTheFingerThatLandedFirstMovesOrReleasesTheStick) {
    DigitJoystick* j = makeJoystick();
    auto finger = [&](int id, Vec2 p) {
        engine::PointerEvent e = at(p);
        e.pointerId = id;
        return e;
    };
    j->onPointerDown(finger(1, {-400, -100}));
    j->onDrag(finger(1, {-340, -100}));
    ASSERT_EQ(axes(*j), Vec2(1, 0));
    const Vec2 base = rectOf(j->JoystickBase)->anchoredPosition();
    // A second finger lands on the area, drags and lifts: the thumb still holds right.
    j->onPointerDown(finger(2, {-600, 100}));
    EXPECT_EQ(rectOf(j->JoystickBase)->anchoredPosition(), base);
    j->onDrag(finger(2, {-600, 300}));
    EXPECT_EQ(axes(*j), Vec2(1, 0));
    j->onPointerUp(finger(2, {-600, 300}));
    EXPECT_EQ(axes(*j), Vec2(1, 0));
    EXPECT_EQ(j->FingerId(), 1);
    // The thumb lifts: at rest, and the next finger to land takes the stick.
    j->onPointerUp(finger(1, {-340, -100}));
    EXPECT_EQ(axes(*j), Vec2(0, 0));
    EXPECT_EQ(j->FingerId(), -1);
    j->onPointerDown(finger(2, {-600, 100}));
    j->onDrag(finger(2, {-600, 40}));
    EXPECT_EQ(axes(*j), Vec2(0, -1));
}

TEST_F(DigitJoystickTest, ReleaseReturnsEverythingToRestButKeepsTheStickTurned) {
    // The drags cover a pull past the reach, a diagonal within it, a long pull almost level and a
    // touch inside the dead zone, since release must undo each of these states.
    const Vec2 drags[] = {{0, 100}, {-40, -40}, {200, 10}, {10, 0}};
    for (Vec2 d : drags) {
        // Resting in the lower left, as in the play screen; the resting places are taken on wake.
        DigitJoystick* j = makeJoystick([](DigitJoystick& s) {
            rectOf(s.JoystickBase)->setAnchoredPosition({-700, -280});
            rectOf(s.Stick)->setAnchoredPosition({-700, -280});
        });
        const Vec2 rest{-700, -280};
        j->onPointerDown(at({-300, 0}));
        j->onDrag(at(Vec2{-300, 0} + d));
        // Read before the release, because the angle is the one thing the release must leave
        // alone.
        const float turned = j->Stick->node().localEulerAngles().z;
        j->onPointerUp(at(Vec2{-300, 0} + d));
        EXPECT_EQ(axes(*j), Vec2(0, 0));
        EXPECT_EQ(rectOf(j->Stick)->anchoredPosition(), rest);
        EXPECT_EQ(rectOf(j->JoystickBase)->anchoredPosition(), rest);
        EXPECT_EQ(j->IntermediateStickPosition(), rest);
        EXPECT_EQ(j->Stick->node().localEulerAngles().z, turned);
        scene.destroy(&j->node());
        scene.removeDestroyed();
    }
}

TEST_F(DigitJoystickTest, WithoutSnappingThePressIsADragAndTheBaseNeverFollows) {
    DigitJoystick* j = makeJoystick([](DigitJoystick& d) { d.SnapsToFinger = false; });
    // The base stays at the origin, so the press itself is 30 units to its right. That is past the
    // dead zone and gives (1, 0) without a drag.
    j->onPointerDown(at({30, 0}));
    EXPECT_EQ(axes(*j), Vec2(1, 0));
    j->onDrag(at({0, 300}));
    EXPECT_EQ(axes(*j), Vec2(0, 1));
    // The finger went 300 units out with MoveBase left at its default, yet the base has not moved:
    // following belongs to the snapping mode.
    EXPECT_EQ(rectOf(j->JoystickBase)->anchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(j->IntermediateStickPosition(), Vec2(0, 0));
}

TEST_F(DigitJoystickTest, AFixedBaseGivesTheFullOffsetAtOnce) {
    DigitJoystick* j = makeJoystick([](DigitJoystick& d) { d.MoveBase = false; });
    j->onPointerDown(at({0, 0}));
    j->onDrag(at({0, 100}));
    // The same 100 unit drag reads about 0.46 at first when the base follows. Here nothing is
    // taken off, so the first event gives exactly 1.
    EXPECT_EQ(axes(*j), Vec2(0, 1));
    EXPECT_EQ(rectOf(j->JoystickBase)->anchoredPosition(), Vec2(0, 0));
}

TEST_F(DigitJoystickTest, HiddenWhileNoFingerIsDown) {
    DigitJoystick* j = makeJoystick([](DigitJoystick& d) { d.HideOnRelease = true; });
    // Hidden from waking on, before any finger has touched it.
    EXPECT_FALSE(j->JoystickBase->activeSelf());
    EXPECT_FALSE(j->Stick->node().activeSelf());
    j->onPointerDown(at({100, 100}));
    EXPECT_TRUE(j->JoystickBase->activeSelf());
    EXPECT_TRUE(j->Stick->node().activeSelf());
    j->onPointerUp(at({100, 100}));
    EXPECT_FALSE(j->JoystickBase->activeSelf());
}

TEST_F(DigitJoystickTest, AxesCountWhileEnabledOnly) {
    DigitJoystick* j = makeJoystick([](DigitJoystick& d) { d.HorizontalAxisName = "StickX"; });
    ASSERT_TRUE(j->HorizintalAxis());
    EXPECT_EQ(j->HorizintalAxis()->Name, "StickX");
    EXPECT_EQ(j->VerticalAxis()->Name, "Vertical");
    j->onPointerDown(at({0, 0}));
    j->onDrag(at({-50, 0}));
    EXPECT_EQ(DigitalInput::GetAxis("StickX"), -1);

    // Disabled with the finger still down: the value stays in the axis but no longer counts.
    j->setEnabled(false);
    EXPECT_EQ(j->HorizintalAxis()->Value, -1);
    EXPECT_TRUE(DigitalInput::AxisExists("StickX"));
    EXPECT_EQ(DigitalInput::GetAxis("StickX"), 0);
    auto before = j->HorizintalAxis();
    j->setEnabled(true);
    EXPECT_EQ(j->HorizintalAxis(), before);  // the same axes are registered again
    EXPECT_EQ(DigitalInput::GetAxis("StickX"), -1);
    // Unregistering an axis that is not in the registry logs an error, so an empty log shows that
    // switching off and on stayed balanced.
    EXPECT_TRUE(engine::Log::lines().empty());

    // Destroyed with its scene object: unregistered cleanly.
    scene.destroy(&j->node());
    scene.removeDestroyed();
    EXPECT_EQ(DigitalInput::GetAxis("StickX"), 0);
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(DigitJoystickTest, RealPointersReachTheJoystickThroughItsTouchArea) {
    DigitJoystick* j = makeJoystick();
    auto& in = engine::Input::instance();
    // Canvas points have their origin in the centre with y up, pointer positions at the top left
    // with y down: (-600, -200) becomes (360, 740). The move to -250 is then 50 units down, past
    // the dead zone and within the reach.
    auto script = [](Vec2 c) { return Vec2{c.x + 960, 540 - c.y}; };
    in.queuePointer(engine::PointerPhase::Down, script({-600, -200}), 1);
    frame();
    in.queuePointer(engine::PointerPhase::Move, script({-600, -250}), 1);
    frame();
    EXPECT_EQ(DigitalInput::GetAxis("Vertical"), -1);
    EXPECT_EQ(DigitalInput::GetAxis("Horizontal"), 0);
    EXPECT_EQ(j->CurrentEventCamera(), canvas);
    in.queuePointer(engine::PointerPhase::Up, script({-600, -250}), 1);
    frame();
    EXPECT_EQ(DigitalInput::GetAxis("Vertical"), 0);
}

TEST_F(DigitJoystickTest, MissingPartsAreReportedAndPointersIgnored) {
    auto* area = rect("Area", nullptr, {400, 400});
    area->node().addComponent<game::NoImageGraphics>();
    // addComponent wakes the joystick at once, which leaves no chance to set its parts first.
    // makeJoystick avoids this by setting them before waking.
    auto* j = area->node().addComponent<DigitJoystick>();  // woken without base or stick
    ASSERT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_NE(engine::Log::lines()[0].find("DigitJoystick needs a Stick"), std::string::npos);
    j->onPointerDown(at({0, 0}));
    j->onDrag(at({50, 0}));
    j->onPointerUp(at({50, 0}));
    EXPECT_EQ(DigitalInput::GetAxis("Horizontal"), 0);
}

}  // namespace

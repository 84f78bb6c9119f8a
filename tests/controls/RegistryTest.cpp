// The virtual axis registry, the on-screen button registry and the buttons' press states.
#include <algorithm>
#include <stdexcept>

#include "ControlsFixture.h"
#include "controls/DigitButton.h"
#include "engine/render/Sprite.h"

using game::DigitalInput;
using game::DigitButton;
using game::DigitButtonController;
using game::DigitButtonEvent;
using game::VirtualAxis;

namespace {

// Runs the static DigitalInput registry and DigitButtonController's lookups by name against queued
// platform input. Values are queued on engine::Input and reach the code under test when a frame
// begins, so the tests alternate between queuing, running a frame and reading. Axis state is
// static, which is why a test that loops over cases resets it between them. The button tests build
// their buttons below a panel that carries the controller, and the first frame() is what makes
// them known by name. A press is then a hold after that frame's late update.
std::shared_ptr<VirtualAxis> axis(const std::string& name, float value) {
    auto a = std::make_shared<VirtualAxis>(name);
    a->Value = value;
    return a;
}

// True for exactly one identical line, so a message that is missing and a message logged twice
// both fail the check.
bool logged(const std::string& line) {
    const auto& lines = engine::Log::lines();
    return std::count(lines.begin(), lines.end(), line) == 1;
}

using DigitalInputTest = ControlsFixture;

TEST_F(DigitalInputTest, FirstNonZeroVirtualAxisWinsWhileThePlatformRests) {
    struct Case {
        float first, second, expected;
    };
    const Case cases[] = {{0, 0.5f, 0.5f}, {0.3f, 0.5f, 0.3f}, {-1, 0.5f, -1}, {0, 0, 0}};
    for (const auto& c : cases) {
        // The registry is static and keeps axes in the order they came. Without the reset the
        // second case would still find the first case's 0.5 ahead of its own 0.3.
        DigitalInput::ResetForTests();
        DigitalInput::RegisterVirtualAxis(axis("Horizontal", c.first));
        DigitalInput::RegisterVirtualAxis(axis("Horizontal", c.second));
        EXPECT_EQ(DigitalInput::GetAxis("Horizontal"), c.expected) << c.first << ", " << c.second;
        // A virtual axis is returned as it stands even by the raw read: 0.3 stays 0.3, while the
        // raw read of a platform axis at 0.3 gives 1.
        EXPECT_EQ(DigitalInput::GetAxisRaw("Horizontal"), c.expected);
    }
    // Another name is untouched by these.
    EXPECT_EQ(DigitalInput::GetAxis("Vertical"), 0);
}

TEST_F(DigitalInputTest, ALivePlatformAxisTakesPrecedenceOverVirtualAxes) {
    DigitalInput::RegisterVirtualAxis(axis("Horizontal", -1));
    // A stick pushed a little the other way: not zero, so it wins, as it is.
    engine::Input::instance().queueAxis("Horizontal", 0.3f);
    // Queued values are not visible until a frame has begun, so each change of the stick needs its
    // own frame() before the read.
    frame();
    EXPECT_EQ(DigitalInput::GetAxis("Horizontal"), 0.3f);
    EXPECT_EQ(DigitalInput::GetAxisRaw("Horizontal"), 1);
    // The platform has to be back at zero before the registry is consulted again; then the -1 that
    // was registered all along shows through.
    engine::Input::instance().queueAxis("Horizontal", 0);
    frame();
    EXPECT_EQ(DigitalInput::GetAxis("Horizontal"), -1);
}

TEST_F(DigitalInputTest, EmptiedListsStayAndFallThroughToThePlatform) {
    auto h = axis("Horizontal", 0.5f);
    EXPECT_FALSE(DigitalInput::AxisExists("Horizontal"));
    DigitalInput::RegisterVirtualAxis(h);
    DigitalInput::UnregisterVirtualAxis(h);
    // AxisExists asks whether the name has a list, not whether that list holds an axis, so it
    // stays true after the last axis has been removed.
    EXPECT_TRUE(DigitalInput::AxisExists("Horizontal"));
    EXPECT_EQ(DigitalInput::GetAxis("Horizontal"), 0);  // its value no longer counts
    engine::Input::instance().queueKey("Left", true);
    frame();
    // The raw read gives the full -1 on the first frame of the key. The plain read is checked for
    // its sign alone, as it need not have reached -1 yet.
    EXPECT_EQ(DigitalInput::GetAxisRaw("Horizontal"), -1);
    EXPECT_LT(DigitalInput::GetAxis("Horizontal"), 0);
    // A name nobody registered reads the platform directly.
    EXPECT_FALSE(DigitalInput::AxisExists("Sideways"));
    EXPECT_EQ(DigitalInput::GetAxis("Sideways"), 0);
}

TEST_F(DigitalInputTest, UnregisteringWhatIsNotThereLogsOneErrorAndChangesNothing) {
    auto h = axis("Horizontal", 0.5f);
    auto other = axis("Horizontal", 0.25f);
    // The name has no list at all here, which gives the first of two messages. The failed call
    // must not create the list as a side effect, hence the AxisExists check after it.
    DigitalInput::UnregisterVirtualAxis(axis("Vertical", 1));
    EXPECT_TRUE(logged("Trying to unregister an axis Vertical that was never registered"));
    EXPECT_FALSE(DigitalInput::AxisExists("Vertical"));

    DigitalInput::RegisterVirtualAxis(h);
    DigitalInput::RegisterVirtualAxis(other);
    // This removal succeeds and logs nothing, so the count stays at the one line from Vertical.
    // Repeating it fails with the second message, because the name still has a list but h is no
    // longer in it.
    DigitalInput::UnregisterVirtualAxis(h);
    EXPECT_EQ(engine::Log::lines().size(), 1u);
    DigitalInput::UnregisterVirtualAxis(h);
    EXPECT_TRUE(
        logged("Requested axis Horizontal exists, but there's no such virtual axis that you're trying to unregister"));
    EXPECT_EQ(engine::Log::lines().size(), 2u);
    // Axes are matched by object and not by name: other shares the name Horizontal with h, yet
    // survives both calls.
    EXPECT_EQ(DigitalInput::GetAxis("Horizontal"), 0.25f);
}

// The list keeps duplicates, and one call removes one entry. After the first removal the second
// entry still supplies 0.5, and neither call counts as an error.
TEST_F(DigitalInputTest, AnAxisRegisteredTwiceNeedsTwoUnregistrations) {
    auto h = axis("Horizontal", 0.5f);
    DigitalInput::RegisterVirtualAxis(h);
    DigitalInput::RegisterVirtualAxis(h);
    DigitalInput::UnregisterVirtualAxis(h);
    EXPECT_EQ(DigitalInput::GetAxis("Horizontal"), 0.5f);
    DigitalInput::UnregisterVirtualAxis(h);
    EXPECT_EQ(DigitalInput::GetAxis("Horizontal"), 0);
    EXPECT_TRUE(engine::Log::lines().empty());
}

// Despite the name there is no tolerance. Negative zero compares equal to zero, while 1e-30f is
// still representable as a float and so counts as input.
TEST_F(DigitalInputTest, OnlyExactZeroIsAtRest) {
    EXPECT_TRUE(DigitalInput::IsApproximatelyZero(0.0f));
    EXPECT_TRUE(DigitalInput::IsApproximatelyZero(-0.0f));
    EXPECT_FALSE(DigitalInput::IsApproximatelyZero(1e-30f));
    EXPECT_FALSE(DigitalInput::IsApproximatelyZero(-1e-6f));
}

TEST_F(DigitalInputTest, TouchesPassThroughFromThePlatform) {
    engine::Input::instance().queuePointer(engine::PointerPhase::Down, {100, 200}, 3);
    frame();
    ASSERT_EQ(DigitalInput::TouchCount(), 1);
    // GetTouch takes a position in the list of current touches, not a finger id: finger 3 is the
    // sole touch and is found at index 0.
    EXPECT_EQ(DigitalInput::GetTouch(0).id, 3);
    EXPECT_THROW(DigitalInput::GetTouch(1), std::out_of_range);
}

// ---- on-screen buttons ----

struct ButtonFixture : ControlsFixture {
    engine::Node* panel = nullptr;
    DigitButtonController* controller = nullptr;

    // The controller goes on the panel that button() uses as default parent, so buttons land below
    // it, where it looks for them. It collects them during the first frame(), which lets a test
    // add buttons after this.
    void SetUp() override {
        ControlsFixture::SetUp();
        panel = &rect("Controls", nullptr, {0, 0}, {0, 0}, {1, 1})->node();
        controller = panel->addComponent<DigitButtonController>();
    }
    /// A 200x200 button centred at a canvas point.
    DigitButton* button(const std::string& name, engine::Vec2 at = {600, -300}, engine::Node* parent = nullptr) {
        auto* r = rect(name, parent ? parent : panel, {200, 200});
        r->setAnchoredPosition(at);
        auto* image = r->node().addComponent<engine::Image>();
        auto* b = r->node().addComponent<DigitButton>();
        // The controller's lookups go by digitName. The node gets the same name for convenience.
        b->digitName = name;
        b->image = image;
        return b;
    }
    /// Canvas point of the 1920x1080 script format (origin top-left, y down).
    static engine::Vec2 script(engine::Vec2 canvasPoint) { return {canvasPoint.x + 960, 540 - canvasPoint.y}; }
};

TEST_F(ButtonFixture, ARestingButtonIsUpAndAPressShowsDownThenHeld) {
    auto* jump = button("Jump");
    frame();
    ASSERT_EQ(DigitButtonController::Instance(), controller);
    // Up describes the resting state and not the moment of release, so it is true on every frame
    // in which the button is at rest.
    EXPECT_TRUE(controller->GetButtonUp("Jump"));
    EXPECT_FALSE(controller->GetButton("Jump"));
    EXPECT_FALSE(controller->GetButtonDown("Jump"));

    jump->ButtonDown();  // as the pointer-down does, before this frame's updates
    EXPECT_TRUE(controller->GetButtonDown("Jump"));
    EXPECT_FALSE(controller->GetButton("Jump"));
    EXPECT_FALSE(controller->GetButtonUp("Jump"));
    frame();  // its late update turns the press into a hold
    EXPECT_FALSE(controller->GetButtonDown("Jump"));
    EXPECT_TRUE(controller->GetButton("Jump"));
    frame();
    EXPECT_TRUE(controller->GetButton("Jump"));

    jump->ButtonDown();  // pressed again while held: a new press this frame
    EXPECT_TRUE(controller->GetButtonDown("Jump"));
    jump->ButtonUp();
    EXPECT_TRUE(controller->GetButtonUp("Jump"));
    EXPECT_FALSE(controller->GetButton("Jump"));
    frame();
    EXPECT_TRUE(controller->GetButtonUp("Jump"));
    jump->ButtonUp();  // a release without a press stays up
    EXPECT_EQ(jump->Event(), DigitButtonEvent::TouchUp);
}

TEST_F(ButtonFixture, PointerPressAndReleaseWithinOneFrameCountAsOnePressOnThatFrame) {
    auto* jump = button("Jump", {600, -300});
    frame();
    auto& in = engine::Input::instance();
    // script() turns {600, -300} into {1560, 840}, from 600 + 960 and 540 + 300, which is the
    // button's centre. The y axis flips because script coordinates grow downwards.
    in.queuePointer(engine::PointerPhase::Down, script({600, -300}), 1);
    in.queuePointer(engine::PointerPhase::Up, script({600, -300}), 1);
    // Begins the frame by hand, because frame() would also run the late updates, and those end the
    // press before it could be read.
    in.beginFrame(++frameNo);  // the frame's work reads the button now
    // The release has already set the event to TouchUp, yet GetButtonDown still reports the press.
    // It is remembered apart from the event, so a quick tap is not lost, and down and up are both
    // true on this frame.
    EXPECT_EQ(jump->Event(), DigitButtonEvent::TouchUp);
    EXPECT_TRUE(controller->GetButtonDown("Jump"));
    EXPECT_FALSE(controller->GetButton("Jump"));
    EXPECT_TRUE(controller->GetButtonUp("Jump"));
    scene.runLateUpdates();
    EXPECT_FALSE(controller->GetButtonDown("Jump"));  // that frame only
    frame();
    EXPECT_FALSE(controller->GetButtonDown("Jump"));
    EXPECT_FALSE(controller->GetButton("Jump"));

    // A finger held over the button is seen as a hold from the frame after the press.
    in.queuePointer(engine::PointerPhase::Down, script({620, -280}), 1);
    frame();
    EXPECT_TRUE(controller->GetButton("Jump"));
    in.queuePointer(engine::PointerPhase::Up, script({620, -280}), 1);
    frame();
    EXPECT_TRUE(controller->GetButtonUp("Jump"));
}

// The button remembers which finger pressed it. If any release over it counted, lifting finger 2
// would end finger 1's hold.
TEST_F(ButtonFixture, TheFingerThatPressedTheButtonHoldsIt) {
    auto* jump = button("Jump", {600, -300});
    frame();
    auto& in = engine::Input::instance();
    in.queuePointer(engine::PointerPhase::Down, script({600, -300}), 1);
    frame();
    // A second finger lands on the held button and lifts: the first still holds it.
    in.queuePointer(engine::PointerPhase::Down, script({620, -300}), 2);
    frame();
    EXPECT_TRUE(controller->GetButton("Jump"));
    in.queuePointer(engine::PointerPhase::Up, script({620, -300}), 2);
    frame();
    EXPECT_TRUE(controller->GetButton("Jump"));
    EXPECT_EQ(jump->Event(), DigitButtonEvent::Touch);
    in.queuePointer(engine::PointerPhase::Up, script({600, -300}), 1);
    frame();
    EXPECT_TRUE(controller->GetButtonUp("Jump"));
}

TEST_F(ButtonFixture, UnknownNamesThrowAndDestroyedButtonsAnswerFalse) {
    auto* jump = button("Jump");
    frame();
    EXPECT_THROW(controller->GetButton("Fire"), std::out_of_range);
    EXPECT_THROW(controller->GetButtonDown("Fire"), std::out_of_range);
    EXPECT_THROW(controller->GetButtonUp("Fire"), std::out_of_range);

    // Destruction takes effect for the lookups at once: a live resting button would answer true to
    // GetButtonUp. The name stays known, so the answer is false and not the exception that an
    // unknown name gives.
    scene.destroy(&jump->node());
    EXPECT_FALSE(controller->GetButtonUp("Jump"));  // at once, before the removal
    frame();
    EXPECT_FALSE(controller->GetButton("Jump"));
    EXPECT_FALSE(controller->GetButtonDown("Jump"));
    EXPECT_FALSE(controller->GetButtonUp("Jump"));
}

// Four buttons exist but one entry results: Hidden is inactive when the controller starts, Outside
// hangs from the canvas beside the panel, and the two named Jump share a key, which the later one
// takes.
TEST_F(ButtonFixture, InitButtonTakesActiveButtonsBelowTheControllerLaterOnesWinning) {
    auto* first = button("Jump");
    auto* group = &rect("Group", panel, {0, 0})->node();
    auto* second = button("Jump", {0, 0}, group);
    auto* hidden = button("Hidden");
    hidden->node().setActive(false);
    auto* outside = scene.createNode("Outside", &canvas->node())->addComponent<DigitButton>();
    outside->digitName = "Outside";
    frame();
    EXPECT_EQ(controller->digitButtons.size(), 1u);
    EXPECT_EQ(controller->digitButtons.at("Jump").get(), second);
    // The replaced button still handles its own press, but the lookup by name no longer sees it.
    first->ButtonDown();
    EXPECT_FALSE(controller->GetButtonDown("Jump"));
    second->ButtonDown();
    EXPECT_TRUE(controller->GetButtonDown("Jump"));

    // A controller that starts later takes over Instance.
    auto* later = panel->addComponent<DigitButtonController>();
    frame();
    EXPECT_EQ(DigitButtonController::Instance(), later);
}

TEST_F(ButtonFixture, SpritesSwapOnlyWhenBothAreSet) {
    auto normal = engine::Sprite::create(nullptr, {0, 0, 4, 4});
    auto pressed = engine::Sprite::create(nullptr, {4, 0, 4, 4});
    // A third sprite, different from both others, so that an unwanted swap in either direction
    // shows. The sprites need no texture, as they are merely compared by pointer.
    auto shown = engine::Sprite::create(nullptr, {8, 0, 4, 4});
    struct Case {
        std::shared_ptr<engine::Sprite> normal, select;
        bool swaps;
    };
    const Case cases[] = {{normal, pressed, true}, {normal, nullptr, false}, {nullptr, pressed, false}};
    for (const auto& c : cases) {
        auto* b = button("B");
        b->spriteNormal = c.normal;
        b->spriteSelect = c.select;
        b->image->sprite = shown;
        b->ButtonDown();
        EXPECT_EQ(b->Event(), DigitButtonEvent::TouchDown);
        EXPECT_EQ(b->image->sprite, c.swaps ? pressed : shown);
        b->ButtonUp();
        EXPECT_EQ(b->Event(), DigitButtonEvent::TouchUp);
        EXPECT_EQ(b->image->sprite, c.swaps ? normal : shown);
    }
}

TEST_F(ButtonFixture, MoveOnlyLogsItsDiagnostic) {
    auto* b = button("Jump");
    // No frame has run, so this also shows that a new button starts as TouchUp.
    b->Move();
    ASSERT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_EQ(engine::Log::lines()[0], "vao move");
    EXPECT_EQ(b->Event(), DigitButtonEvent::TouchUp);
}

}  // namespace

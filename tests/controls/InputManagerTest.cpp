// InputManager: the touch controls and the platform's keys and pads under the same names.
#include "ControlsFixture.h"
#include "controls/DigitButton.h"
#include "hero/InputManager.h"
#include "hero/ObjectController.h"

using engine::Vec2;
using game::DigitButton;
using game::DigitButtonController;
using game::InputManager;

namespace {

struct InputManagerTest : ControlsFixture {
    game::DigitJoystick* joystick = nullptr;
    DigitButton* jump = nullptr;

    void SetUp() override {
        ControlsFixture::SetUp();
        joystick = makeJoystick();
        auto* panel = &rect("Buttons", nullptr, {0, 0}, {0, 0}, {1, 1})->node();
        panel->addComponent<DigitButtonController>();
        jump = scene.createNode("Jump", panel)->addComponent<DigitButton>();
        jump->digitName = "Jump";
        frame();
    }
    void pushLeft() {
        joystick->onPointerDown(at({0, 0}));
        joystick->onDrag(at({-60, 0}));
    }
};

TEST_F(InputManagerTest, TheJoystickSpeaksWhenNoKeyIsHeld) {
    EXPECT_EQ(InputManager::GetAxis("Horizontal"), 0);
    EXPECT_EQ(InputManager::GetAxis("Vertical"), 0);
    pushLeft();
    EXPECT_EQ(InputManager::GetAxis("Horizontal"), -1);
    EXPECT_EQ(InputManager::GetAxis("Vertical"), 0);
}

TEST_F(InputManagerTest, AHeldKeyTakesPrecedenceOverTheJoystick) {
    pushLeft();
    engine::Input::instance().queueKey("Right", true);
    frame();
    float platform = engine::Input::instance().getAxis("Horizontal");
    ASSERT_GT(platform, 0);
    EXPECT_EQ(InputManager::GetAxis("Horizontal"), platform);
    engine::Input::instance().queueKey("Right", false);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(InputManager::GetAxis("Horizontal"), -1);  // the key has settled back to rest
}

TEST_F(InputManagerTest, ButtonsAskTheRegistryFirstThenThePlatform) {
    // Resting on-screen button: up every frame, whatever the platform says.
    EXPECT_TRUE(InputManager::GetButtonUp("Jump"));
    EXPECT_FALSE(InputManager::GetButton("Jump"));
    EXPECT_FALSE(InputManager::GetButtonDown("Jump"));
    frame();
    EXPECT_TRUE(InputManager::GetButtonUp("Jump"));

    // The on-screen press: down in its frame (not yet held), held from the next frame.
    jump->ButtonDown();
    EXPECT_TRUE(InputManager::GetButtonDown("Jump"));
    EXPECT_FALSE(InputManager::GetButton("Jump"));
    frame();
    EXPECT_TRUE(InputManager::GetButton("Jump"));
    EXPECT_FALSE(InputManager::GetButtonUp("Jump"));  // the platform saw no release either
    jump->ButtonUp();

    // The platform button answers when the registry says false.
    engine::Input::instance().queueButton("Jump", true);
    frame();
    EXPECT_TRUE(InputManager::GetButtonDown("Jump"));
    EXPECT_TRUE(InputManager::GetButton("Jump"));
    engine::Input::instance().queueButton("Jump", false);
    frame();
    EXPECT_FALSE(InputManager::GetButton("Jump"));

    // A name no on-screen button carries is an error of the caller.
    EXPECT_THROW(InputManager::GetButton("Fire"), std::out_of_range);
}

TEST_F(InputManagerTest, WithoutARegistryOnlyThePlatformAnswers) {
    DigitButtonController::ResetForTests();
    EXPECT_FALSE(InputManager::GetButtonUp("Jump"));
    engine::Input::instance().queueKey("Space", true);
    frame();
    EXPECT_TRUE(InputManager::GetButtonDown("Jump"));
    EXPECT_TRUE(InputManager::GetButton("Fire") == false);  // unknown to the platform: false
}

TEST_F(InputManagerTest, ObjectControllerMovesAlongItsOwnXAndDepthAxes) {
    auto* mover = scene.createNode("Mover");
    mover->setLocalEulerAngles({0, 0, 90});
    mover->addComponent<game::ObjectController>()->speed = 5;
    frame();  // starts
    pushLeft();
    joystick->onDrag(at({-43, 43}));  // up-left: (-0.75, 0.75)
    frame();
    engine::Vec3 p = mover->position();
    // x of the object points up the world: -0.75 x 5 x 0.02 along it; Vertical goes into depth.
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, -0.075f, 1e-5f);
    EXPECT_NEAR(p.z, 0.075f, 1e-5f);
}

}  // namespace

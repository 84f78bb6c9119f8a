// The hero under a player's hands: keys that stop when let go, short taps, a thumb on the
// joystick with other fingers about, and controls that do nothing while the game is not playing.
#include "tests/hero/HeroFixture.h"

#include "hero/HeroBullet.h"

using namespace herotest;
using game::GameManager;
using game::GameState;
using game::Hero;

namespace {

// Drives the hero through queued keys, pointers and axes, the way a player's hands would, and
// checks how soon and how exactly he answers. Each case starts the test scene, waits for him to
// stand, queues events and then runs a counted number of frames, since queued input takes effect
// only when a frame runs. Together they fix that a release counts on its own frame, that a short
// press is not lost, that each finger is tracked by its pointer id, and that input has no effect
// on him outside play.
bool onGround() { return Hero::Instance()->State() == Hero::StateEnum::Ground; }
engine::Input& input() { return engine::Input::instance(); }
int heroBullets() { return static_cast<int>(engine::Scene::active()->findComponents<game::HeroBullet>().size()); }

// Script points of the play screen's touch controls (the 1920x1080 canvas from the top-left).
const engine::Vec2 kJoystickArea{300, 800}, kJumpButton{1680, 840};

}  // namespace

TEST_F(HeroScene, LettingGoOfAKeyStopsTheRunAndTheAimOnThatFrame) {
    start();
    ASSERT_TRUE(until(onGround));
    input().queueKey("Right", true);
    frames(30);
    ASSERT_EQ(heroVel().x, 4);
    input().queueKey("Right", false);
    frames(1);
    EXPECT_EQ(heroVel().x, 0);
    // Taken after the single frame that handled the release, so any later drift shows up, even one
    // too small to notice in the velocity.
    const float stopped = heroPos().x;
    frames(30);
    EXPECT_NEAR(heroPos().x, stopped, 1e-4f) << "slid on after the release";

    input().queueKey("Up", true);
    frames(1);
    EXPECT_EQ(hero()->Top()->State(), game::HeroTop::StateEnum::Up);
    input().queueKey("Up", false);
    frames(1);
    EXPECT_EQ(hero()->Top()->State(), game::HeroTop::StateEnum::Normal);
}

TEST_F(HeroScene, LettingGoOfTheRunWithDownAndJumpOnOneFrameDropsThroughThePlatform) {
    start();
    // He is put above the platform and falls onto it; the next check confirms that his feet came
    // to rest at height 0.
    settle({0.5f, 1.2f});
    ASSERT_NEAR(hero()->feetTransform->position().y, 0, 0.05f);
    auto* feet = hero()->node().getComponent<engine::PolygonCollider>();
    input().queueKey("Right", true);
    frames(10);
    ASSERT_GT(heroVel().x, 0);
    // All three events fall on one frame. A release that took hold a frame later would leave right
    // and down held together when the jump is read.
    input().queueKey("Right", false);
    input().queueKey("Down", true);
    input().queueKey("Space", true);
    frames(1);
    // Dropping works by switching off the feet collider, which lets him fall through the platform;
    // an ordinary jump leaves it on.
    EXPECT_FALSE(feet->enabled()) << "jumped instead of dropping";
    input().queueKey("Space", false);
    input().queueKey("Down", false);
    // Sixty frames are enough to land on the next ground, 1.92 lower, where the collider has to
    // hold him again.
    frames(60);
    EXPECT_NEAR(hero()->feetTransform->position().y, -1.92f, 0.05f);
}

TEST_F(HeroScene, AJumpPressShorterThanAFrameStillJumps) {
    struct Case {
        const char* what;
        std::function<void()> press;  // before a frame
        std::function<void()> after;  // before the next one
    };
    // In the first two cases press and release are queued before the same frame, so a check of
    // what is held at frame time would see nothing. The third spreads them over two frames.
    const Case cases[] = {
        {"a key tapped between two frames", [] { input().queueKey("Space", true), input().queueKey("Space", false); },
         [] {}},
        {"the jump button tapped between two frames",
         [] {
             input().queuePointer(engine::PointerPhase::Down, kJumpButton, 2);
             input().queuePointer(engine::PointerPhase::Up, kJumpButton, 2);
         },
         [] {}},
        {"the jump button lifted on the next frame",
         [] { input().queuePointer(engine::PointerPhase::Down, kJumpButton, 2); },
         [] { input().queuePointer(engine::PointerPhase::Up, kJumpButton, 2); }},
    };
    start();
    for (const Case& c : cases) {
        settle({-3, 0});
        c.press();
        frames(1);
        c.after();
        frames(1);
        EXPECT_GT(heroVel().y, 5) << c.what;
        ASSERT_TRUE(until(onGround)) << c.what;
        // One press, one jump.
        frames(30);
        // A press that stayed remembered after landing would have him in the air again by now.
        EXPECT_EQ(heroVel().y, 0) << c.what;
    }
}

TEST_F(HeroScene, ASecondFingerOnTheJoysticksAreaLeavesTheThumbsRun) {
    start();
    ASSERT_TRUE(until(onGround));
    input().queuePointer(engine::PointerPhase::Down, kJoystickArea, 1);
    frames(1);
    // Landing on the area only sets the stick's centre; it takes this slide of 60 to the right to
    // make him run.
    input().queuePointer(engine::PointerPhase::Move, kJoystickArea + engine::Vec2{60, 0}, 1);
    frames(5);
    ASSERT_EQ(heroVel().x, 4);
    // Another finger lands on the area, slides and lifts while the thumb still holds right.
    input().queuePointer(engine::PointerPhase::Down, {500, 600}, 2);
    frames(1);
    // Script points count down from the top, so this slide goes mostly upwards. If it steered the
    // stick, the run would change.
    input().queuePointer(engine::PointerPhase::Move, {560, 450}, 2);
    frames(1);
    input().queuePointer(engine::PointerPhase::Up, {560, 450}, 2);
    // Goes on after the second finger has lifted, because that release must not reset the stick
    // the thumb still holds.
    for (int i = 0; i < 10; ++i) {
        frames(1);
        ASSERT_EQ(heroVel().x, 4) << "frame " << i;
        ASSERT_EQ(hero()->Facing(), 1);
    }
    input().queuePointer(engine::PointerPhase::Up, kJoystickArea + engine::Vec2{60, 0}, 1);
    frames(1);
    EXPECT_EQ(heroVel().x, 0);
}

TEST_F(HeroScene, OutsidePlayTheStickNeitherTurnsNorMovesTheHeroAndHeFiresNot) {
    struct Case {
        const char* what;
        GameState state;
        float timeScale;
    };
    // With time stopped he could not move anyway, so the two rows at time scale 1 show that the
    // game state alone holds him still.
    const Case cases[] = {
        {"the camera's glide into the arena", GameState::Wait, 0},
        {"waiting with time running", GameState::Wait, 1},
        {"before the ready panel let go", GameState::Loading, 1},
    };
    start();
    ASSERT_TRUE(until(onGround));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameManager::State = c.state;
        engine::Time::setTimeScale(c.timeScale);
        for (auto* b : engine::Scene::active()->findComponents<game::HeroBullet>())
            engine::Scene::active()->destroy(&b->node());
        // Clears out the bullets destroyed above, so that any found after the 30 frames were fired
        // outside play.
        frames(1);
        const float x = heroPos().x;
        axis("Horizontal", -1);
        frames(30);
        EXPECT_EQ(hero()->Facing(), 1);
        EXPECT_EQ(heroVel().x, 0);
        EXPECT_NEAR(heroPos().x, x, 1e-4f);
        EXPECT_EQ(heroBullets(), 0);
        // The stick is centred before play resumes; otherwise the frame below would turn him left
        // and the next case would start with the wrong facing.
        axis("Horizontal", 0);
        GameManager::State = GameState::Playing;
        engine::Time::setTimeScale(1);
        frames(1);
    }
    // Playing again, the same stick turns and runs him and he fires.
    axis("Horizontal", -1);
    frames(30);
    EXPECT_EQ(hero()->Facing(), -1);
    EXPECT_EQ(heroVel().x, -4);
    EXPECT_GT(heroBullets(), 0);
}

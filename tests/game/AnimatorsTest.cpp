// The texture and object animators: timer rules, cycles and off-screen removal.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "scenery/DestroyWhenOutScreen.h"
#include "scenery/MarterialOffset.h"
#include "scenery/Rotate.h"
#include "scenery/TextureChange.h"
#include "scenery/TextureChangeUI.h"
#include "tests/support/SceneFixture.h"

using namespace game;

namespace {
// The tests put an animator on a node, advance the scene frame by frame and compare what it shows
// with the step count worked out from its frame time. A frame is a sixtieth of a second of game
// time at time scale 1, so 0.05 s is three frames. The sprites made here have no texture and
// differ only in their rectangle; the tests tell them apart by identity. The time scale is shared
// by the whole engine, so a test that bends it between scenes has to put it back.
std::vector<std::shared_ptr<engine::Sprite>> frames(int n) {
    std::vector<std::shared_ptr<engine::Sprite>> out;
    for (int i = 0; i < n; ++i) out.push_back(engine::Sprite::create(nullptr, {float(i), 0, 1, 1}));
    return out;
}
}  // namespace

TEST(Animators, TextureChangeOfSevenSpritesCompletesAtAboutSevenTenths) {
    SceneFixture f;
    engine::Node* n = f.scene.createNode("box");
    auto* renderer = n->addComponent<engine::SpriteRenderer>();
    auto sprites = frames(7);
    renderer->sprite = sprites[0];
    // A negative time means not completed yet; it also keeps the loop below running, for at most
    // 60 frames.
    float completedAt = -1;
    std::vector<float> changes;
    n->addComponent<TextureChange>()->Init(sprites, 0.1f, [&] { completedAt = engine::Time::time(); });
    auto shown = renderer->sprite;
    for (int i = 0; i < 60 && completedAt < 0; ++i) {
        f.frame();
        if (renderer->sprite != shown) {
            changes.push_back(engine::Time::time());
            shown = renderer->sprite;
        }
    }
    // The first sprite is already on the renderer, so seven sprites give six changes. The last one
    // also stays for its full 0.1 s before the callback, hence completion at 0.7 s and not 0.6 s.
    ASSERT_EQ(changes.size(), 6u);
    EXPECT_NEAR(changes[0], 0.1f + 1 / 60.0f, 0.02f);  // it starts one frame after it is added
    EXPECT_NEAR(completedAt, 0.7f + 1 / 60.0f, 0.04f);
    EXPECT_EQ(renderer->sprite, sprites[6]);  // the object stays, showing the last frame
    f.frame();
    EXPECT_EQ(n->getComponent<TextureChange>(), nullptr);  // it removed itself
}

TEST(Animators, TextureChangeKeepsItsStatedTimesWithFrameTimesShorterThanAGameFrame) {
    // A tank's hatch: ten sprites at 0.02 s, then its gun: four at 0.05 s; both take 0.2 s.
    struct Case {
        int sprites;
        float frameTime;
        int expectedFrames;
    };
    for (const Case& c : {Case{10, 0.02f, 12}, Case{4, 0.05f, 12}, Case{7, 0.1f, 42}}) {
        SceneFixture f;
        engine::Node* n = f.scene.createNode("hatch");
        auto* renderer = n->addComponent<engine::SpriteRenderer>();
        auto sprites = frames(c.sprites);
        // The callback captures the counter by reference and runs inside f.frame(), before the
        // loop's increment, so the first frame counts as 1. Ten sprites at 0.02 s make 0.2 s,
        // which is frame 12.
        int completedOn = -1, frame = 1;  // frames of game time since it was added
        n->addComponent<TextureChange>()->Init(sprites, c.frameTime, [&] { completedOn = frame; });
        for (; frame <= 60 && completedOn < 0; ++frame) f.frame();
        EXPECT_EQ(completedOn, c.expectedFrames) << c.sprites << " x " << c.frameTime;
        EXPECT_EQ(renderer->sprite, sprites.back());
    }
}

TEST(Animators, TextureChangeUIWithLoopTwentyRunsTwentyOneCycles) {
    SceneFixture f;
    engine::Node* n = f.scene.createNode("banner");
    n->addComponent<engine::Image>();
    int rounds = 0;
    n->addComponent<TextureChangeUI>()->Init(frames(4), 0.05f, 20, [&] { ++rounds; });
    // One cycle is 4 sprites of 3 frames each, so 21 cycles take 252 frames. The 30 spare frames
    // would fit two more cycles of 12, so a player that ran on too long would show in the count.
    f.frames(21 * 4 * 3 + 30);
    EXPECT_EQ(rounds, 21);
    EXPECT_EQ(n->getComponent<TextureChangeUI>(), nullptr);
}

TEST(Animators, FlipbooksCarryTheTimePastAStepOnUnevenFrames) {
    // Frame times of 0.6 to 3.7 game frames: each flipbook has stepped as often as its frame time
    // fits into the time gone by, on the sprite renderer and on the interface image alike.
    const float scales[] = {2.3f, 0.35f, 1.1f, 3.7f, 0.6f, 1.9f};
    constexpr float kFrameTime = 0.05f;
    for (bool ui : {false, true}) {
        SceneFixture f;
        engine::Node* n = f.scene.createNode("flipbook");
        int rounds = 0;
        // Points at the running component's own counter, so one loop can check both kinds of
        // flipbook.
        const int* index = nullptr;
        if (ui) {
            n->addComponent<engine::Image>();
            auto* book = n->addComponent<TextureChangeUI>();
            book->Init(frames(4), kFrameTime, 1000, [&] { ++rounds; });
            index = &book->index;
        } else {
            n->addComponent<engine::SpriteRenderer>();
            auto* book = n->addComponent<TextureChange>();
            // The 120 frames add up to about 3.3 s, or 66 steps. With 200 sprites the book never
            // reaches its end, so its index equals the step count; the looping one above needs the
            // modulo instead.
            book->Init(frames(200), kFrameTime, nullptr);
            index = &book->index;
        }
        double elapsed = 0;
        for (int i = 0; i < 120; ++i) {
            engine::Time::setTimeScale(scales[i % 6]);
            f.frame();
            elapsed += engine::Time::deltaTime();
            // The small addition keeps rounding from losing a step when the sum lands on a
            // multiple of the frame time. The first four frames bring the time to 0.038, 0.044,
            // 0.063 and 0.124 s, giving 0, 0, 1 and 2 steps; dropping the remainder at a step
            // would make the index fall behind.
            const int steps = static_cast<int>((elapsed + 1e-5) / kFrameTime);
            if (ui) {
                ASSERT_EQ(*index, steps % 4) << "UI, frame " << i;
                ASSERT_EQ(rounds, steps / 4) << "UI, frame " << i;
            } else {
                ASSERT_EQ(*index, steps) << "sprite, frame " << i;
            }
        }
        engine::Time::setTimeScale(1);
    }
}

TEST(Animators, MaterialOffsetWalksTheGridFromTheTopLeft) {
    SceneFixture f;
    auto material = engine::Material::create();
    auto* animator = f.scene.createNode("water")->addComponent<MarterialOffset>();
    animator->material = material;
    animator->grid = {4, 2};
    // Offsets are fractions of the texture: a 4 by 2 grid moves 0.25 across and 0.5 down. The walk
    // starts at (0, 0.5), so the first step already shows the second cell; the fourth wraps to the
    // lower row and the eighth returns to the start.
    const engine::Vec2 expected[] = {{0.25f, 0.5f}, {0.5f, 0.5f}, {0.75f, 0.5f}, {0, 0},
                                     {0.25f, 0},    {0.5f, 0},    {0.75f, 0},    {0, 0.5f}};
    for (auto e : expected) {
        animator->Step();
        EXPECT_FLOAT_EQ(material->textureOffset.x, e.x);
        EXPECT_FLOAT_EQ(material->textureOffset.y, e.y);
    }
}

TEST(Animators, AtTimeScaleZeroSpritePlayersStandWhileRotateTurns) {
    SceneFixture f;
    engine::Node* n = f.scene.createNode("spinner");
    n->addComponent<engine::SpriteRenderer>();
    auto* change = n->addComponent<TextureChange>();
    change->Init(frames(3), 0.05f, [] {});
    n->addComponent<Rotate>()->speed = {0, 0, 2};
    engine::Time::setTimeScale(0);
    f.frames(30);
    EXPECT_EQ(change->index, 0);
    // A speed of 2 over 30 frames gives 60 degrees: the turn is counted per frame and takes no
    // account of the time scale.
    EXPECT_NEAR(n->rotation(), 60, 1e-3f);
}

TEST(Animators, DestroyWhenOutScreenWithRateTwoKeepsHalfAViewBeyondEachEdge) {
    SceneFixture f;
    f.scene.createNode("Camera")->addComponent<engine::Camera>();
    // Half the view is 6.4 by 3.6 units, so rate 2 puts the limits at 12.8 and 7.2 from the
    // centre.
    const float halfW = 3.6f * 1280 / 720, halfH = 3.6f;
    struct Case {
        float x, y;
        bool kept;
    };
    // The lower limits belong to the kept area and the upper ones do not: x = -12.8 stays, 12.8
    // goes and 12.79 stays.
    const Case cases[] = {{-2 * halfW, 0, true}, {2 * halfW - 0.01f, 0, true}, {2 * halfW, 0, false},
                          {0, -2 * halfH, true}, {0, 2 * halfH, false},        {0, 2 * halfH - 0.01f, true}};
    for (auto c : cases) {
        engine::Node* n = f.scene.createNode("bullet");
        n->setPosition({c.x, c.y, 0});
        n->addComponent<DestroyWhenOutScreen>()->Rate(2);
        engine::Ref<engine::Node> held(n);  // a removed object is freed: ask the reference, not the pointer
        f.frames(2);
        EXPECT_EQ(held.get() != nullptr, c.kept) << c.x << "," << c.y;
        if (c.kept) f.scene.destroy(n);
        f.frame();
    }
}

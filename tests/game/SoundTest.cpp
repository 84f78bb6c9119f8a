// The sound player: one object per effect, removed after its length in game time.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "tests/support/SceneFixture.h"
#include "ui/SoundControl.h"

using namespace game;

namespace {
// Counts the live effect objects of one name under the scene's "Sound" node and uses that to check
// how long effects last. PlayFX takes a clip name and a loop count and adds one object per call,
// which goes away after the clip's length times that count, in game time. The music tests use the
// shared player instead, whose state is static and therefore reset before and after each test.
int effectsNamed(engine::Scene& scene, const std::string& name) {
    engine::Node* sound = scene.findPath("Sound");
    if (!sound) return 0;
    int n = 0;
    // The comparison adds 0 or 1 per child; objects already destroyed but still listed are left
    // out.
    for (auto& c : sound->children()) n += c->name() == name && !c->isDestroyed();
    return n;
}
}  // namespace

class Sound : public ::testing::Test {
protected:
    void SetUp() override { SoundControl::ResetForTests(); }
    void TearDown() override { SoundControl::ResetForTests(); }
};

TEST_F(Sound, TwoEffectsOfOneNameOverlapOnTwoObjectsEachRemovedAfterItsLength) {
    SceneFixture f;
    auto* a = SoundControl::PlayFX("Jump", 1);
    auto* b = SoundControl::PlayFX("Jump", 1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(&a->node(), &b->node());
    EXPECT_EQ(effectsNamed(f.scene, "Jump"), 2);
    const float length = a->clip->length();
    ASSERT_GT(length, 0);
    // Stops just short of the end. A clip of 0.5 s lasts 30 frames: after 29 both objects must
    // still be there, and after 32 both must be gone.
    f.frames(static_cast<int>(length * 60) - 1);
    EXPECT_EQ(effectsNamed(f.scene, "Jump"), 2);
    f.frames(3);
    EXPECT_EQ(effectsNamed(f.scene, "Jump"), 0);
}

TEST_F(Sound, LoopCountsStretchTheLifetimeAndZeroRemovesNextFrame) {
    SceneFixture f;
    auto* looped = SoundControl::PlayFX("GunL", 3);
    ASSERT_NE(looped, nullptr);
    EXPECT_TRUE(looped->loop);
    SoundControl::PlayFX("Damage", 0);
    // Even with a count of zero the object exists until the next frame runs.
    EXPECT_EQ(effectsNamed(f.scene, "Damage"), 1);
    f.frame();
    EXPECT_EQ(effectsNamed(f.scene, "Damage"), 0);
    const float length = looped->clip->length();
    // One frame has already passed, hence 2 fewer instead of 1. With a 0.5 s clip, three loops are
    // 90 frames, and this check falls on frame 89.
    f.frames(static_cast<int>(3 * length * 60) - 2);
    EXPECT_EQ(effectsNamed(f.scene, "GunL"), 1);
    f.frames(4);
    EXPECT_EQ(effectsNamed(f.scene, "GunL"), 0);
}

TEST_F(Sound, AMissingClipMakesNoObjectAndEffectsWaitWhileTimeIsFrozen) {
    SceneFixture f;
    EXPECT_EQ(SoundControl::PlayFX("NoSuchSound", 1), nullptr);
    EXPECT_EQ(effectsNamed(f.scene, "NoSuchSound"), 0);
    SoundControl::PlayFX("Button", 1);
    engine::Time::setTimeScale(0);
    f.frames(200);
    EXPECT_EQ(effectsNamed(f.scene, "Button"), 1);
}

TEST_F(Sound, MusicKeepsItsClipWhenTheSameTrackIsAskedAgainAndSwapsForAnother) {
    SceneFixture f;
    SoundControl::PlayBG("Title");
    auto* player = SoundControl::Instance();
    ASSERT_NE(player->bgMusic, nullptr);
    auto title = player->bgMusic->clip;
    ASSERT_NE(title, nullptr);
    SoundControl::PlayBG("Title");
    EXPECT_EQ(player->bgMusic->clip, title);
    EXPECT_TRUE(player->bgMusic->isPlaying());
    SoundControl::PlayBG("Level");
    EXPECT_EQ(player->bgMusic->clip->name(), "Level");
    SoundControl::PauseBG();
    EXPECT_FALSE(player->bgMusic->isPlaying());
    SoundControl::ResumeBG();
    EXPECT_TRUE(player->bgMusic->isPlaying());
    // The count is exact, so adding or removing a clip in listClips means changing it here too.
    EXPECT_EQ(SoundControl::listClips.size(), 18u);
}

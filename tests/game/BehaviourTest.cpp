// The delayed calls every game component inherits, and the sound button.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/BaseBehaviour.h"
#include "core/Utils.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/support/SceneFixture.h"
#include "ui/ButtonSound.h"
#include "ui/SoundControl.h"

using namespace game;

namespace {
// An empty component is enough to reach the delayed calls of the base class, which the first test
// follows through argument capture, a stopped clock and the owner's destruction. The second test
// clicks the sound button twice and checks picture, master volume and stored switch together,
// using a preference folder of its own.
struct Owner : BaseBehaviour {};
}  // namespace

TEST(BaseBehaviour, CallFuncCapturesItsArgumentNowAndDiesWithItsOwner) {
    SceneFixture f;
    auto* owner = f.scene.createNode("o")->addComponent<Owner>();
    std::vector<int> got;
    int value = 7;
    owner->CallFunc<int>(
        0.1f, [&](int v) { got.push_back(v); }, value);
    // The pending call must still deliver 7, although the variable changes before the 0.1 s are
    // up.
    value = 8;
    // This only builds the routine. Even with a delay of 0 it does nothing during the ten frames
    // below, until StartCoroutine is given it.
    auto built = owner->IECallFunc(0, [&] { got.push_back(99); });
    f.frames(10);
    EXPECT_EQ(got, (std::vector<int>{7}));  // the built one waits until started
    owner->StartCoroutine(built);
    f.frame();
    EXPECT_EQ(got, (std::vector<int>{7, 99}));

    engine::Time::setTimeScale(0);
    owner->CallFunc(3, [&] { got.push_back(3); });
    // 300 frames are 5 s at normal speed, longer than the 3 s delay, so the delay must be counted
    // in scaled time.
    f.frames(300);
    EXPECT_EQ(got.size(), 2u);
    engine::Time::setTimeScale(1);
    // The 3 s call is still pending here. With the clock running again, the next 300 frames would
    // deliver it if it outlived its owner.
    f.scene.destroy(&owner->node());
    f.frames(300);
    EXPECT_EQ(got.size(), 2u);
}

TEST(ButtonSound, TogglingTwiceRestoresPictureVolumeAndTheStoredSwitch) {
    SceneFixture f;
    auto dir = std::filesystem::temp_directory_path() / ("gritmarch-sound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::PreferenceStore::setDirectory(dir.string());
    engine::PreferenceStore::deleteAll();
    SoundControl::ResetForTests();
    engine::Node* n = f.scene.createNode("SoundButton");
    auto* image = n->addComponent<engine::Image>();
    auto* button = n->addComponent<engine::Button>();
    auto* toggle = n->addComponent<ButtonSound>();
    toggle->spriteOn = engine::Sprite::create(nullptr, {0, 0, 1, 1});
    toggle->spriteOff = engine::Sprite::create(nullptr, {1, 0, 1, 1});
    f.frame();
    EXPECT_EQ(image->sprite, toggle->spriteOn);
    EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), 1);
    button->click();
    EXPECT_EQ(image->sprite, toggle->spriteOff);
    EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), 0);
    EXPECT_FALSE(Utils::IsSound());
    button->click();
    EXPECT_EQ(image->sprite, toggle->spriteOn);
    EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), 1);
    // The default of -1 tells a switch that was never stored from one stored as 0.
    EXPECT_EQ(engine::PreferenceStore::getInt("SOUND", -1), 1);
    SoundControl::ResetForTests();
    std::filesystem::remove_all(dir);
}

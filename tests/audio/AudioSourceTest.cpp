// Sources keep time in unscaled frames whether or not a device is open, so the game's waits for a
// clip's end are the same headless and with speakers.
#include <SDL_mixer.h>

#include <nlohmann/json.hpp>
#include <set>

#include "AudioFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"

using namespace engine;
using namespace audiotest;

namespace {

// The clip is set after the component has joined an active node, so the source stays silent until
// play() is called. A path that does not load leaves the clip null.
AudioSource* addSource(Scene& scene, const std::string& clipPath, bool loop = false) {
    Node* node = scene.createNode(clipPath);
    auto* source = node->addComponent<AudioSource>();
    source->clip = AudioClip::loadResource(clipPath);
    source->loop = loop;
    return source;
}

}  // namespace

// One second is 60 frames, so the source still plays after 59 and is over at the 60th, when its
// time goes back to 0 and it gives up its channel.
TEST_F(AudioTest, OneShotStopsPlayingOnceItsLengthHasPassed) {
    Audio::init(true);
    AudioSource* jump = addSource(scene, "Sounds/FX/Jump");  // 1 s
    EXPECT_FALSE(jump->isPlaying());
    jump->play();
    EXPECT_TRUE(jump->isPlaying());
    frames(59);
    EXPECT_TRUE(jump->isPlaying());
    EXPECT_NEAR(jump->time(), 59 / 60.0, 1e-4);
    frames(1);
    EXPECT_FALSE(jump->isPlaying());
    EXPECT_EQ(jump->time(), 0);
    EXPECT_EQ(jump->channel(), -1);

    // Playing again starts over, and the game's time scale has no say over sound.
    jump->play();
    Time::setTimeScale(0);
    frames(30);
    EXPECT_TRUE(jump->isPlaying());
    // Restarts halfway through. Without the restart the sound would end 30 frames from here, but
    // it has to last another 59.
    jump->play();
    frames(59);
    EXPECT_TRUE(jump->isPlaying());
    frames(1);
    EXPECT_FALSE(jump->isPlaying());
}

// After 45 frames 0.75 s have gone by, one lap of 0.5 s and 0.25 s of the next. Audio is never
// initialised here, so the timing does not depend on it.
TEST_F(AudioTest, LoopingSourceWrapsUntilStopped) {
    AudioSource* music = addSource(scene, "Sounds/FX/Shot", true);  // 0.5 s
    music->play();
    frames(45);  // 0.75 s
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.25, 1e-4);
    frames(600);
    EXPECT_TRUE(music->isPlaying());
    music->stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->time(), 0);
}

// The 120 paused frames must not count. The sound holds at 0.5 s and needs the remaining 30 frames
// after unpause(), checked as 29 and then 1.
TEST_F(AudioTest, PauseHoldsThePositionAndUnpauseGoesOn) {
    AudioSource* jump = addSource(scene, "Sounds/FX/Jump");
    jump->unpause();  // not paused: nothing happens
    EXPECT_FALSE(jump->isPlaying());
    jump->play();
    frames(30);
    jump->pause();
    EXPECT_FALSE(jump->isPlaying());
    EXPECT_TRUE(jump->isPaused());
    frames(120);
    EXPECT_NEAR(jump->time(), 0.5, 1e-4);
    jump->unpause();
    EXPECT_TRUE(jump->isPlaying());
    frames(29);
    EXPECT_TRUE(jump->isPlaying());
    frames(1);
    EXPECT_FALSE(jump->isPlaying());
    jump->pause();  // over already: stays over
    EXPECT_FALSE(jump->isPaused());
}

TEST_F(AudioTest, OverlappingEffectsAndMutingDoNotCutEachOther) {
    Audio::init(true);
    AudioSource* first = addSource(scene, "Sounds/FX/Jump");
    AudioSource* second = addSource(scene, "Sounds/FX/Jump");
    first->play();
    second->play();
    Audio::setMasterVolume(0);
    EXPECT_EQ(Audio::masterVolume(), 0);
    frames(30);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    first->stop();
    EXPECT_TRUE(second->isPlaying());
    // Values above 1 are clamped to 1.
    Audio::setMasterVolume(7);
    EXPECT_EQ(Audio::masterVolume(), 1);
}

TEST_F(AudioTest, PlayOnAwakeStartsOnEnableAndDisableStops) {
    Node* node = scene.createNode("Sound");
    // The node is switched off first so that the clip and loop are already set when the source is
    // enabled.
    node->setActive(false);
    auto* music = node->addComponent<AudioSource>();
    music->clip = AudioClip::loadResource("Sounds/FX/Shot");
    music->loop = true;
    node->setActive(true);
    EXPECT_TRUE(music->isPlaying());
    node->setActive(false);
    EXPECT_FALSE(music->isPlaying());
    // The flag is read on each enable, so clearing it now stops the next activation from starting
    // the sound.
    music->playOnAwake = false;
    node->setActive(true);
    EXPECT_FALSE(music->isPlaying());
    music->clip = nullptr;
    music->play();  // no clip: nothing to play
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, ScenesDeclareSourcesWithTheirFields) {
    // The scene data names its component type as a string, so the types have to be registered
    // before the object is built.
    registerEngineComponents();
    const auto object = nlohmann::json::parse(R"({
        "name": "Music",
        "components": [ { "type": "AudioSource", "clip": "Sounds/BG/Tone", "loop": true,
                          "playOnAwake": true, "volume": 0.5 } ]
    })");
    Node* node = SceneLoader::buildObject(scene, object, nullptr, "test");
    auto* source = node->getComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->clip->name(), "Tone");
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    // The clip lasts 0.4 s and this is a full second, so only the loop flag from the data can keep
    // it playing.
    frames(60);
    EXPECT_TRUE(source->isPlaying());
}

// The mixer path, driven through SDL's dummy driver: the same behaviour, now on real channels.
class MixerTest : public AudioTest {
protected:
    // The base set-up shuts audio down, so the driver must be opened after it. Where the driver is
    // not available the test is skipped, not failed.
    void SetUp() override {
        AudioTest::SetUp();
        if (!Audio::initWithDriver("dummy")) GTEST_SKIP() << "no SDL dummy audio driver";
    }
};

TEST_F(MixerTest, DecodedChunksMatchTheMeasuredLengths) {
    ASSERT_TRUE(Audio::hasDevice());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    // A loaded chunk is in the device's format, not the file's, so its byte length is turned into
    // seconds with the device's figures. At 44100 Hz, 16 bits and two channels a frame is 4 bytes,
    // and 176400 bytes are one second. The 2 ms tolerance allows for rounding in the conversion.
    const double frameBytes = SDL_AUDIO_BITSIZE(format) / 8.0 * channels;
    for (const char* path : {"Sounds/FX/Jump", "Sounds/FX/Shot", "Sounds/BG/Tone"}) {
        SCOPED_TRACE(path);
        auto clip = AudioClip::loadResource(path);
        ASSERT_TRUE(clip);
        ASSERT_TRUE(clip->chunk());
        EXPECT_NEAR(clip->chunk()->alen / frameBytes / rate, clip->length(), 0.002);
    }
}

// Both sources loop so that neither can run out while the channels are being checked.
TEST_F(MixerTest, SourcesSoundOnTheirOwnChannelsAndMutingKeepsThemGoing) {
    AudioSource* music = addSource(scene, "Sounds/BG/Tone", true);
    AudioSource* effect = addSource(scene, "Sounds/FX/Jump", true);
    music->setVolume(0.5f);
    music->play();
    effect->play();
    ASSERT_GE(music->channel(), 0);
    ASSERT_GE(effect->channel(), 0);
    EXPECT_NE(music->channel(), effect->channel());
    // A volume of -1 asks SDL_mixer for the current value without changing it.
    EXPECT_EQ(Mix_Volume(music->channel(), -1), MIX_MAX_VOLUME / 2);

    // Muting brings the channel volume to 0 but leaves the channel running, and the source's own
    // 0.5 comes back with the master volume.
    Audio::setMasterVolume(0);
    EXPECT_EQ(Mix_Volume(music->channel(), -1), 0);
    EXPECT_EQ(Mix_Volume(effect->channel(), -1), 0);
    EXPECT_TRUE(Mix_Playing(music->channel()));
    EXPECT_TRUE(Mix_Playing(effect->channel()));
    Audio::setMasterVolume(1);
    EXPECT_EQ(Mix_Volume(music->channel(), -1), MIX_MAX_VOLUME / 2);

    music->pause();
    EXPECT_TRUE(Mix_Paused(music->channel()));
    music->unpause();
    EXPECT_FALSE(Mix_Paused(music->channel()));
    music->pause();
    music->play();  // playing again after a pause starts over, audibly
    EXPECT_FALSE(Mix_Paused(music->channel()));
    EXPECT_TRUE(Mix_Playing(music->channel()));

    // Remembered before the stop, because the source reports -1 afterwards and the mixer channel
    // could no longer be checked.
    const int channel = effect->channel();
    effect->stop();
    EXPECT_EQ(effect->channel(), -1);
    EXPECT_FALSE(Mix_Playing(channel));

    // Closing the device leaves the sources keeping time silently.
    Audio::shutdown();
    EXPECT_EQ(music->channel(), -1);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(MixerTest, SwitchingMusicToAMissingTrackStopsTheOldOneAndNamesTheFile) {
    AudioSource* music = addSource(scene, "Sounds/BG/Tone", true);
    music->play();
    const int channel = music->channel();
    ASSERT_GE(channel, 0);
    ASSERT_TRUE(Mix_Playing(channel));
    for (int i = 0; i < 2; ++i) {  // the game asks again whenever a level starts
        // The load gives null, and play() with no clip must also end the sound that was running.
        // The second pass shows that a repeated miss is not logged again.
        music->clip = AudioClip::loadResource("Sounds/BG/Level_9");
        music->play();
    }
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->channel(), -1);
    EXPECT_FALSE(Mix_Playing(channel));
    EXPECT_EQ(logLinesMentioning("Sounds/BG/Level_9"), 1);
}

TEST_F(MixerTest, ChannelsGrowForOverlapsAndComeBackWhenOneShotsEnd) {
    std::vector<AudioSource*> shots;
    std::set<int> channels;
    for (int i = 0; i < 40; ++i) {
        shots.push_back(addSource(scene, "Sounds/FX/Shot"));
        shots.back()->play();
        channels.insert(shots.back()->channel());
    }
    EXPECT_EQ(channels.size(), 40u);
    // The set alone would accept one source without a channel, as -1 would count as a distinct
    // value.
    EXPECT_EQ(channels.count(-1), 0u);
    const int allocated = Audio::channelCount();
    EXPECT_GE(allocated, 40);

    frames(31);  // every shot (0.5 s) is over: their channels serve the next ones
    // Starts exactly as many sounds as there are channels. If even one of the finished shots still
    // held its channel, the pool would have to grow and the count would change.
    for (int i = 0; i < allocated; ++i) addSource(scene, "Sounds/FX/Shot")->play();
    EXPECT_EQ(Audio::channelCount(), allocated);
}

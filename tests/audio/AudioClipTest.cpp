// Clips load by resource path with exact lengths and no sound device; misses are logged once.
#include "AudioFixture.h"

using namespace engine;
using namespace audiotest;

// Writes WAV files of known size and checks that a clip reports the same numbers while no device
// is open.
TEST_F(AudioTest, ClipLengthsComeFromTheSamplesHeadless) {
    Audio::init(true);
    EXPECT_FALSE(Audio::hasDevice());
    EXPECT_EQ(logLinesMentioning("audio: no sound device, playing silently"), 1);

    struct Case {
        const char* name;
        uint32_t frames, rate;
        uint16_t channels, bits;
        float seconds;
    };
    // The length is frames divided by rate, and channels don't enter into it: Stereo8 is 11025 /
    // 22050 = 0.5 s, not 1 s. A file with no frames still gives a clip, of length 0, not null.
    const Case cases[] = {
        {"Mono16", 22050, 22050, 1, 16, 1.0f},    {"Stereo8", 11025, 22050, 2, 8, 0.5f},
        {"Stereo16", 11025, 44100, 2, 16, 0.25f}, {"Odd", 12345, 48000, 1, 16, 12345.0f / 48000.0f},
        {"Empty", 0, 22050, 1, 16, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeWav(root / "Sounds/FX" / (std::string(c.name) + ".wav"), c.frames, c.rate, c.channels, c.bits);
        auto clip = AudioClip::loadResource(std::string("Sounds/FX/") + c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->samples(), c.frames);
        EXPECT_EQ(clip->frequency(), int(c.rate));
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_FLOAT_EQ(clip->length(), c.seconds);
        EXPECT_EQ(clip->chunk(), nullptr);  // nothing decoded for a mixer that is not there
    }
}

TEST_F(AudioTest, OggVorbisLengthIsTheStreamsSampleCount) {
    auto clip = AudioClip::loadResource("Sounds/BG/Tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Tone");
    EXPECT_EQ(clip->path(), "Sounds/BG/Tone");
    EXPECT_EQ(clip->frequency(), 22050);
    // 8820 samples at 22050 per second are the 0.4 s expected below.
    EXPECT_EQ(clip->samples(), 8820);
    EXPECT_FLOAT_EQ(clip->length(), 0.4f);
}

TEST_F(AudioTest, ClipsAreCachedByPath) {
    auto a = AudioClip::loadResource("Sounds/FX/Jump");
    auto b = AudioClip::loadResource("Sounds/FX/Jump");
    ASSERT_TRUE(a);
    // Pointer equality: the second load must return the same object, not an equal copy.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, AudioClip::loadResource("Sounds/FX/Shot"));
    // An explicit extension finds the same file.
    EXPECT_FLOAT_EQ(AudioClip::loadResource("Sounds/FX/Jump.wav")->length(), 1.0f);
}

TEST_F(AudioTest, MissingOrBrokenClipsAreNullWithOneLogLine) {
    EXPECT_EQ(AudioClip::loadResource("Sounds/FX/Nope"), nullptr);
    // Asked for twice on purpose: the second miss must return null again without adding a log
    // line.
    EXPECT_EQ(AudioClip::loadResource("Sounds/FX/Nope"), nullptr);
    EXPECT_EQ(logLinesMentioning("Sounds/FX/Nope"), 1);

    std::ifstream ogg(root / "Sounds/BG/Tone.ogg", std::ios::binary);
    // The first iterator has extra parentheses because without them the line would declare a
    // function. The bytes come from a valid file, so a piece cut from its start has a genuine
    // header.
    std::string oggBytes((std::istreambuf_iterator<char>(ogg)), std::istreambuf_iterator<char>());
    struct Case {
        const char* file;
        std::string bytes;
    };
    // Each entry breaks in a different way. CutRiff passes its length, 16, because the literal
    // contains zero bytes and would otherwise end at the first one.
    const Case cases[] = {
        {"Garbage.wav", "\x01\x02\x03 not a sound at all, just bytes \xff\xfe"},
        {"Empty.wav", ""},
        {"CutRiff.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16)},  // a header cut inside its format chunk
        {"HeadersOnly.ogg", oggBytes.substr(0, 120)},                      // identification page and no audio
        {"NotVorbis.ogg", "OggS" + std::string(200, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ofstream(root / "Sounds/FX" / c.file, std::ios::binary) << c.bytes;
        // Drops the extension, so "CutRiff.wav" is asked for as Sounds/FX/CutRiff, the way other
        // clips are.
        const std::string path = "Sounds/FX/" + fs::path(c.file).stem().string();
        EXPECT_EQ(AudioClip::loadResource(path), nullptr);
        EXPECT_EQ(AudioClip::loadResource(path), nullptr);
        // A broken file is logged with its full path on disk, and two attempts must leave one
        // line.
        EXPECT_EQ(logLinesMentioning((root / "Sounds/FX" / c.file).string()), 1);
    }
}

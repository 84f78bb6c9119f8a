// The voice synthesiser and the voice text form of the sound generator.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "tools/sfxgen/Synth.h"
#include "tools/sfxgen/VoiceText.h"

namespace {

using sfx::Voice;
using sfx::Wave;

// Counts the clocks until the register holds its starting value again. The start is read back from
// the register rather than taken from the seed, because a zero seed is expected to run a full
// sequence and so cannot stay zero. The limit of 40000 lies above the longest possible 15-bit
// cycle, 2^15 - 1 = 32767, and a result of 0 means the start never came back.
size_t LfsrPeriod(uint16_t seed, bool shortMode) {
    sfx::Lfsr lfsr(seed, shortMode);
    const uint16_t start = lfsr.Register();
    for (size_t n = 1; n <= 40000; ++n) {
        lfsr.Clock();
        if (lfsr.Register() == start) return n;
    }
    return 0;
}

// Counts sign changes between neighbours within [from, to). Zero counts as positive, so a silent
// start running into a positive sample adds nothing. The caller must keep to within the vector's
// size.
size_t ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    size_t n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

TEST(Lfsr, LongModeRunsTheFullSequenceAndShortModeTheMetallicLoop) {
    EXPECT_EQ(LfsrPeriod(0x5A3C, false), 32767u);
    const size_t shortPeriod = LfsrPeriod(1, true);
    // In short mode the loop length depends on the register's contents, so either of the two known
    // lengths is accepted.
    EXPECT_TRUE(shortPeriod == 93u || shortPeriod == 31u) << shortPeriod;
    EXPECT_EQ(LfsrPeriod(0, false), 32767u) << "a zero seed must not lock the register";
}

TEST(Envelope, FollowsAttackDecaySustainAndRelease) {
    Voice v;
    v.attack = 0.1;
    v.decay = 0.1;
    v.sustain = 0.5;
    v.gate = 0.4;
    v.release = 0.2;
    struct Case {
        double t, level;
    };
    // The gate runs from the start of the note, so it includes attack and decay. At 0.15 the decay
    // is halfway from 1 to 0.5, giving 0.75; at 0.5 the release is halfway from 0.5 to 0, giving
    // 0.25.
    for (const Case c : {Case{-0.01, 0.0},
                         {0.0, 0.0},
                         {0.05, 0.5},
                         {0.1, 1.0},
                         {0.15, 0.75},
                         {0.3, 0.5},
                         {0.5, 0.25},
                         {0.6, 0.0},
                         {1.0, 0.0}}) {
        EXPECT_NEAR(sfx::EnvelopeAt(v, c.t), c.level, 1e-9) << "t=" << c.t;
    }
    v.gate = 0.05;  // released mid-attack: falls from where it got to
    // The attack had reached 0.5 at the gate's end, and 0.15 is halfway through the 0.2 release,
    // so 0.25 is left.
    EXPECT_NEAR(sfx::EnvelopeAt(v, 0.15), 0.25, 1e-9);
    EXPECT_DOUBLE_EQ(sfx::VoiceLength(v), 0.25);
}

TEST(RenderVoice, HasTheVoiceLengthStartsSilentAndIsRepeatable) {
    for (Wave w : {Wave::Square, Wave::Triangle, Wave::Saw, Wave::Noise, Wave::PeriodicNoise}) {
        Voice v;
        v.wave = w;
        v.delay = 0.01;
        v.gate = 0.1;
        v.release = 0.05;
        const auto a = sfx::RenderVoice(v, 440, 22050);
        // Delay, gate and release add up to 0.16 s, which is 3528 samples. The delay takes 220.5
        // of them, so index 220 is the last one inside it.
        ASSERT_EQ(a.size(), static_cast<size_t>(std::llround(0.16 * 22050))) << static_cast<int>(w);
        EXPECT_EQ(a[0], 0.0f);
        EXPECT_EQ(a[220], 0.0f) << "still inside the delay";
        EXPECT_LT(std::fabs(a.back()), 0.01f) << "the release ends near silence";
        EXPECT_GT(sfx::Peak(a), 0.5f);
        EXPECT_LE(sfx::Peak(a), 1.3f);
        // The comparison is exact, so the noise waves must start from the voice's own seed and not
        // from state left by an earlier call.
        EXPECT_EQ(a, sfx::RenderVoice(v, 440, 22050)) << "same voice, same samples";
    }
}

TEST(RenderVoice, PitchFollowsFrequencySlideAndArpeggio) {
    Voice v;
    v.wave = Wave::Square;
    v.gate = 1.0;
    const int sr = 44100;
    // A steady 441 Hz square crosses zero twice a period.
    EXPECT_NEAR(ZeroCrossings(sfx::RenderVoice(v, 441, sr), 0, sr), 882, 4);
    // Falling a full octave a second: the second half is clearly lower than the first.
    v.slide = -12;
    const auto slid = sfx::RenderVoice(v, 880, sr);
    // Falling from 880 Hz to 440 Hz gives about 372 periods in the first half second and 263 in
    // the second, a ratio near 1.41, so 5/4 leaves a margin.
    EXPECT_GT(ZeroCrossings(slid, 0, sr / 2), ZeroCrossings(slid, sr / 2, sr) * 5 / 4);
    // An arpeggio of +0/+12 spends half its steps an octave up: about 1.5x the crossings.
    v.slide = 0;
    v.arp = {0, 12};
    v.arpRate = 10;
    // Half a second at 441 Hz gives 441 crossings and half a second at 882 Hz gives 882, together
    // 1323.
    EXPECT_NEAR(ZeroCrossings(sfx::RenderVoice(v, 441, sr), 0, sr), 882 * 1.5, 20);
}

// A plain square between -1 and 1 at duty 0.125 averages 0.125 - 0.875 = -0.75. The voice has to
// take that offset out, or narrow pulses would push the mix off centre.
TEST(RenderVoice, SquareStaysCentredAtAnyDuty) {
    for (double duty : {0.125, 0.25, 0.5}) {
        Voice v;
        v.duty = duty;
        v.gate = 0.5;
        const auto s = sfx::RenderVoice(v, 441, 44100);
        double sum = 0;
        for (float x : s) sum += x;
        EXPECT_LT(std::fabs(sum / s.size()), 0.01) << "duty " << duty;
    }
}

TEST(MixInto, AddsAndWrapsOnlyWhenAsked) {
    std::vector<float> dst(4, 1.0f);
    // Offset 2 leaves room for two of the three samples. The third falls past the end and is
    // dropped here, while the wrapping call below adds it to index 0: 1 + 3 = 4.
    sfx::MixInto(dst, {1, 2, 3}, 2, false);
    EXPECT_EQ(dst, (std::vector<float>{1, 1, 2, 3}));
    sfx::MixInto(dst, {1, 2, 3}, 2, true);
    EXPECT_EQ(dst, (std::vector<float>{4, 1, 3, 5}));
}

TEST(Normalise, PutsThePeakAtTheTarget) {
    std::vector<float> s = {0.1f, -0.4f, 0.2f};
    sfx::Normalise(s, -6.0);
    EXPECT_NEAR(sfx::Peak(s), std::pow(10.0, -6.0 / 20.0), 1e-6);
    // The peak is taken by magnitude, so -0.4 sets the gain, about 0.501 / 0.4 = 1.25. One gain
    // for the whole buffer keeps the ratios between samples.
    EXPECT_NEAR(s[0], -s[1] / 4, 1e-6);
    // Silence has no peak to scale from, so it must come back as zeros and not as the result of a
    // division by zero.
    std::vector<float> silent(3, 0.0f);
    sfx::Normalise(silent, -3.0);
    EXPECT_EQ(sfx::Peak(silent), 0.0f);
}

TEST(VoiceText, ReadsNoteNames) {
    struct Case {
        const char* text;
        int midi;
    };
    // Octave n starts at 12 * (n + 1): Bb1 is 24 + 10 = 34 and F#5 is 72 + 6 = 78.
    for (const Case c :
         {Case{"C4", 60}, {"A4", 69}, {"C#4", 61}, {"Db4", 61}, {"B3", 59}, {"Bb1", 34}, {"F#5", 78}, {"C0", 12}}) {
        int midi = -1;
        EXPECT_TRUE(sfx::ParseNote(c.text, midi)) << c.text;
        EXPECT_EQ(midi, c.midi) << c.text;
    }
    // Letters must be capitals and the octave a single digit. C9 is refused although its number,
    // 120, would fit the MIDI range.
    for (const char* bad : {"", "C", "H4", "C#", "c4", "C44", "E#x4", "C9"}) {
        int midi = -1;
        EXPECT_FALSE(sfx::ParseNote(bad, midi)) << bad;
    }
    EXPECT_NEAR(sfx::NoteHz(69), 440.0, 1e-9);
    EXPECT_NEAR(sfx::NoteHz(57), 220.0, 1e-9);
}

TEST(VoiceText, ReadsSettingsAndSkipsComments) {
    const auto words = sfx::SplitWords("  pnoise freq=5000 arp=0,4,7 note=A4 seed=0x1F vol=0.5 # a comment");
    ASSERT_EQ(words.size(), 6u);
    const Voice v = sfx::ParseVoice(words, 0, "t.txt:1");
    EXPECT_EQ(v.wave, Wave::PeriodicNoise);
    EXPECT_NEAR(v.freq, 440.0, 1e-9) << "note= comes after freq= and wins";
    EXPECT_EQ(v.arp, (std::vector<int>{0, 4, 7}));
    EXPECT_EQ(v.seed, 0x1F);
    EXPECT_DOUBLE_EQ(v.vol, 0.5);
    EXPECT_EQ(sfx::SplitWords("lead F#5 . # rest").size(), 3u) << "a sharp is no comment";
}

TEST(VoiceText, RejectsBadVoicesNamingTheLine) {
    for (const char* bad : {"organ freq=1", "square freq=abc", "square volume=1", "square freq", "square freq=0",
                            "square release=-1", "square arp=", "square note=Q4"}) {
        try {
            sfx::ParseVoice(sfx::SplitWords(bad), 0, "fx.txt:7");
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const std::runtime_error& e) {
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the message begins with the given place.
            EXPECT_EQ(std::string(e.what()).rfind("fx.txt:7: ", 0), 0u) << e.what();
        }
    }
}

}  // namespace

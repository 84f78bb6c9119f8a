// The tracker-like tune notation and the rendering of tunes into one-shot jingles and seamless loops.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/sfxgen/Tune.h"
#include "tools/sfxgen/VoiceText.h"

namespace {

const char* kSmallTune = R"(
# two channels and drums
tempo 150
rows_per_beat 4
instrument lead square duty=0.5 release=0.3
instrument bass triangle release=0.02
drum K triangle freq=150 slide=-70 gate=0.04 release=0.06
drum H noise freq=18000 gate=0.01 release=0.02

pattern A
  lead  C5 . . -   E4:047 . | G#4 .
  bass  C2 . C3 .  - - C2 .
  drums K . H .    K+H . . H
end
pattern B
  lead  . . A4 .
end
song A B A
)";

std::string ErrorOf(const std::string& text) {
    try {
        sfx::ParseTune(text, "tune.txt");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(TuneParse, TurnsRowsIntoNotesAndDrumHits) {
    const sfx::Tune t = sfx::ParseTune(kSmallTune, "small.txt");
    EXPECT_EQ(t.rows, 8u + 4u + 8u);
    std::vector<const sfx::TuneEvent*> lead, drums;
    for (const auto& e : t.events) {
        if (e.channel == "lead") lead.push_back(&e);
        if (e.channel == "drums") drums.push_back(&e);
    }
    // Pattern A: C5 held 3 rows then a rest, E4 with its arpeggio for 2 rows, G#4 for 2 rows (the bar
    // line is only for the eye). Pattern B's leading holds extend that G#4; then A4 and A again.
    ASSERT_EQ(lead.size(), 3u + 1u + 3u);
    EXPECT_EQ(lead[0]->midi, 72);
    EXPECT_EQ(lead[0]->rows, 3u);
    EXPECT_EQ(lead[1]->arp, (std::vector<int>{0, 4, 7}));
    EXPECT_EQ(lead[1]->rows, 2u);
    EXPECT_EQ(lead[2]->midi, 68);
    EXPECT_EQ(lead[2]->rows, 4u) << "holds at the start of a pattern extend the note before";
    EXPECT_EQ(lead[3]->row, 10u);
    EXPECT_EQ(lead[4]->row, 12u);
    // K H K+H H per pass of A: 5 hits, twice.
    EXPECT_EQ(drums.size(), 10u);
    EXPECT_EQ(drums[2]->row, 4u);
    EXPECT_EQ(drums[3]->row, 4u);
    EXPECT_EQ(sfx::SamplesPerRow(t, 44100), 4410u);
}

TEST(TuneParse, RejectsMalformedTunesNamingTheFile) {
    const std::string head = "instrument lead square\ndrum K noise\n";
    struct Case {
        std::string text, expect;
    };
    for (const Case& c : {
             Case{head + "pattern A\n lead C4 .\n drums K\nend\nsong A\n",
                  "tune.txt:6: pattern 'A' channel lead has 2 rows, others 1"},
             Case{head + "pattern A\n lead C4\nend\nsong B\n", "unknown pattern 'B'"},
             Case{head + "pattern A\n organ C4\nend\nsong A\n", "tune.txt:4: unknown channel 'organ'"},
             Case{head + "pattern A\n drums X\nend\nsong A\n", "unknown drum 'X'"},
             Case{head + "pattern A\n lead Q4\nend\nsong A\n", "bad note 'Q4'"},
             Case{head + "pattern A\n lead C4\nend\n", "no 'song' line"},
             Case{head + "pattern A\n lead C4\n", "no 'end'"},
             Case{head + "tempo fast\n", "tune.txt:3: expected a number"},
             Case{head + "volume 3\n", "unknown directive 'volume'"},
             Case{head + "rows_per_beat 0.5\n", "tune.txt:3: rows_per_beat must be a whole number"},
             Case{"instrument lead organ\n", "tune.txt:1: unknown wave 'organ'"},
         }) {
        const std::string err = ErrorOf(c.text);
        EXPECT_NE(err.find(c.expect), std::string::npos) << "got: '" << err << "' for:\n" << c.text;
        EXPECT_EQ(err.rfind("tune.txt", 0), 0u) << err;
    }
}

// Playing the loop on repeat must sound exactly like the tune performed without end: the loop
// equals both the second and the third pass of a continuous rendering, so the step from its last
// sample back to its first is the ordinary step from the second pass into the third.
void ExpectSeamlessLoop(const sfx::Tune& tune, int sampleRate) {
    const auto loop = sfx::RenderTune(tune, sampleRate, sfx::TuneMode::Loop);
    const auto endless = sfx::RenderTune(tune, sampleRate, sfx::TuneMode::Once, 3);
    const size_t pass = tune.rows * sfx::SamplesPerRow(tune, sampleRate);
    ASSERT_EQ(loop.size(), pass);
    ASSERT_GE(endless.size(), 3 * pass);
    double worst = 0;
    for (size_t i = 0; i < pass; ++i) {
        worst = std::max(worst, std::fabs(double(loop[i]) - endless[pass + i]));
        worst = std::max(worst, std::fabs(double(loop[i]) - endless[2 * pass + i]));
    }
    EXPECT_LT(worst, 1e-4);
}

TEST(TuneRender, SmallTuneLoopsSeamlesslyAndPlaysOnceWithItsTail) {
    const sfx::Tune t = sfx::ParseTune(kSmallTune, "small.txt");
    ExpectSeamlessLoop(t, 22050);
    // The lead's last note rings 0.3 s past the end: a one-shot keeps that tail.
    const auto once = sfx::RenderTune(t, 22050, sfx::TuneMode::Once);
    const size_t pass = t.rows * sfx::SamplesPerRow(t, 22050);
    EXPECT_GT(once.size(), pass + 22050 / 5);
    EXPECT_EQ(sfx::RenderTune(t, 22050, sfx::TuneMode::Loop), sfx::RenderTune(t, 22050, sfx::TuneMode::Loop));
}

TEST(TuneRender, GameMusicLoopsSeamlesslyAndLastsLongEnough) {
    for (const char* name : {"Title", "Level"}) {
        const std::string file = std::string("tools/sfxgen/music/") + name + ".txt";
        const sfx::Tune t = sfx::ParseTune(sfx::ReadTextFile(file), file);
        SCOPED_TRACE(name);
        EXPECT_GE(t.rows * sfx::SamplesPerRow(t, 22050) / 22050.0, 45.0);
        ExpectSeamlessLoop(t, 22050);
    }
}

}  // namespace

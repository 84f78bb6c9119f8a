// The generated sound clips under content/Sounds: they load, fit their use, loop cleanly and are
// exactly what the generator makes from the sources in tools/sfxgen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "tools/sfxgen/ClipTable.h"

namespace {

namespace fs = std::filesystem;
using sfx::ClipKind;

// Examines the sound files both as decoded samples and as raw bytes. The clip table drives the
// ClipFiles tests, which share one mixer opened for the whole suite and use its rate to turn
// sample counts into seconds. The regeneration test needs no mixer: it runs the built sfxgen into
// a temporary folder and compares the result with content/Sounds. Paths to content and tools are
// relative, so the tests must run from the directory that holds both.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

fs::path ContentPath(const sfx::ClipInfo& clip) { return fs::path("content") / sfx::ClipPath(clip); }

class ClipFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        int channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate_, &format, &channels);
        // Decode treats the mixer's buffer as one 16-bit sample after another. With two channels
        // or another format, its lengths and steps would be wrong, so the suite stops here.
        ASSERT_EQ(channels, 1);
        ASSERT_EQ(format, AUDIO_S16SYS);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // The clip as the mixer plays it: mono 16-bit samples at the mixer's rate.
    static std::vector<int16_t> Decode(const fs::path& p) {
        Mix_Chunk* chunk = Mix_LoadWAV(p.string().c_str());
        if (!chunk) {
            // The failure is recorded but the caller carries on with an empty clip, which then
            // counts as 0 seconds long.
            ADD_FAILURE() << p << ": " << Mix_GetError();
            return {};
        }
        // alen counts bytes, and a mono 16-bit sample takes two.
        std::vector<int16_t> s(chunk->alen / 2);
        std::copy_n(reinterpret_cast<const int16_t*>(chunk->abuf), s.size(), s.data());
        Mix_FreeChunk(chunk);
        return s;
    }

    static int rate_;
};
int ClipFiles::rate_ = 0;

TEST_F(ClipFiles, EveryClipLoadsAndLastsAsLongAsItsUseNeeds) {
    // Pins the table's size, so that the loop cannot pass by visiting an empty or shortened list.
    ASSERT_EQ(sfx::Clips().size(), 18u);
    uintmax_t total = 0;
    for (const auto& clip : sfx::Clips()) {
        const fs::path p = ContentPath(clip);
        SCOPED_TRACE(p.string());
        ASSERT_TRUE(fs::exists(p));
        total += fs::file_size(p);
        // For example, 66150 samples at a rate of 44100 last 1.5 s.
        const double seconds = double(Decode(p).size()) / rate_;
        switch (clip.kind) {
            case ClipKind::Music:
                EXPECT_GE(seconds, 45.0);
                EXPECT_LE(seconds, 90.0);
                break;
            case ClipKind::Jingle:
                EXPECT_GE(seconds, 1.5);
                EXPECT_LE(seconds, 4.0);
                break;
            case ClipKind::Effect:
                EXPECT_GE(seconds, 0.05);
                EXPECT_LE(seconds, 1.5);
                break;
        }
    }
    EXPECT_LT(total, 3u * 1024 * 1024) << "sounds ship inside the game";
}

TEST_F(ClipFiles, EffectsAre16BitMonoWavsStartingSilentAndNeverClipping) {
    for (const auto& clip : sfx::Clips()) {
        // Music is Vorbis and has no RIFF header to read; jingles are checked along with the
        // effects.
        if (clip.kind == ClipKind::Music) continue;
        const fs::path p = ContentPath(clip);
        SCOPED_TRACE(p.string());
        const std::string b = ReadBytes(p);
        // The header fields are read at fixed offsets within the first 44 bytes, so a shorter file
        // must stop the test here.
        ASSERT_GT(b.size(), 44u);
        // WAV numbers are little-endian: bytes 2C 01 give 0x012C, or 300. The uint8_t casts matter
        // because a plain char of 0x80 or more may be negative and would set the upper bits.
        auto u16 = [&b](size_t at) { return unsigned(uint8_t(b[at])) | unsigned(uint8_t(b[at + 1])) << 8; };
        auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(u16(20), 1u) << "PCM";
        EXPECT_EQ(u16(22), 1u) << "mono";
        EXPECT_EQ(u32(24), unsigned(sfx::kEffectRate));
        EXPECT_EQ(u16(34), 16u);
        ASSERT_EQ(b.substr(36, 4), "data");
        // The data chunk has to start right after the plain header and fill the rest of the file,
        // so extra chunks before or after it fail.
        ASSERT_EQ(u32(40), b.size() - 44);
        int peak = 0;
        // Each sample becomes signed 16-bit, then int before abs, so that -32768 gives 32768
        // instead of overflowing.
        for (size_t at = 44; at + 1 < b.size(); at += 2) peak = std::max(peak, std::abs(int(int16_t(u16(at)))));
        // Decibels relative to full scale: a peak of 16384 is half, about -6 dB, and passes. The
        // limits allow peaks from roughly 8230 to 24570. A silent clip gives minus infinity and
        // fails the lower one.
        const double peakDb = 20 * std::log10(peak / 32768.0);
        EXPECT_LE(peakDb, -2.5);
        EXPECT_GE(peakDb, -12.0) << "too quiet to hear over the music";
        EXPECT_LT(std::abs(int(int16_t(u16(44)))), 300) << "a clip that starts loud clicks";
    }
}

// The step from the last sample back to the first is no bigger than a typical (median) step of
// the waveform itself: a click would be a jump many times that.
TEST_F(ClipFiles, MusicLoopsWithoutAClick) {
    for (const auto& clip : sfx::Clips()) {
        if (clip.kind != ClipKind::Music) continue;
        SCOPED_TRACE(clip.name);
        const auto s = Decode(ContentPath(clip));
        ASSERT_GT(s.size(), 1000u);
        std::vector<int> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        // Puts the median in its place without sorting the rest: for steps 9, 2, 5, 1, 4 the
        // middle index is 2 and the value there becomes 4.
        std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
        const int typical = steps[steps.size() / 2];
        const int seam = std::abs(s.front() - s.back());
        EXPECT_LE(seam, typical) << "seam " << seam << " vs median step " << typical;
    }
}

TEST_F(ClipFiles, EveryClipSoundsDifferent) {
    // Whole decoded clips are the keys, so two files with different bytes but the same samples
    // still count as duplicates.
    std::set<std::vector<int16_t>> seen;
    for (const auto& clip : sfx::Clips())
        EXPECT_TRUE(seen.insert(Decode(ContentPath(clip))).second) << clip.name << " duplicates another clip";
}

// The music is Vorbis, encoded on x86-64. Debian's ARM builds of libvorbis round the encoder's
// floating point otherwise (fused multiply-adds), so there only the clips' samples, which the
// generator computes the same everywhere, are compared byte for byte, and the music must exist.
#if defined(__x86_64__)
constexpr bool kSameEncoderAsTheCommittedMusic = true;
#else
constexpr bool kSameEncoderAsTheCommittedMusic = false;
#endif

TEST(ClipRegeneration, GeneratorRebuildsTheCommittedClipsByteForByte) {
    const fs::path tool = fs::path(GRITMARCH_BINARY_DIR) / "sfxgen";
    ASSERT_TRUE(fs::exists(tool)) << tool << " is not built";
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path out = fs::temp_directory_path() / ("gritmarch-sfxgen-" + std::to_string(getpid()));
    fs::remove_all(out);
    const std::string cmd =
        GRITMARCH_TOOL_RUNNER + tool.string() + " --out " + out.string() + " --src tools/sfxgen > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // Both sets hold paths relative to their own root, beginning with Sounds, so they can be
    // compared directly.
    std::set<fs::path> committed;
    for (const auto& e : fs::recursive_directory_iterator("content/Sounds"))
        if (e.is_regular_file()) committed.insert(fs::relative(e.path(), "content"));
    std::set<fs::path> made;
    for (const auto& e : fs::recursive_directory_iterator(out / "Sounds"))
        if (e.is_regular_file()) made.insert(fs::relative(e.path(), out));
    // Equality works both ways: it catches a committed file the generator no longer makes as well
    // as a new one that was not committed.
    EXPECT_EQ(made, committed) << "content/Sounds holds exactly the generated clips";
    for (const auto& rel : made) {
        // Skips only the byte comparison; the set comparison above has already required the music
        // file to exist.
        if (!kSameEncoderAsTheCommittedMusic && rel.extension() == ".ogg") continue;
        EXPECT_TRUE(ReadBytes(out / rel) == ReadBytes(fs::path("content") / rel)) << rel << " differs: run make assets";
    }
    fs::remove_all(out);
}

}  // namespace

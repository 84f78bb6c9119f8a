/*
 * Gives each audio test a fresh start. SetUp resets the engine's shared audio, clip cache, log and
 * clock, empties a folder named after the running test and makes it the content root, then fills
 * it with two generated WAV files and a copied OGG. The WAV bytes are built in memory through the
 * put helpers and written in one go.
 */
#pragma once
// A scratch content folder with clips written by the tests, and a scene to put sources in.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/ContentRoot.h"
#include "tests/support/LogLines.h"

namespace audiotest {

namespace fs = std::filesystem;

// Low byte first, as WAV requires; bits above 16 are dropped, so 0x12345 is written as 45 23.
inline void put16(std::string& s, uint32_t v) {
    s += char(v & 0xff);
    s += char((v >> 8) & 0xff);
}
inline void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xffff);
    put16(s, v >> 16);
}

/// A PCM WAV file of frames sample frames of a quiet square wave.
inline void writeWav(const fs::path& file, uint32_t frames, uint32_t rate, uint16_t channels, uint16_t bits) {
    const uint32_t frameBytes = channels * bits / 8u;
    std::string data;
    for (uint32_t i = 0; i < frames; ++i)
        for (uint16_t c = 0; c < channels; ++c) {
            // 50 frames high, then 50 low: a period of 100 frames, about 220 Hz at a rate of
            // 22050.
            const bool high = (i / 50) % 2 == 0;
            // 8-bit WAV samples are unsigned around 128, so 140 and 116 lie 12 either side of
            // silence; 16-bit ones are signed.
            if (bits == 8)
                data += char(high ? 140 : 116);
            else
                put16(data, high ? 2000u : uint32_t(uint16_t(-2000)));
        }
    std::string out = "RIFF";
    // The RIFF size excludes its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36.
    put32(out, 36 + uint32_t(data.size()));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * frameBytes);
    put16(out, uint16_t(frameBytes));
    put16(out, bits);
    out += "data";
    put32(out, uint32_t(data.size()));
    out += data;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << out;
}

/// Advances unscaled (and scaled) time by n frames of 1/60 s.
inline void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Time::beginFrame();
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Audio::shutdown();
        engine::Audio::setMasterVolume(1);
        engine::AudioClip::clearCache();
        engine::Log::setPrintLevel(engine::Log::Level::Error);
        engine::Log::clear();
        engine::Time::reset();
        root = fs::path(GRITMARCH_BINARY_DIR) / "scratch" / "audio" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root);
        engine::setContentRoot(root);
        writeWav(root / "Sounds/FX/Jump.wav", 22050, 22050, 1, 16);  // exactly 1 s
        writeWav(root / "Sounds/FX/Shot.wav", 11025, 22050, 2, 8);   // exactly 0.5 s
        fs::create_directories(root / "Sounds/BG");
        fs::copy_file(fs::path(GRITMARCH_SOURCE_DIR) / "tests/audio/fixtures/tone-0.4s.ogg",
                      root / "Sounds/BG/Tone.ogg");
        engine::Scene::setActive(&scene);
    }
    void TearDown() override {
        // The scene is a member destroyed after TearDown, so the active pointer is cleared while
        // it still exists.
        engine::Scene::setActive(nullptr);
        engine::Audio::shutdown();
        engine::AudioClip::clearCache();
    }

    fs::path root;
    engine::Scene scene{"audio test"};
};

}  // namespace audiotest

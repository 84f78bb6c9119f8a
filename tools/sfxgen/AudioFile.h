#pragma once
// Writers for the generated clips: 16-bit mono WAV, and Ogg Vorbis for the long music loops.
// Both give the same bytes for the same samples (the Ogg stream serial number is fixed).
#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

// Float samples (-1..1) to 16-bit, rounded and clamped.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);

std::string EncodeWav(const std::vector<float>& samples, int sampleRate);

// `title` goes into the comment header, along with LOOPSTART/LOOPLENGTH covering the whole clip.
std::string EncodeOgg(const std::vector<float>& samples, int sampleRate, const std::string& title);

// Writes `bytes` to `path`, creating missing folders; throws naming the file on failure.
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace sfx

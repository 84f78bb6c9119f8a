#pragma once
// The game's 18 sound clips: their names, kinds, formats and where they land under content/.
#include <string>
#include <vector>

namespace sfx {

constexpr int kEffectRate = 22050;  // effects and jingles, WAV
constexpr int kMusicRate = 44100;   // music loops, Ogg Vorbis
constexpr double kPeakDb = -3.0;    // clips are normalised to this peak unless an effect asks for less

enum class ClipKind { Music, Jingle, Effect };

struct ClipInfo {
    const char* name;  // the name the game plays it by
    ClipKind kind;
};

// In the order the game's sound table loads them.
const std::vector<ClipInfo>& Clips();

// Path of a clip relative to the content root, e.g. "Sounds/FX/Button.wav".
std::string ClipPath(const ClipInfo& clip);

}  // namespace sfx

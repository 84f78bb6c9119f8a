#pragma once
// The table of sound effects, read from tools/sfxgen/effects.txt:
//   effect <Name> [peak=<dBFS>]
//     <voice>        one line per layer, in the voice text form (VoiceText.h)
// All layers start together (a layer's `delay` staggers it) and are summed.
#include <string>
#include <vector>

#include "Synth.h"

namespace sfx {

struct Effect {
    std::string name;
    std::vector<Voice> voices;
    double peakDb = -3.0;  // normalised peak; frequent or minor sounds sit lower
};

std::vector<Effect> ParseEffects(const std::string& text, const std::string& fileName);

// The summed layers, not yet normalised; as long as the longest layer.
std::vector<float> RenderEffect(const Effect& effect, int sampleRate);

}  // namespace sfx

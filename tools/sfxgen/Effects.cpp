/*
 * Reads the effects text into a list of named voice stacks and renders one stack to samples.
 * Parsing goes line by line, and a voice line belongs to the latest effect line above it.
 * Rendering sums the voices without limiting the level, so the caller has to normalise the result.
 */
#include "Effects.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "VoiceText.h"

namespace sfx {

std::vector<Effect> ParseEffects(const std::string& text, const std::string& fileName) {
    std::vector<Effect> effects;
    std::stringstream in(text);
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        const std::string where = fileName + ":" + std::to_string(lineNo);
        const auto words = SplitWords(line);
        if (words.empty()) continue;
        if (words[0] == "effect") {
            if (words.size() < 2 || words.size() > 3)
                throw std::runtime_error(where + ": expected 'effect <Name> [peak=<dB>]'");
            for (const Effect& e : effects)
                if (e.name == words[1]) throw std::runtime_error(where + ": effect '" + words[1] + "' defined twice");
            Effect e{words[1], {}};
            if (words.size() == 3) {
                char* end = nullptr;
                const char* text = words[2].c_str();
                if (words[2].rfind("peak=", 0) == 0) e.peakDb = std::strtod(text + 5, &end);
                // One test covers several mistakes: end stays null when the peak= prefix is
                // missing, equals text + 5 when no number follows, and stops at the d in
                // peak=-6dB.
                if (!end || *end != '\0' || end == text + 5 || e.peakDb > 0)
                    throw std::runtime_error(where + ": expected peak=<dB at or below 0>, got '" + words[2] + "'");
            }
            effects.push_back(e);
            continue;
        }
        if (effects.empty()) throw std::runtime_error(where + ": voice line before any 'effect'");
        effects.back().voices.push_back(ParseVoice(words, 0, where));
    }
    // This has to wait for the end of the text, since an effect's voices come after its own line.
    for (const Effect& e : effects)
        if (e.voices.empty()) throw std::runtime_error(fileName + ": effect '" + e.name + "' has no voice");
    return effects;
}

std::vector<float> RenderEffect(const Effect& effect, int sampleRate) {
    size_t length = 0;
    std::vector<std::vector<float>> layers;
    for (const Voice& v : effect.voices) {
        // Layers are rendered before mixing because the buffer must fit the longest one; MixInto
        // without wrap would drop anything past its end.
        layers.push_back(RenderVoice(v, v.freq, sampleRate));
        length = std::max(length, layers.back().size());
    }
    std::vector<float> out(length, 0.0f);
    for (const auto& layer : layers) MixInto(out, layer, 0, false);
    return out;
}

}  // namespace sfx

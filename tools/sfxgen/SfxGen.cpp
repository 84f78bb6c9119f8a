/*
 * Drives the whole build: reads the effects, then walks the clip table, rendering, normalising,
 * encoding and writing one clip at a time. Effects are looked up by clip name, while music and
 * jingles each read their own tune file. The first error stops the run by exception, and clips
 * written before it stay on disk.
 */
#include "SfxGen.h"

#include <map>
#include <stdexcept>

#include "AudioFile.h"
#include "Effects.h"
#include "Synth.h"
#include "Tune.h"
#include "VoiceText.h"

namespace sfx {

std::vector<std::string> GenerateAll(const std::string& srcDir, const std::string& outDir) {
    const std::string effectsFile = srcDir + "/effects.txt";
    std::map<std::string, Effect> effects;
    for (Effect& e : ParseEffects(ReadTextFile(effectsFile), effectsFile)) effects[e.name] = std::move(e);

    std::vector<std::string> written;
    for (const ClipInfo& clip : Clips()) {
        std::vector<float> samples;
        int rate = kEffectRate;
        double peakDb = kPeakDb;
        if (clip.kind == ClipKind::Effect) {
            const auto e = effects.find(clip.name);
            if (e == effects.end()) throw std::runtime_error(effectsFile + ": no effect '" + clip.name + "'");
            samples = RenderEffect(e->second, rate);
            peakDb = e->second.peakDb;
            // Used effects are removed, so whatever remains after the loop matches no clip. The
            // peak is copied first because erasing destroys the entry.
            effects.erase(e);
        } else {
            const std::string tuneFile = srcDir + "/music/" + clip.name + ".txt";
            const Tune tune = ParseTune(ReadTextFile(tuneFile), tuneFile);
            if (clip.kind == ClipKind::Music) rate = kMusicRate;
            samples = RenderTune(tune, rate, clip.kind == ClipKind::Music ? TuneMode::Loop : TuneMode::Once);
        }
        // This must come before encoding: summed voices can pass 1.0, and ToPcm16 would clip them.
        Normalise(samples, peakDb);
        const std::string rel = ClipPath(clip);
        const std::string bytes =
            clip.kind == ClipKind::Music ? EncodeOgg(samples, rate, clip.name) : EncodeWav(samples, rate);
        WriteFile(outDir + "/" + rel, bytes);
        written.push_back(rel);
    }
    if (!effects.empty())
        throw std::runtime_error(effectsFile + ": effect '" + effects.begin()->first + "' is no clip of the game");
    return written;
}

}  // namespace sfx

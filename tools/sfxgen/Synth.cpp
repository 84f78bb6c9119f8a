/*
 * Renders voices to float samples and offers the helpers for mixing and levelling them.
 * RenderVoice does the main work: for each sample it derives the pitch from the elapsed time,
 * produces the waveform, filters it and applies the envelope. Only the phase, the filter level and
 * the noise register carry over between samples, and they start afresh for each voice, so equal
 * input gives equal output.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Band-limited step correction: softens the jump of a square or saw edge over two samples so
// high notes do not fold back into harsh inharmonic whistles.
double PolyBlep(double t, double dt) {
    // Here t is the phase since the edge, in 0..1, and dt the phase step per sample. Right at the
    // edge this returns -1, which pulls a square's new level of 1 to 0, halfway through the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double WrapDuty(double d) {
    // Sweeping duty bounces inside a range where the square stays audible.
    constexpr double lo = 0.05, hi = 0.95, span = hi - lo;
    // The range is folded like a mirror with a period of twice the span: a duty of 1.0 gives x =
    // 0.95, past the span of 0.9, and comes back as 0.05 + 0.85 = 0.90.
    double x = std::fmod(d - lo, 2.0 * span);
    if (x < 0) x += 2.0 * span;
    return lo + (x <= span ? x : 2.0 * span - x);
}

}  // namespace

Lfsr::Lfsr(uint16_t seed, bool shortMode) : _reg(seed & 0x7FFFu), _short(shortMode) {
    if (_reg == 0) _reg = 1;  // an all-zero register never leaves zero
}

// Bit 0 XOR the tap bit enters at bit 14 as the register shifts right. From 1 in long mode the
// feedback is 1 and the register becomes 0x4000.
void Lfsr::Clock() {
    const unsigned tap = _short ? 6u : 1u;
    const unsigned bit = (_reg ^ (_reg >> tap)) & 1u;
    _reg = static_cast<uint16_t>((_reg >> 1) | (bit << 14));
}

double EnvelopeAt(const Voice& v, double t) {
    auto held = [&v](double s) {
        if (s < v.attack) return s / v.attack;
        s -= v.attack;
        if (s < v.decay) return 1.0 + (v.sustain - 1.0) * (s / v.decay);
        return v.sustain;
    };
    if (t < 0) return 0.0;
    if (t < v.gate) return held(t);
    const double r = t - v.gate;
    if (r >= v.release) return 0.0;
    // Release starts from the level reached at the gate's end, not from sustain. With attack 0.002
    // and gate 0.001 it fades from 0.5, so a short note does not jump.
    return held(v.gate) * (1.0 - r / v.release);
}

double VoiceLength(const Voice& v) { return v.delay + v.gate + v.release; }

std::vector<float> RenderVoice(const Voice& in, double baseHz, int sampleRate) {
    Voice v = in;
    // A floor on attack and release: a level that jumps in one sample is an audible click.
    v.attack = std::max(v.attack, 0.0005);
    v.release = std::max(v.release, 0.003);
    const double sr = sampleRate;
    const size_t lead = static_cast<size_t>(std::llround(v.delay * sr));
    // Taking at least lead keeps the unsigned subtraction below from wrapping. At 22050 Hz, delay
    // 0.1, gate 0.1 and release 0.02 give a lead of 2205, a total of 4851 and a body of 2646.
    const size_t total = std::max(lead, static_cast<size_t>(std::llround(VoiceLength(v) * sr)));
    const size_t body = total - lead;
    std::vector<float> out(total, 0.0f);

    const bool noisy = v.wave == Wave::Noise || v.wave == Wave::PeriodicNoise;
    Lfsr lfsr(v.seed, v.wave == Wave::PeriodicNoise);
    // Triangle and saw start at their zero crossing so a note fades in from the centre line.
    double phase = v.wave == Wave::Triangle ? 0.25 : v.wave == Wave::Saw ? 0.5 : 0.0;
    double lp = 0.0;
    // For noise the frequency is the register's clock rate, so it may reach one clock per sample;
    // tones stop below half the sample rate.
    const double nyquistCap = noisy ? sr : sr * 0.45;

    for (size_t i = 0; i < body; ++i) {
        const double t = i / sr;
        // This is the slide rate integrated over time: a slide of -24 without acceleration is -12
        // semitones after 0.5 s, taking 440 Hz to 220.
        double semis = v.slide * t + 0.5 * v.slideAccel * t * t;
        if (!v.arp.empty()) {
            const size_t step = static_cast<size_t>(t * v.arpRate);
            semis += v.arp[step % v.arp.size()];
        }
        if (v.vibDepth > 0 && t > v.vibDelay) {
            const double fade = std::min(1.0, (t - v.vibDelay) / 0.1);
            semis += fade * v.vibDepth * std::sin(2.0 * kPi * v.vibRate * (t - v.vibDelay));
        }
        double f = baseHz * std::exp2(semis / 12.0);
        f = std::clamp(f, v.minFreq, nyquistCap);
        const double dt = f / sr;

        double s = 0.0;
        switch (v.wave) {
            case Wave::Square: {
                const double d = v.dutySweep != 0 ? WrapDuty(v.duty + v.dutySweep * t) : v.duty;
                s = phase < d ? 1.0 : -1.0;
                s += PolyBlep(phase, dt);
                // The falling edge sits at phase d, so the phase is measured from there and
                // wrapped into 0..1 before PolyBlep sees it.
                double down = phase - d;
                if (down < 0) down += 1.0;
                s -= PolyBlep(down, dt);
                // A duty of 0.25 averages -0.5, so its levels become 1.5 and -0.5; the signal may
                // pass 1 here.
                s -= 2.0 * d - 1.0;  // keep it centred whatever the duty
                break;
            }
            case Wave::Triangle:
                s = 4.0 * std::fabs(phase - 0.5) - 1.0;
                if (v.steps > 1) {
                    const double n = v.steps - 1;
                    // With 5 levels n is 4, and 0.3 maps to 2.6, rounds to 3 and comes back as
                    // 0.5.
                    s = std::round((s + 1.0) * 0.5 * n) / n * 2.0 - 1.0;
                }
                break;
            case Wave::Saw: s = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
            case Wave::Noise:
            case Wave::PeriodicNoise: s = lfsr.Output(); break;
        }

        phase += dt;
        while (phase >= 1.0) {
            phase -= 1.0;
            // Noise holds its value until the phase wraps: at a quarter of the sample rate each
            // bit lasts four samples.
            if (noisy) lfsr.Clock();
        }

        if (v.lowpass > 0) {
            const double fc = std::min(v.lowpass * std::exp2(v.lowpassSlide * t), sr * 0.45);
            const double a = 1.0 - std::exp(-2.0 * kPi * fc / sr);
            lp += a * (s - lp);
            s = lp;
        }
        // The envelope comes after the filter, so the filter's lag cannot blur the fade to zero.
        out[lead + i] = static_cast<float>(s * EnvelopeAt(v, t) * v.vol);
    }
    return out;
}

void MixInto(std::vector<float>& dst, const std::vector<float>& src, size_t offset, bool wrap) {
    if (dst.empty()) return;
    for (size_t i = 0; i < src.size(); ++i) {
        size_t at = offset + i;
        if (at >= dst.size()) {
            if (!wrap) break;
            // With 100 samples in dst, an offset of 90 and 20 in src, the last ten land at 0..9.
            // The modulo also copes with a src several times longer than dst.
            at %= dst.size();
        }
        dst[at] += src[i];
    }
}

double NoteHz(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

float Peak(const std::vector<float>& buf) {
    float p = 0.0f;
    for (float s : buf) p = std::max(p, std::fabs(s));
    return p;
}

void Normalise(std::vector<float>& buf, double peakDb) {
    const float p = Peak(buf);
    if (p <= 0.0f) return;
    // A peak of 2.0 brought to -3 dB needs a gain of about 0.708 / 2 = 0.354.
    const float gain = static_cast<float>(std::pow(10.0, peakDb / 20.0) / p);
    for (float& s : buf) s *= gain;
}

}  // namespace sfx

#pragma once
// The voice synthesiser behind every sound of the game: one voice is a single oscillator
// (square, triangle, saw or LFSR noise) shaped by an envelope, pitch slide, vibrato and arpeggio.
// Everything is computed from the voice's own start, so rendering is deterministic and a voice
// placed at the same offset always adds the same samples.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfx {

enum class Wave { Square, Triangle, Saw, Noise, PeriodicNoise };

struct Voice {
    Wave wave = Wave::Square;
    double freq = 440.0;        // Hz; notes of a tune replace it; for noise it is the LFSR clock rate
    double slide = 0.0;         // pitch change in semitones per second
    double slideAccel = 0.0;    // change of the slide in semitones per second squared
    double minFreq = 20.0;      // a falling slide stops here
    double duty = 0.5;          // square: fraction of the period spent high
    double dutySweep = 0.0;     // duty change per second (wraps inside 0.05..0.95)
    double attack = 0.002;      // seconds from 0 to full level
    double decay = 0.0;         // seconds from full level down to `sustain`
    double sustain = 1.0;       // level held while the gate is open
    double gate = 0.1;          // seconds the note is held (tunes set it from the note length)
    double release = 0.02;      // seconds from the level at gate end down to 0
    double vibRate = 0.0;       // Hz
    double vibDepth = 0.0;      // semitones
    double vibDelay = 0.0;      // seconds before vibrato fades in
    std::vector<int> arp;       // semitone offsets cycled at `arpRate`
    double arpRate = 30.0;      // steps per second
    double lowpass = 0.0;       // one-pole cutoff in Hz, 0 = off
    double lowpassSlide = 0.0;  // cutoff change in octaves per second
    double delay = 0.0;         // seconds of silence before the voice starts
    double vol = 1.0;
    int steps = 0;           // triangle: quantise to this many levels (0 = smooth)
    uint16_t seed = 0x5A3C;  // noise register at voice start
};

// The 15-bit noise register of classic sound chips: long mode gives hiss, short mode a metallic buzz.
class Lfsr {
public:
    explicit Lfsr(uint16_t seed, bool shortMode);
    void Clock();
    double Output() const { return (_reg & 1u) ? 1.0 : -1.0; }
    uint16_t Register() const { return _reg; }

private:
    uint16_t _reg;
    bool _short;
};

// Envelope level at `t` seconds after the voice start (delay excluded).
double EnvelopeAt(const Voice& v, double t);

// Seconds from the voice start to the end of its release, delay included.
double VoiceLength(const Voice& v);

// Renders one voice at `baseHz` (its pitch before slide, arpeggio and vibrato) into a new buffer
// of VoiceLength samples at `sampleRate`.
std::vector<float> RenderVoice(const Voice& v, double baseHz, int sampleRate);

// Adds `src` into `dst` at `offset`; with `wrap` the part past the end of `dst` folds to its head,
// which is what makes a rendered loop continuous across its loop point.
void MixInto(std::vector<float>& dst, const std::vector<float>& src, size_t offset, bool wrap);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(int midi);

// Largest absolute sample value.
float Peak(const std::vector<float>& buf);

// Scales the buffer so its peak sits at `peakDb` dBFS (silence stays silent).
void Normalise(std::vector<float>& buf, double peakDb);

}  // namespace sfx

#pragma once
// A tune written in the tracker-like notation of tools/sfxgen/music/*.txt (see docs/sound.md):
// instruments and drums are voices, patterns hold one line of row tokens per channel, and the
// song line chains patterns. A row is one step of `rows_per_beat` to the beat.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "Synth.h"

namespace sfx {

struct TuneEvent {
    size_t row = 0;        // first row, counted from the song start
    size_t rows = 1;       // how many rows the note is held (drums: 1)
    std::string channel;   // instrument name, or "drums"
    int midi = -1;         // note; -1 for a drum hit
    std::vector<int> arp;  // a note's own arpeggio (":047"), replacing the instrument's
    std::string drum;      // drum name for a drum hit
};

struct Tune {
    double tempo = 120.0;
    int rowsPerBeat = 4;
    std::map<std::string, Voice> instruments;
    std::map<std::string, std::vector<Voice>> drums;
    size_t rows = 0;  // rows in one pass of the song
    std::vector<TuneEvent> events;
};

Tune ParseTune(const std::string& text, const std::string& fileName);

// Whole samples per row, so every note starts on an exact sample and a pass has an exact length.
size_t SamplesPerRow(const Tune& tune, int sampleRate);

// `Loop`: one pass, exactly rows x SamplesPerRow long, with every sound that rings past the end
// folded into the head, so playing it on repeat is the same as an endless performance.
// `Once`: `passes` passes one after another, followed by the ringing tail of the last notes.
enum class TuneMode { Loop, Once };
std::vector<float> RenderTune(const Tune& tune, int sampleRate, TuneMode mode, int passes = 1);

}  // namespace sfx

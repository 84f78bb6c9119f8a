/*
 * Parses the tune notation into a list of timed events and renders those to samples. ParseTune
 * collects instruments, drums and patterns, and checks names against what earlier lines defined,
 * so definitions must come before their use. Flatten then lays the patterns end to end in song
 * order and turns the row tokens into events. RenderTune looks up the voices for each event,
 * places them by row and mixes them, either folded into a loop or with a tail.
 */
#include "Tune.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "VoiceText.h"

namespace sfx {
namespace {

constexpr const char* kDrums = "drums";

struct Pattern {
    size_t rows = 0;
    std::map<std::string, std::vector<std::string>> lines;  // channel -> tokens
};

double Number(const std::string& text, const std::string& where) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Writing the test as !(v > 0) also refuses nan, which v <= 0 would let through.
    if (*end != '\0' || !(v > 0)) throw std::runtime_error(where + ": expected a number above 0, got '" + text + "'");
    return v;
}

bool IsHold(const std::string& t) { return t == "."; }
bool IsRest(const std::string& t) { return t == "-"; }

// "E4" or "E4:037" (arpeggio offsets as hex digits, as trackers write them).
bool ParseNoteToken(const std::string& token, int& midi, std::vector<int>& arp) {
    const size_t colon = token.find(':');
    // Without a colon substr takes the whole token, and arp ends up empty, which later means the
    // instrument's own arpeggio is kept.
    if (!ParseNote(token.substr(0, colon), midi)) return false;
    arp.clear();
    if (colon == std::string::npos) return true;
    for (size_t i = colon + 1; i < token.size(); ++i) {
        const char c = token[i];
        if (c >= '0' && c <= '9')
            arp.push_back(c - '0');
        else if (c >= 'a' && c <= 'f')
            arp.push_back(c - 'a' + 10);
        else
            return false;
    }
    // A colon with no digits after it, as in E4:, is refused.
    return !arp.empty();
}

// Works in two steps: first it joins each channel's tokens over the whole song, then it turns each
// joined stream into events. Because of the joining, a hold at the head of one pattern extends a
// note begun in the pattern before. It adds to tune.rows and tune.events, so it expects both to be
// empty at the start.
void Flatten(Tune& tune, const std::map<std::string, Pattern>& patterns, const std::vector<std::string>& song,
             const std::string& fileName) {
    std::map<std::string, std::vector<std::string>> streams;
    for (const auto& [name, v] : tune.instruments) streams[name];
    if (!tune.drums.empty()) streams[kDrums];
    for (const std::string& name : song) {
        // The song line has already been checked against the defined patterns, so at() finds each
        // name.
        const Pattern& p = patterns.at(name);
        for (auto& [channel, tokens] : streams) {
            const auto line = p.lines.find(channel);
            // A channel missing from a pattern is filled with rests for that pattern's length,
            // which keeps the channels aligned in the patterns that follow.
            if (line == p.lines.end())
                tokens.insert(tokens.end(), p.rows, "-");
            else
                tokens.insert(tokens.end(), line->second.begin(), line->second.end());
        }
        tune.rows += p.rows;
    }
    // Events come out channel by channel, not in time order; rendering does not mind, as each one
    // carries its own row.
    for (const auto& [channel, tokens] : streams) {
        size_t open = SIZE_MAX;  // index of the note a '.' extends
        for (size_t row = 0; row < tokens.size(); ++row) {
            const std::string& t = tokens[row];
            if (IsHold(t)) {
                // For the tokens E4 . . - the event grows from 1 row to 3 and the rest then closes
                // it. A hold with no open note, such as one after a rest or a drum hit, does
                // nothing.
                if (open != SIZE_MAX) ++tune.events[open].rows;
                continue;
            }
            open = SIZE_MAX;
            if (IsRest(t)) continue;
            TuneEvent e;
            e.row = row;
            e.channel = channel;
            if (channel == kDrums) {
                // "K+C" strikes two drums on the same row.
                std::stringstream hits(t);
                std::string drum;
                while (std::getline(hits, drum, '+')) {
                    // Drum names can be checked only here, since patterns are stored as plain
                    // tokens and drums may be defined after them.
                    if (!tune.drums.count(drum)) throw std::runtime_error(fileName + ": unknown drum '" + drum + "'");
                    e.drum = drum;
                    tune.events.push_back(e);
                }
            } else {
                if (!ParseNoteToken(t, e.midi, e.arp))
                    throw std::runtime_error(fileName + ": bad note '" + t + "' in channel " + channel);
                tune.events.push_back(e);
                // An index is kept rather than a pointer, because later push_back calls may move
                // the events.
                open = tune.events.size() - 1;
            }
        }
    }
}

}  // namespace

Tune ParseTune(const std::string& text, const std::string& fileName) {
    Tune tune;
    std::map<std::string, Pattern> patterns;
    std::vector<std::string> song;
    Pattern* current = nullptr;
    std::string currentName;
    std::stringstream in(text);
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        const std::string where = fileName + ":" + std::to_string(lineNo);
        const auto w = SplitWords(line);
        if (w.empty()) continue;
        auto need = [&](size_t n) {
            if (w.size() < n) throw std::runtime_error(where + ": '" + w[0] + "' needs more words");
        };
        // While a pattern is open its lines are channel data, so directives such as tempo are not
        // recognised until end closes it.
        if (current) {
            if (w[0] == "end") {
                size_t rows = 0;
                for (const auto& [channel, tokens] : current->lines) {
                    if (rows != 0 && tokens.size() != rows)
                        throw std::runtime_error(where + ": pattern '" + currentName + "' channel " + channel +
                                                 " has " + std::to_string(tokens.size()) + " rows, others " +
                                                 std::to_string(rows));
                    rows = tokens.size();
                }
                if (rows == 0) throw std::runtime_error(where + ": pattern '" + currentName + "' is empty");
                current->rows = rows;
                current = nullptr;
                continue;
            }
            if (w[0] != kDrums && !tune.instruments.count(w[0]))
                throw std::runtime_error(where + ": unknown channel '" + w[0] + "'");
            // Repeating a channel within a pattern appends to it, so two lines of 8 tokens make 16
            // rows. The bar sign | is dropped and takes up no row.
            auto& tokens = current->lines[w[0]];
            for (size_t i = 1; i < w.size(); ++i)
                if (w[i] != "|") tokens.push_back(w[i]);
            continue;
        }
        if (w[0] == "tempo") {
            need(2);
            tune.tempo = Number(w[1], where);
        } else if (w[0] == "rows_per_beat") {
            need(2);
            const double rows = Number(w[1], where);
            if (rows != std::floor(rows)) throw std::runtime_error(where + ": rows_per_beat must be a whole number");
            tune.rowsPerBeat = static_cast<int>(rows);
        } else if (w[0] == "instrument") {
            need(3);
            if (w[1] == kDrums) throw std::runtime_error(where + ": 'drums' is the drum channel's name");
            // A second definition of the same instrument replaces the first, whereas repeated drum
            // lines below add layers to one drum.
            tune.instruments[w[1]] = ParseVoice(w, 2, where);
        } else if (w[0] == "drum") {
            need(3);
            // These tokens already mean hold, rest and bar in a pattern, so a drum with such a
            // name could not be struck.
            if (IsHold(w[1]) || IsRest(w[1]) || w[1] == "|") throw std::runtime_error(where + ": reserved drum name");
            tune.drums[w[1]].push_back(ParseVoice(w, 2, where));
        } else if (w[0] == "pattern") {
            need(2);
            if (patterns.count(w[1])) throw std::runtime_error(where + ": pattern '" + w[1] + "' defined twice");
            currentName = w[1];
            // The pointer stays valid because std::map does not move its elements. Creating the
            // entry now also lets a second definition be detected.
            current = &patterns[w[1]];
        } else if (w[0] == "song") {
            need(2);
            for (size_t i = 1; i < w.size(); ++i) {
                if (!patterns.count(w[i])) throw std::runtime_error(where + ": unknown pattern '" + w[i] + "'");
                // Several song lines simply continue one another, and a pattern may appear in the
                // song more than once.
                song.push_back(w[i]);
            }
        } else {
            throw std::runtime_error(where + ": unknown directive '" + w[0] + "'");
        }
    }
    if (current) throw std::runtime_error(fileName + ": pattern '" + currentName + "' has no 'end'");
    if (song.empty()) throw std::runtime_error(fileName + ": no 'song' line");
    Flatten(tune, patterns, song, fileName);
    return tune;
}

size_t SamplesPerRow(const Tune& tune, int sampleRate) {
    // At 44100 Hz, tempo 120 and 4 rows per beat this is 2646000 / 480 = 5512.5, rounded to 5513.
    // Rounding once per row, not per note, keeps the channels in step over a long song.
    return static_cast<size_t>(std::llround(sampleRate * 60.0 / (tune.tempo * tune.rowsPerBeat)));
}

std::vector<float> RenderTune(const Tune& tune, int sampleRate, TuneMode mode, int passes) {
    const size_t spr = SamplesPerRow(tune, sampleRate);
    const size_t pass = tune.rows * spr;
    // A loop is a single pass by definition, so any passes argument is ignored in that mode.
    if (mode == TuneMode::Loop) passes = 1;

    // Each event becomes the voices it sounds, with the gate taken from the note length.
    struct Hit {
        Voice voice;
        double hz;
        size_t offset;
    };
    std::vector<Hit> hits;
    for (const TuneEvent& e : tune.events) {
        if (e.midi < 0) {
            // A drum becomes one hit per layer and keeps its own pitch and gate, so the row length
            // does not stretch or cut it.
            for (const Voice& v : tune.drums.at(e.drum)) hits.push_back({v, v.freq, e.row * spr});
            continue;
        }
        Voice v = tune.instruments.at(e.channel);
        // Two rows of 5513 samples at 44100 Hz hold the gate for about 0.25 s; the release then
        // rings on into the following rows.
        v.gate = static_cast<double>(e.rows * spr) / sampleRate;
        if (!e.arp.empty()) v.arp = e.arp;
        hits.push_back({v, NoteHz(e.midi), e.row * spr});
    }

    // Starting from whole passes keeps rests at the end of the song. All hits are compared because
    // an early long sound may ring later than the last note.
    size_t length = pass * passes;
    if (mode == TuneMode::Once)
        for (const Hit& h : hits)
            length = std::max(length, pass * (passes - 1) + h.offset +
                                          static_cast<size_t>(std::llround(VoiceLength(h.voice) * sampleRate)) + 1);
    std::vector<float> out(length, 0.0f);
    for (const Hit& h : hits) {
        const std::vector<float> sound = RenderVoice(h.voice, h.hz, sampleRate);
        // Each hit is rendered once and the same buffer is added in every pass. In Loop mode the
        // part beyond the end wraps to the start, where the next repeat would have heard it.
        for (int p = 0; p < passes; ++p) MixInto(out, sound, p * pass + h.offset, mode == TuneMode::Loop);
    }
    return out;
}

}  // namespace sfx

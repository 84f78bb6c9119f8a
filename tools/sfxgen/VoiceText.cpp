/*
 * Turns lines of text into Voice values. SplitWords makes the words that ParseVoice takes: it
 * reads the wave from one of them, then applies the key=value words after it in order, through a
 * table of setters built on ParseNumber, ParseArp and ParseNote. The where string goes along into
 * the error messages. ParseNote reports a bad name by returning false and leaves the throwing to
 * its caller.
 */
#include "VoiceText.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace sfx {
namespace {

double ParseNumber(const std::string& text, const std::string& key, const std::string& where) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so the whole text was a number only when
    // end reached the terminator: "3x" leaves it on the x. An empty text passes that test too,
    // hence its own check.
    if (text.empty() || *end != '\0') throw std::runtime_error(where + ": bad number '" + text + "' for " + key);
    return v;
}

// "0,4,7" gives 0, 4 and 7; a fraction is cut towards zero. An empty piece between two commas
// fails in ParseNumber, while an empty text yields no pieces at all and is caught by the check
// after the loop.
std::vector<int> ParseArp(const std::string& text, const std::string& where) {
    std::vector<int> steps;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) steps.push_back(static_cast<int>(ParseNumber(part, "arp", where)));
    if (steps.empty()) throw std::runtime_error(where + ": empty arp");
    return steps;
}

}  // namespace

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::stringstream in(line);
    std::string w;
    while (in >> w) {
        // The stream never yields an empty word, so w[0] is there to test.
        if (w[0] == '#') break;  // a comment; '#' inside a word is a sharp (F#5)
        words.push_back(w);
    }
    return words;
}

bool ParseNote(const std::string& text, int& midi) {
    static const int kBase[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return false;
    // "F#5" goes 5 for F, 6 with the sharp, then 12 * (5 + 1) + 6 = 78. "Cb4" goes to -1 and gives
    // 59, the same as "B3".
    int n = kBase[text[0] - 'A'];
    size_t i = 1;
    if (text[i] == '#' || text[i] == 'b') {
        n += text[i] == '#' ? 1 : -1;
        ++i;
    }
    // The octave digit must be the last character. The size test comes first and keeps text[i] in
    // range when the name stops after its sharp or flat, as in "C#". On failure midi is left as it
    // was.
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '8') return false;
    midi = 12 * (text[i] - '0' + 1) + n;
    return true;
}

Voice ParseVoice(const std::vector<std::string>& words, size_t first, const std::string& where) {
    if (first >= words.size()) throw std::runtime_error(where + ": missing wave name");
    static const std::map<std::string, Wave> kWaves = {{"square", Wave::Square},
                                                       {"triangle", Wave::Triangle},
                                                       {"saw", Wave::Saw},
                                                       {"noise", Wave::Noise},
                                                       {"pnoise", Wave::PeriodicNoise}};
    Voice v;
    const auto wave = kWaves.find(words[first]);
    if (wave == kWaves.end()) throw std::runtime_error(where + ": unknown wave '" + words[first] + "'");
    v.wave = wave->second;

    using Setter = std::function<void(Voice&, const std::string&)>;
    // Makes a setter for one numeric field. The setters hold where by reference, so the table has
    // to be built anew in each call, while kWaves depends on no argument and can be static.
    auto num = [&where](double Voice::*field, const char* key) {
        return Setter([field, key, &where](Voice& x, const std::string& s) { x.*field = ParseNumber(s, key, where); });
    };
    const std::map<std::string, Setter> kKeys = {
        {"freq", num(&Voice::freq, "freq")},
        {"slide", num(&Voice::slide, "slide")},
        {"accel", num(&Voice::slideAccel, "accel")},
        {"min_freq", num(&Voice::minFreq, "min_freq")},
        {"duty", num(&Voice::duty, "duty")},
        {"duty_sweep", num(&Voice::dutySweep, "duty_sweep")},
        {"attack", num(&Voice::attack, "attack")},
        {"decay", num(&Voice::decay, "decay")},
        {"sustain", num(&Voice::sustain, "sustain")},
        {"gate", num(&Voice::gate, "gate")},
        {"release", num(&Voice::release, "release")},
        {"vib_rate", num(&Voice::vibRate, "vib_rate")},
        {"vib_depth", num(&Voice::vibDepth, "vib_depth")},
        {"vib_delay", num(&Voice::vibDelay, "vib_delay")},
        {"arp_rate", num(&Voice::arpRate, "arp_rate")},
        {"lowpass", num(&Voice::lowpass, "lowpass")},
        {"lowpass_slide", num(&Voice::lowpassSlide, "lowpass_slide")},
        {"delay", num(&Voice::delay, "delay")},
        {"vol", num(&Voice::vol, "vol")},
        {"arp", [&where](Voice& x, const std::string& s) { x.arp = ParseArp(s, where); }},
        {"note",
         [&where](Voice& x, const std::string& s) {
             int midi = 0;
             if (!ParseNote(s, midi)) throw std::runtime_error(where + ": bad note '" + s + "'");
             // Writes the same field as the freq key, so whichever of the two comes later in the
             // line wins.
             x.freq = NoteHz(midi);
         }},
        {"steps",
         [&where](Voice& x, const std::string& s) { x.steps = static_cast<int>(ParseNumber(s, "steps", where)); }},
        {"seed",
         [&where](Voice& x, const std::string& s) {
             char* end = nullptr;
             // Base 0 accepts decimal, 0x hexadecimal and 0-prefixed octal. The cast keeps the low
             // 16 bits, so 65537 becomes 1.
             x.seed = static_cast<uint16_t>(std::strtoul(s.c_str(), &end, 0));
             if (s.empty() || *end != '\0') throw std::runtime_error(where + ": bad seed '" + s + "'");
         }},
    };
    for (size_t i = first + 1; i < words.size(); ++i) {
        // Splits at the first '=': "gate=0.03" gives the key gate and the text 0.03. With nothing
        // after the '=' the setter gets an empty string and throws.
        const size_t eq = words[i].find('=');
        if (eq == std::string::npos) throw std::runtime_error(where + ": expected key=value, got '" + words[i] + "'");
        const std::string key = words[i].substr(0, eq);
        const auto setter = kKeys.find(key);
        if (setter == kKeys.end()) throw std::runtime_error(where + ": unknown setting '" + key + "'");
        setter->second(v, words[i].substr(eq + 1));
    }
    // Checked once all settings are in, so a default left in place and the last value of a
    // repeated key are judged alike.
    if (v.freq <= 0 || v.gate < 0 || v.release < 0 || v.attack < 0 || v.decay < 0 || v.delay < 0)
        throw std::runtime_error(where + ": freq must be above 0 and times not negative");
    return v;
}

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open");
    std::stringstream ss;
    // An empty file sets the fail bit on ss here, but str() still returns the empty string, so the
    // caller gets no error.
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace sfx

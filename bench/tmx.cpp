// Reading and building a large map (1000 x 200 tiles, 4 layers), and the real Tiled maps of the
// shared corpus, against only parsing their XML and inflating their layers: the "overhead"
// counter is the reader's time over that floor, reading alone (Read) and reading plus building.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/util/Base64.h"
#include "engine/util/Compression.h"
#include "bench/TmxMaps.h"
#include "map/TMXMap.h"

namespace {

// The generated map holds 1000 x 200 x 4 = 800,000 cells. At four bytes a cell, each layer is
// 800,000 bytes before compression.
constexpr int kWidth = 1000, kHeight = 200, kLayers = 4;

// A level-like map: ground rows at the bottom, platforms and decoration scattered above.
const std::string& bigMap() {
    static const std::string text = [] {
        std::mt19937 rng(7);
        std::string s =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.2\" orientation=\"orthogonal\" width=\"" +
            std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) +
            "\" tilewidth=\"64\" tileheight=\"64\">\n"
            " <tileset firstgid=\"1\" name=\"ground\" tilewidth=\"64\" tileheight=\"64\" tilecount=\"64\" "
            "columns=\"8\">\n"
            "  <image source=\"../ground.png\" width=\"512\" height=\"512\"/>\n </tileset>\n";
        for (int l = 0; l < kLayers; ++l) {
            std::vector<std::uint8_t> bytes;
            bytes.reserve(std::size_t(kWidth) * kHeight * 4);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const bool filled = y > kHeight - 4 - l || rng() % 5 == 0;
                    const std::uint32_t v = filled ? 1 + rng() % 64 : 0;
                    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
                }
            s += " <layer id=\"" + std::to_string(l + 1) + "\" name=\"L" + std::to_string(l) + "\" width=\"" +
                 std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) +
                 "\">\n  <data encoding=\"base64\" compression=\"gzip\">\n   " +
                 engine::encodeBase64(engine::compress(engine::Compression::Gzip, bytes)) + "\n  </data>\n </layer>\n";
        }
        return s + "</map>\n";
    }();
    return text;
}

void readAndBuild() {
    TMXMap map;
    map.levelText = bigMap();
    // The 512 x 512 size agrees with the image declared in the generated tileset: 8 columns of 64
    // pixels, 64 tiles in all.
    map.textureForce = TMXTexture{"Images/Tiles/Level_1/ground", 512, 512};
    map.Init();
    benchmark::DoNotOptimize(map.listLayer.data());
}

void readOnly() {
    TMXMap map;
    map.levelText = bigMap();
    map.textureForce = TMXTexture{"Images/Tiles/Level_1/ground", 512, 512};
    map.Read();
    // The decoded layers are handed to DoNotOptimize so that the compiler cannot discard the work
    // being timed.
    benchmark::DoNotOptimize(map.DecodedLayers().data());
}

// Takes the same text as the two readers above and does only the unavoidable work on it, which
// makes its time the divisor of the overhead counter. The parse result is not examined, because
// the text is generated here.
void parseAndInflate() {
    pugi::xml_document doc;
    doc.load_buffer(bigMap().data(), bigMap().size());
    std::size_t total = 0;
    for (pugi::xml_node layer : doc.child("map").children("layer")) {
        const auto raw = engine::decodeBase64(layer.child("data").child_value());
        const std::size_t bytes = std::size_t(kWidth) * kHeight * 4;
        // Summing the sizes gives every layer's output a use. Four full layers add up to
        // 3,200,000.
        total += engine::decompress(engine::Compression::Gzip, raw, bytes, engine::OutputLimit::Fail, bytes).size();
    }
    benchmark::DoNotOptimize(total);
}

// Mean wall-clock seconds of one call to f. runs must be above zero, since it is the divisor. The
// clock is monotonic, so a system time change cannot distort the result.
double secondsPerRun(void (*f)(), int runs) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

void BM_TmxReadAndBuild(benchmark::State& state) {
    engine::Log::setPrintLevel(engine::Log::Level::Warning);
    bigMap();
    for (auto _ : state) readAndBuild();
    const double floor = secondsPerRun(parseAndInflate, 5), full = secondsPerRun(readAndBuild, 5);
    state.counters["overhead"] = full / floor;
    state.counters["cells"] =
        benchmark::Counter(double(kWidth) * kHeight * kLayers, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TmxReadAndBuild)->Unit(benchmark::kMillisecond);

void BM_TmxParseAndInflateOnly(benchmark::State& state) {
    bigMap();
    for (auto _ : state) parseAndInflate();
}
BENCHMARK(BM_TmxParseAndInflateOnly)->Unit(benchmark::kMillisecond);

void BM_TmxReadOnly(benchmark::State& state) {
    engine::Log::setPrintLevel(engine::Log::Level::Warning);
    bigMap();
    for (auto _ : state) readOnly();
    state.counters["overhead"] = secondsPerRun(readOnly, 5) / secondsPerRun(parseAndInflate, 5);
}
BENCHMARK(BM_TmxReadOnly)->Unit(benchmark::kMillisecond);

// ---- the real maps ----

/// Every corpus map the reader takes, with its text read into memory once.
std::vector<tmxbench::MapSample>& corpusMaps() {
    static std::vector<tmxbench::MapSample> maps = [] {
        std::vector<tmxbench::MapSample> out;
        for (const auto& file : tmxbench::mapFiles(tmxbench::corpusDir())) {
            tmxbench::MapSample sample;
            if (tmxbench::loadSample(file, sample)) out.push_back(std::move(sample));
        }
        return out;
    }();
    return maps;
}

void corpusRead(bool build) {
    // The text is in memory, as for the big map: the file's path only resolves its tilesets.
    for (tmxbench::MapSample& m : corpusMaps()) benchmark::DoNotOptimize(tmxbench::readerOf(m, build));
}
void corpusReadOnly() { corpusRead(false); }
void corpusReadAndBuild() { corpusRead(true); }

/// The floor: the XML parsed and every layer's data decoded, nothing checked, nothing built.
void corpusFloor() {
    std::size_t total = 0;
    for (const tmxbench::MapSample& m : corpusMaps()) total += tmxbench::floorOf(m);
    benchmark::DoNotOptimize(total);
}

void BM_TmxCorpusReadOnly(benchmark::State& state) {
    // Set before corpusMaps(), whose first call already runs the reader over every file.
    engine::Log::setPrintLevel(engine::Log::Level::Off);
    // This call also loads the corpus before timing starts. Returning after the skip keeps the
    // ratio below from being computed over an empty list.
    if (corpusMaps().empty()) {
        state.SkipWithError("no corpus maps (../shared/tmx-corpus)");
        return;
    }
    for (auto _ : state) corpusReadOnly();
    state.counters["maps"] = double(corpusMaps().size());
    // More runs than for the big map, 20 against 5, go into each mean.
    state.counters["overhead"] = secondsPerRun(corpusReadOnly, 20) / secondsPerRun(corpusFloor, 20);
}
BENCHMARK(BM_TmxCorpusReadOnly)->Unit(benchmark::kMillisecond);

void BM_TmxCorpusReadAndBuild(benchmark::State& state) {
    engine::Log::setPrintLevel(engine::Log::Level::Off);
    if (corpusMaps().empty()) {
        state.SkipWithError("no corpus maps (../shared/tmx-corpus)");
        return;
    }
    for (auto _ : state) corpusReadAndBuild();
    state.counters["overhead"] = secondsPerRun(corpusReadAndBuild, 20) / secondsPerRun(corpusFloor, 20);
}
BENCHMARK(BM_TmxCorpusReadAndBuild)->Unit(benchmark::kMillisecond);

void BM_TmxCorpusFloor(benchmark::State& state) {
    if (corpusMaps().empty()) {
        state.SkipWithError("no corpus maps (../shared/tmx-corpus)");
        return;
    }
    for (auto _ : state) corpusFloor();
}
BENCHMARK(BM_TmxCorpusFloor)->Unit(benchmark::kMillisecond);

// ---- every real map, one by one ----

struct NamedSample {
    std::string name;  // as the table shows it: Maps/... for the game's, corpus/... for the others
    tmxbench::MapSample sample;
};

/// The game's maps and the corpus maps the reader takes.
std::vector<NamedSample>& allMaps() {
    static std::vector<NamedSample> maps = [] {
        std::vector<NamedSample> out;
        const std::pair<std::filesystem::path, std::string> dirs[] = {{tmxbench::gameMapsDir(), "Maps/"},
                                                                      {tmxbench::corpusDir(), "corpus/"}};
        for (const auto& [dir, prefix] : dirs)
            for (const auto& file : tmxbench::mapFiles(dir)) {
                NamedSample m;
                m.name = prefix + file.lexically_relative(dir).generic_string();
                if (tmxbench::loadSample(file, m.sample)) out.push_back(std::move(m));
            }
        return out;
    }();
    return maps;
}

/// Seconds per run of f, timed over a batch of runs.
template <typename F>
double batchSeconds(F f, int runs) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/// One operation (0 floor, 1 read, 2 read and build) in a fresh process: {seconds, page faults}.
std::pair<double, double> freshRun(const NamedSample& m, int op) {
    static const char* const modes[] = {"floor", "read", "build"};
    // TMX_ONCE names another helper (an older build's, for a before and after).
    const char* helper = std::getenv("TMX_ONCE") ? std::getenv("TMX_ONCE") : TMX_ONCE;
    std::string command = std::string("'") + helper + "' " + modes[op] + " '" + m.sample.file.string() + "'";
    if (op == 0) {
        // The floor parses the other files the reader opened, from memory as the map.
        TMXMap map;
        map.SetLevelFile(m.sample.file);
        map.Init();
        for (const std::filesystem::path& other : tmxbench::otherDocuments(map)) command += " '" + other.string() + "'";
    }
    std::FILE* pipe = ::popen(command.c_str(), "r");
    long long ns = -1;
    long faults = -1;
    std::size_t kept = 0;
    if (pipe) {
        if (std::fscanf(pipe, "%lld %ld %zu", &ns, &faults, &kept) != 3) ns = -1;
        ::pclose(pipe);
    }
    return {ns < 0 ? -1.0 : double(ns) * 1e-9, double(faults)};
}

/// Per map: the floor, and the reader over it (reading alone, and reading plus building), warm (in
/// this process, medians of interleaved batches) and fresh (one run in a new process, medians of
/// several). Prints the table; the counters are the worst ratios over every map. TMX_FRESH_RUNS
/// sets the fresh runs per figure (default 9, 0 for none), TMX_ROUNDS the warm batches (default
/// 15), TMX_ONLY a part of the names of the maps to time.
void BM_TmxMaps(benchmark::State& state) {
    engine::Log::setPrintLevel(engine::Log::Level::Off);
    const int rounds = std::getenv("TMX_ROUNDS") ? std::atoi(std::getenv("TMX_ROUNDS")) : 15;
    const int freshRuns = std::getenv("TMX_FRESH_RUNS") ? std::atoi(std::getenv("TMX_FRESH_RUNS")) : 9;
    const char* only = std::getenv("TMX_ONLY");
    double worst[4] = {0, 0, 0, 0};
    std::string table =
        "| map | floor us | read x | read+build x | fresh floor us | fresh read x | fresh read+build x | fresh page "
        "faults floor / read / read+build |\n"
        "|---|---|---|---|---|---|---|---|\n";
    for (auto _ : state) {
        for (NamedSample& m : allMaps()) {
            if (only && m.name.find(only) == std::string::npos) continue;
            auto floor = [&] { benchmark::DoNotOptimize(tmxbench::floorOf(m.sample)); };
            auto read = [&] { benchmark::DoNotOptimize(tmxbench::readerOf(m.sample, false)); };
            auto build = [&] { benchmark::DoNotOptimize(tmxbench::readerOf(m.sample, true)); };
            // A batch lasts about a millisecond.
            const double once = batchSeconds(build, 3);
            const int runs = std::clamp(static_cast<int>(1e-3 / std::max(once, 1e-9)), 1, 2000);
            std::vector<double> times[3];
            for (int r = 0; r < rounds; ++r) {
                for (int k = 0; k < 3; ++k) {
                    const int op = (r + k) % 3;  // each operation takes each place in turn
                    times[op].push_back(op == 0   ? batchSeconds(floor, runs)
                                        : op == 1 ? batchSeconds(read, runs)
                                                  : batchSeconds(build, runs));
                }
                engine::Log::clear();  // the reader's log lines are kept: let them not pile up
            }
            std::vector<double> fresh[3], faults[3];
            for (int r = 0; r < freshRuns; ++r)
                for (int k = 0; k < 3; ++k) {
                    const int op = (r + k) % 3;
                    const auto [seconds, faulted] = freshRun(m, op);
                    if (seconds < 0) continue;
                    fresh[op].push_back(seconds);
                    faults[op].push_back(faulted);
                }
            const double f = median(times[0]), ff = median(fresh[0]);
            const double ratios[4] = {median(times[1]) / f, median(times[2]) / f, median(fresh[1]) / ff,
                                      median(fresh[2]) / ff};
            for (int i = 0; i < 4; ++i) worst[i] = std::max(worst[i], ratios[i]);
            char row[512];
            std::snprintf(row, sizeof row, "| %s | %.1f | %.2f | %.2f | %.1f | %.2f | %.2f | %.0f / %.0f / %.0f |\n",
                          m.name.c_str(), f * 1e6, ratios[0], ratios[1], ff * 1e6, ratios[2], ratios[3],
                          median(faults[0]), median(faults[1]), median(faults[2]));
            table += row;
        }
    }
    std::fputs(table.c_str(), stdout);
    std::fflush(stdout);
    state.counters["maps"] = double(allMaps().size());
    state.counters["worstRead"] = worst[0];
    state.counters["worstBuild"] = worst[1];
    state.counters["worstFreshRead"] = worst[2];
    state.counters["worstFreshBuild"] = worst[3];
}
BENCHMARK(BM_TmxMaps)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

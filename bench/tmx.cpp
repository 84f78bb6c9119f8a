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

#include "engine/core/Log.h"
#include "engine/util/Base64.h"
#include "engine/util/Compression.h"
#include "map/TMXMap.h"

namespace {

// The generated map holds 1000 x 200 x 4 = 800,000 cells. At four bytes a cell, each layer is
// 800,000 bytes before compression.
constexpr int kWidth = 1000, kHeight = 200, kLayers = 4;

// A level-like map: ground rows at the bottom, platforms and decoration scattered above.
const std::string& bigMap() {
    // A function-local static, so the map is generated and compressed on the first call only. The
    // benchmarks call bigMap() once before their timed loop to keep that cost out of the
    // measurement.
    static const std::string text = [] {
        // The fixed seed yields the same tiles on every run, so timings from different runs
        // compare the same input.
        std::mt19937 rng(7);
        std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.2\" orientation=\"orthogonal\" width=\"" +
                        std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) +
                        "\" tilewidth=\"64\" tileheight=\"64\">\n"
                        " <tileset firstgid=\"1\" name=\"ground\" tilewidth=\"64\" tileheight=\"64\" tilecount=\"64\" columns=\"8\">\n"
                        "  <image source=\"../ground.png\" width=\"512\" height=\"512\"/>\n </tileset>\n";
        for (int l = 0; l < kLayers; ++l) {
            std::vector<std::uint8_t> bytes;
            bytes.reserve(std::size_t(kWidth) * kHeight * 4);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    // The ground grows one row thicker per layer: layer 0 fills rows 197 to 199,
                    // layer 3 fills rows 194 to 199. Above it about one cell in five is filled.
                    // The short circuit draws no random number for ground rows, so reordering the
                    // test changes the whole map.
                    const bool filled = y > kHeight - 4 - l || rng() % 5 == 0;
                    // Gids run from 1 to 64, matching the tileset's firstgid of 1 and its 64
                    // tiles; 0 is an empty cell.
                    const std::uint32_t v = filled ? 1 + rng() % 64 : 0;
                    // TMX stores each gid as 32 bits, least significant byte first, whatever the
                    // host's byte order: gid 37 becomes 37, 0, 0, 0.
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
    // Both sides of the ratio are timed here, outside the benchmark loop, because one benchmark
    // cannot read the time of another. With a floor of 20 ms and a full run of 30 ms, the counter
    // shows 1.5.
    const double floor = secondsPerRun(parseAndInflate, 5), full = secondsPerRun(readAndBuild, 5);
    state.counters["overhead"] = full / floor;
    // This flag multiplies the value by the iteration count and divides by the elapsed time, so
    // the 800,000 cells of one iteration are reported as cells per second.
    state.counters["cells"] = benchmark::Counter(double(kWidth) * kHeight * kLayers, benchmark::Counter::kIsIterationInvariantRate);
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

struct CorpusMap {
    std::filesystem::path file;
    std::string text;
};

/// Every corpus map the reader takes, with its text read into memory once.
const std::vector<CorpusMap>& corpusMaps() {
    // Loaded on the first call and kept for the whole process, an empty result included.
    static const std::vector<CorpusMap> maps = [] {
        std::vector<CorpusMap> out;
        const std::filesystem::path dir = std::filesystem::path(SHARED_DIR) / "tmx-corpus";
        std::error_code ec;
        // A missing directory gives an empty list instead of an exception; the corpus benchmarks
        // test for that and skip themselves.
        if (!std::filesystem::is_directory(dir, ec)) return out;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
            if (entry.path().extension() == ".tmx") files.push_back(entry.path());
        // Directory iteration has no defined order, so sorting keeps the sequence of maps the same
        // from run to run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // A trial run whose map is thrown away: its only purpose is to learn whether the
            // reader accepts the file, so that the timed loops need no exception handling for
            // refused maps.
            TMXMap map;
            map.SetLevelFile(file);
            map.levelText = text.str();
            try {
                map.Init();
            } catch (const std::exception&) {
                continue;  // a map the reader refuses (isometric, infinite, ...) is not timed
            }
            out.push_back({file, text.str()});
        }
        return out;
    }();
    return maps;
}

void corpusRead(bool build) {
    for (const CorpusMap& m : corpusMaps()) {
        // The text is in memory, as for the big map: the file's path only resolves its tilesets.
        TMXMap map;
        map.levelFile = m.file;
        map.levelText = m.text;
        map.Read();
        if (build) map.Build();
        benchmark::DoNotOptimize(map.listLayer.data());
    }
}
// These wrappers fix the argument because secondsPerRun takes a plain function pointer without
// parameters.
void corpusReadOnly() { corpusRead(false); }
void corpusReadAndBuild() { corpusRead(true); }

/// The floor of one layer's data: base64 and inflating, the CSV numbers or the tile elements'
/// gids read, nothing checked.
std::size_t layerFloor(pugi::xml_node layer) {
    const pugi::xml_node data = layer.child("data");
    const std::string encoding = data.attribute("encoding").value();
    const std::string compression = data.attribute("compression").value();
    // Widening the width first makes the multiplication run in size_t rather than int. A missing
    // attribute reads as 0.
    const std::size_t cells = std::size_t(layer.attribute("width").as_int()) * layer.attribute("height").as_int();
    std::size_t total = 0;
    if (encoding == "base64") {
        const auto raw = engine::decodeBase64(data.child_value());
        if (compression.empty()) return raw.size();
        // Any compression other than gzip or zstd is taken as zlib.
        return engine::decompress(compression == "gzip"   ? engine::Compression::Gzip
                                  : compression == "zstd" ? engine::Compression::Zstd
                                                          : engine::Compression::Zlib,
                                  raw, cells * 4, engine::OutputLimit::Fail, cells * 4)
            .size();
    }
    if (encoding == "csv") {
        const char* p = data.child_value();
        // strtoul leaves end at p when it finds no number, which ends the loop at the end of the
        // text. For "5,0,\n7" the passes read 5, 0 and 7, skipping the separators after each, and
        // the fourth pass stops with a total of 3.
        for (char* end = nullptr;; p = end) {
            std::strtoul(p, &end, 10);
            if (end == p) break;
            ++total;
            while (*end == ',' || *end == '\n' || *end == '\r' || *end == ' ') ++end;
        }
        return total;
    }
    // Without an encoding attribute, the layer holds one tile element per cell.
    for (pugi::xml_node tile : data.children("tile")) total += tile.attribute("gid").as_uint();
    return total;
}

/// Every tile layer's data under `parent`, layers inside groups included (the reader reads those
/// too).
std::size_t layersFloor(pugi::xml_node parent) {
    std::size_t total = 0;
    for (pugi::xml_node child : parent.children()) {
        // Only layer and group elements count; tilesets, object groups and the rest are passed
        // over. Groups may nest to any depth, hence the recursion.
        if (std::strcmp(child.name(), "layer") == 0) total += layerFloor(child);
        else if (std::strcmp(child.name(), "group") == 0) total += layersFloor(child);
    }
    return total;
}

/// The floor: the XML parsed and every layer's data decoded, nothing checked, nothing built.
void corpusFloor() {
    std::size_t total = 0;
    for (const CorpusMap& m : corpusMaps()) {
        pugi::xml_document doc;
        doc.load_buffer(m.text.data(), m.text.size());
        total += layersFloor(doc.child("map"));
    }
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

}  // namespace

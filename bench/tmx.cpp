// Reading and building a large map (1000 x 200 tiles, 4 layers) against only parsing its XML and
// inflating its layers: the "overhead" counter is the reader's time over that floor.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <chrono>
#include <random>

#include "engine/core/Log.h"
#include "engine/util/Base64.h"
#include "engine/util/Compression.h"
#include "map/TMXMap.h"

namespace {

constexpr int kWidth = 1000, kHeight = 200, kLayers = 4;

// A level-like map: ground rows at the bottom, platforms and decoration scattered above.
const std::string& bigMap() {
    static const std::string text = [] {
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
    map.textureForce = TMXTexture{"Images/Tiles/Level_1/ground", 512, 512};
    map.Init();
    benchmark::DoNotOptimize(map.listLayer.data());
}

void parseAndInflate() {
    pugi::xml_document doc;
    doc.load_buffer(bigMap().data(), bigMap().size());
    std::size_t total = 0;
    for (pugi::xml_node layer : doc.child("map").children("layer")) {
        const auto raw = engine::decodeBase64(layer.child("data").child_value());
        total += engine::decompress(engine::Compression::Gzip, raw, std::size_t(kWidth) * kHeight * 4).size();
    }
    benchmark::DoNotOptimize(total);
}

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
    state.counters["cells"] = benchmark::Counter(double(kWidth) * kHeight * kLayers, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TmxReadAndBuild)->Unit(benchmark::kMillisecond);

void BM_TmxParseAndInflateOnly(benchmark::State& state) {
    bigMap();
    for (auto _ : state) parseAndInflate();
}
BENCHMARK(BM_TmxParseAndInflateOnly)->Unit(benchmark::kMillisecond);

}  // namespace

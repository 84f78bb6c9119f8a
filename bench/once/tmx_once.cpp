// One map read in a process of its own, for bench_tmx's fresh-process figures: the first read of
// a process pays what a warm one does not (fresh heap pages, the code's first run, the content
// root looked up once).
//   tmx_once floor|read|build MAP [OTHER...]
// floor: the map's and the OTHER files' XML parsed and its layers decoded; read: TMXMap::Read;
// build: Read and Build. The files are read into memory first, untimed (the reader opens the
// others itself). Prints one line: nanoseconds and minor page faults of that one operation.
// TMX_ONCE_REPEAT=N repeats the operation N times (the figures are then the whole loop's): a loop
// to profile, e.g. under callgrind. TMX_ONCE_FORCE=1 reads with a forced texture (the tileset's
// image is not looked up: no look at the file system), to see what the look-up costs.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "bench/TmxMaps.h"
#include "engine/core/Log.h"

namespace {
long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::strcmp(argv[1], "floor") != 0 && std::strcmp(argv[1], "read") != 0 &&
                     std::strcmp(argv[1], "build") != 0)) {
        std::fprintf(stderr, "usage: tmx_once floor|read|build MAP [OTHER...]\n");
        return 2;
    }
    engine::Log::setPrintLevel(engine::Log::Level::Off);
    // The game has found its content folder long before it reads a map (the scene's file is read
    // from it): that search is the engine's, not the reader's.
    (void)engine::contentRoot();
    tmxbench::MapSample sample;
    sample.file = argv[2];
    sample.text = tmxbench::fileText(sample.file);
    const bool floor = std::strcmp(argv[1], "floor") == 0;
    if (floor)
        for (int i = 3; i < argc; ++i) sample.others.push_back(tmxbench::fileText(argv[i]));
    const long faults = minorFaults();
    const auto start = std::chrono::steady_clock::now();
    std::size_t kept = 0;
    const char* repeat = std::getenv("TMX_ONCE_REPEAT");
    std::optional<TMXTexture> force;
    if (std::getenv("TMX_ONCE_FORCE")) force = TMXTexture{"forced", 4096, 4096};
    const long runs = repeat ? std::max(1L, std::atol(repeat)) : 1;
    try {
        for (long i = 0; i < runs; ++i) {
            kept += floor ? tmxbench::floorOf(sample)
                          : tmxbench::readerOf(sample, std::strcmp(argv[1], "build") == 0, force);
            if (i % 1024 == 1023) engine::Log::clear();  // the reader's log lines are kept: let them not pile up
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    const long faulted = minorFaults() - faults;
    std::printf("%lld %ld %zu\n", static_cast<long long>(ns), faulted, kept);
    return 0;
}

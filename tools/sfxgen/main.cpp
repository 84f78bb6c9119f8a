// sfxgen: renders the game's sound effects and music into <out>/Sounds/.
//   sfxgen --out content [--src tools/sfxgen]
#include <cstdio>
#include <exception>
#include <string>

#include "SfxGen.h"

int main(int argc, char** argv) {
    std::string out, src = std::string(GRITMARCH_SOURCE_DIR) + "/tools/sfxgen";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A flag that comes last has no value to take, so it falls to the usage error like an
        // unknown argument.
        if ((arg == "--out" || arg == "--src") && i + 1 < argc) {
            (arg == "--out" ? out : src) = argv[++i];
        } else {
            std::fprintf(stderr, "usage: sfxgen --out <content dir> [--src <sfxgen source dir>]\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: sfxgen --out <content dir> [--src <sfxgen source dir>]\n");
        return 2;
    }
    try {
        // GenerateAll returns its whole list before the first path is printed, so a run that
        // throws prints no paths and exits with 1; bad arguments give 2.
        for (const std::string& path : sfx::GenerateAll(src, out)) std::printf("%s/%s\n", out.c_str(), path.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sfxgen: %s\n", e.what());
        return 1;
    }
    return 0;
}

#pragma once
// Builds every sound clip of the game from the sources under tools/sfxgen/:
// effects.txt for the short effects, music/<Name>.txt for the two music loops and the
// level-clear and game-over jingles.
#include <string>
#include <vector>

#include "ClipTable.h"

namespace sfx {

// Renders and writes every clip under `outDir`; returns the paths written. Throws
// std::runtime_error naming the offending source file on any error.
std::vector<std::string> GenerateAll(const std::string& srcDir, const std::string& outDir);

}  // namespace sfx

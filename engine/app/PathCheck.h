#pragma once
// Checks of the files named on the command line, made before the first frame so that a run
// never goes on for minutes only to fail at the end (or fail silently) for a mistyped path.
#include <string>

namespace engine {

/// Why a file given to read cannot be read ("no such file", "is a folder"); empty when it can.
std::string inputPathProblem(const std::string& path);
/// Why a file given to write cannot be written (missing folder, a folder, no permission); empty
/// when it can. Creates no folder and leaves an existing file as it was.
std::string outputPathProblem(const std::string& path);

}  // namespace engine

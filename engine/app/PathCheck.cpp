#include "engine/app/PathCheck.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace engine {

std::string inputPathProblem(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return "no such file";
    if (fs::is_directory(status)) return "is a folder, not a file";
    // A FIFO or a device would block the game at its first frame, waiting for a writer.
    if (!fs::is_regular_file(status)) return "is not a plain file";
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::string("cannot be read (") + std::strerror(errno) + ")";
    std::fclose(f);
    return "";
}

std::string outputPathProblem(const std::string& path) {
    std::error_code ec;
    if (path.empty()) return "no file name";
    if (fs::is_directory(path, ec)) return "is a folder, not a file";
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) parent = ".";
    if (!fs::is_directory(parent, ec))
        return fs::exists(parent, ec) ? "'" + parent.string() + "' is not a folder"
                                      : "the folder '" + parent.string() + "' does not exist";
    // A FIFO would block the open below (and the write at exit) until something reads it.
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_fifo(status) || fs::is_socket(status)) return "is not a plain file";
    // Opening for appending proves the file can be written without touching what it holds.
    const bool existed = fs::exists(path, ec);
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return std::string("cannot be written (") + std::strerror(errno) + ")";
    std::fclose(f);
    if (!existed) fs::remove(path, ec);
    return "";
}

}  // namespace engine

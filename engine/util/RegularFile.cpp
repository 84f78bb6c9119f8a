/*
 * Loads a whole file into a string, and separately judges a relative path by its text alone,
 * without touching the disk. The reader opens first, then checks type and size on the open
 * descriptor, so the checks describe the very file that is read. Only after both pass does it
 * allocate and read.
 */
#include "engine/util/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::string* why, std::size_t maxBytes) {
    auto refuse = [why](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Saved before stat, which may overwrite errno.
        const int error = errno;
        struct stat info {};
        if (::stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return refuse("is a folder, not a file");
        return refuse("cannot be opened (" + std::string(std::strerror(error)) + ")");
    }
    struct stat info {};
    // A failed fstat leaves info zeroed, so it is reported as not a plain file.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        return refuse(folder ? "is a folder, not a file" : "is not a plain file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return refuse("is larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return refuse("cannot be read (" + std::string(std::strerror(error)) + ")");
        }
        // The file shrank after fstat; the resize below drops the unread tail of zeros.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    return text;
}

bool staysInside(const std::string& relativePath) {
    const std::filesystem::path path(relativePath);
    if (path.has_root_path() || path.has_root_name() || path.has_root_directory()) return false;
    // Depth may return to zero but not pass below it: "a/../b" goes 1, 0, 1 and passes, while
    // "a/../../b" reaches -1 and fails.
    int depth = 0;
    for (const std::filesystem::path& part : path) {
        const std::string name = part.string();
        if (name == "..") {
            if (--depth < 0) return false;
        } else if (!name.empty() && name != ".") {
            ++depth;
        }
    }
    return true;
}

}  // namespace engine

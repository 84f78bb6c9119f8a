#include "map/TMXPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/resources/ContentRoot.h"

namespace fs = std::filesystem;

namespace tmx {
namespace {

/// A few answers kept by their question's text. Reads ask about a handful of folders and files;
/// should a tool ask about many, the list starts again rather than grow.
template <typename Compute>
const std::string& kept(std::vector<std::pair<std::string, std::string>>& list, std::string_view key, Compute compute) {
    for (const auto& [k, v] : list)
        if (k == key) return v;
    if (list.size() >= 64) list.clear();
    std::string value = compute();
    list.emplace_back(std::string(key), std::move(value));
    return list.back().second;
}

std::string join(const std::string& folder, std::string_view name) {
    std::string out;
    out.reserve(folder.size() + 1 + name.size());
    out = folder;
    if (out.empty() || out.back() != '/') out += '/';
    out += name;
    return out;
}

/// A folder's resolution, and the folder held open (O_PATH) to look at its files by name: a
/// look-up from the folder walks one name, not the whole path again.
struct Folder {
    std::string text, resolved;
    int fd = -1;
};

struct Folders {
    std::vector<Folder> list;
    void clear() {
        for (Folder& f : list)
            if (f.fd >= 0) ::close(f.fd);
        list.clear();
    }
    ~Folders() { clear(); }
};

/// Resolves a folder and opens it (O_PATH) to look at its files by name. (Asking the kernel for
/// the name of the folder opened, /proc/self/fd/N, was tried: its first use in a process costs
/// some 50 us, later ones more than realpath.)
void open(Folder& folder) {
    folder.resolved = resolvedPath(folder.text.empty() ? fs::path(".") : fs::path(folder.text));
    folder.fd = folder.resolved.empty() ? -1 : ::open(folder.resolved.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

/// The kept folder of that text; null (and nothing kept) when it does not resolve.
Folder* keptFolder(std::string_view folder) {
    thread_local Folders folders;
    for (Folder& f : folders.list)
        if (f.text == folder) return &f;
    Folder kept{std::string(folder), {}, -1};
    open(kept);
    if (kept.resolved.empty()) {
        if (kept.fd >= 0) ::close(kept.fd);
        return nullptr;
    }
    if (folders.list.size() >= 64) folders.clear();
    folders.list.push_back(std::move(kept));
    return &folders.list.back();
}

/// lstat of a file named in a kept folder; name is the end of a text, so it ends with a NUL. A
/// folder removed and made again (tests do) leaves the one held open empty: a name not found
/// there is looked for by its whole path, and when found the folder is resolved and opened anew.
int lstatIn(Folder& folder, const std::string& file, std::string_view name, struct stat& info) {
    if (folder.fd >= 0 && ::fstatat(folder.fd, name.data(), &info, AT_SYMLINK_NOFOLLOW) == 0) return 0;
    if (::lstat(file.c_str(), &info) != 0) return -1;
    if (folder.fd >= 0) ::close(folder.fd);
    open(folder);
    return folder.resolved.empty() ? -1 : 0;
}

/// The folder and name of a file's text: the name after the last separator.
std::pair<std::string_view, std::string_view> split(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) return {std::string_view(), std::string_view(file)};
    const std::string_view folder =
        slash == 0 ? std::string_view(file.data(), 1) : std::string_view(file.data(), slash);
    return {folder, std::string_view(file).substr(slash + 1)};
}

bool plainName(std::string_view name) { return !name.empty() && name != "." && name != ".."; }

}  // namespace

std::string resolvedPath(const fs::path& path) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        std::string out(real);
        std::free(real);
        return out;
    }
    std::error_code ec;
    fs::path out = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? std::string() : out.native();
}

std::string resolvedFile(const std::string& file) {
    const auto [folder, name] = split(file);
    if (!plainName(name)) return resolvedPath(file);
    Folder* base = keptFolder(folder);
    struct stat info {};
    if (!base || lstatIn(*base, file, name, info) != 0 || !S_ISREG(info.st_mode)) return resolvedPath(file);
    return join(base->resolved, name);
}

std::string resolvedRegularFile(const std::string& file) {
    const auto [folder, name] = split(file);
    Folder* base = plainName(name) ? keptFolder(folder) : nullptr;
    struct stat info {};
    if ((base ? lstatIn(*base, file, name, info) : ::lstat(file.c_str(), &info)) != 0) return {};
    if (S_ISREG(info.st_mode) && base) return join(base->resolved, name);
    if (S_ISREG(info.st_mode) || (S_ISLNK(info.st_mode) && ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)))
        return resolvedPath(file);
    return {};
}

const std::string& resolvedContentRoot() {
    thread_local fs::path root;
    thread_local std::string resolvedRoot;
    if (root.empty() || root != engine::contentRoot()) {
        root = engine::contentRoot();
        const Folder* folder = keptFolder(root.native());
        resolvedRoot = folder ? folder->resolved : resolvedPath(root);
    }
    return resolvedRoot;
}

bool isInside(std::string_view file, std::string_view folder) {
    // Both are resolved (absolute, no dots, no doubled separators): a folder holds a path when
    // the path starts with it and goes on with a separator.
    while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
    if (folder.empty()) return false;
    if (file.size() < folder.size() || file.compare(0, folder.size(), folder) != 0) return false;
    return file.size() == folder.size() || folder == "/" || file[folder.size()] == '/';
}

const std::string& normalJoin(const std::string& base, std::string_view relative) {
    thread_local std::vector<std::pair<std::string, std::string>> joined;
    std::string key;
    key.reserve(base.size() + 1 + relative.size());
    key = base;
    key += '\0';
    key += relative;
    return kept(joined, key, [&] { return (fs::path(base) / fs::path(relative)).lexically_normal().native(); });
}

const std::string& parentOf(const std::string& path) {
    thread_local std::vector<std::pair<std::string, std::string>> parents;
    return kept(parents, path, [&] { return fs::path(path).parent_path().native(); });
}

}  // namespace tmx

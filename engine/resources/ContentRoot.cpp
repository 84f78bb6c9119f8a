#include "engine/resources/ContentRoot.h"

#include <SDL.h>

#include "engine/util/RegularFile.h"

namespace engine {
namespace {
bool holdsContent(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir / "Scenes", ec);
}

// In order: the folder the environment names, content/ beside the program (a build links it
// there), the installed share/gritmarch/content of the program's prefix, content/ in the working
// folder, and the source tree the program was built from.
std::filesystem::path findRoot() {
    if (const char* env = std::getenv("GRITMARCH_CONTENT")) return std::filesystem::path(env);
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path programDir = base;
        SDL_free(base);
        for (auto candidate : {programDir / "content", programDir / ".." / "share" / "gritmarch" / "content"})
            if (holdsContent(candidate)) {
                std::error_code ec;
                auto clean = std::filesystem::weakly_canonical(candidate, ec);
                return ec ? candidate : clean;
            }
    }
    std::filesystem::path local = "content";
    if (holdsContent(local)) return std::filesystem::absolute(local);
    return std::filesystem::path(GRITMARCH_SOURCE_DIR) / "content";
}

std::filesystem::path& root() {
    static std::filesystem::path path = findRoot();
    return path;
}
}  // namespace

const std::filesystem::path& contentRoot() { return root(); }
void setContentRoot(const std::filesystem::path& path) { root() = path; }

std::filesystem::path findContentFile(const std::string& resourcePath, std::initializer_list<const char*> extensions) {
    // A resource path comes from content: an absolute one (which would replace the root when
    // joined) or one climbing out with ".." names nothing of the game's.
    if (!staysInside(resourcePath)) return {};
    for (const char* ext : extensions) {
        std::filesystem::path candidate = root() / (resourcePath + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

}  // namespace engine

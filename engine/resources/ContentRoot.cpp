#include "engine/resources/ContentRoot.h"

namespace engine {
namespace {
std::filesystem::path& root() {
    static std::filesystem::path path = [] {
        if (const char* env = std::getenv("GRITMARCH_CONTENT")) return std::filesystem::path(env);
        std::filesystem::path local = "content";
        if (std::filesystem::exists(local / "Scenes")) return std::filesystem::absolute(local);
        return std::filesystem::path(GRITMARCH_SOURCE_DIR) / "content";
    }();
    return path;
}
}  // namespace

const std::filesystem::path& contentRoot() { return root(); }
void setContentRoot(const std::filesystem::path& path) { root() = path; }

std::filesystem::path findContentFile(const std::string& resourcePath, std::initializer_list<const char*> extensions) {
    for (const char* ext : extensions) {
        std::filesystem::path candidate = root() / (resourcePath + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

}  // namespace engine

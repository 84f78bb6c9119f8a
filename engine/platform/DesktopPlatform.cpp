/*
 * Carries out the platform requests on a desktop through SDL and the in-game notice. Opening an
 * address and sharing a text both need a live window first, and both turn an SDL failure into a
 * logged warning and false.
 */
#include "engine/platform/DesktopPlatform.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Notice.h"

namespace engine {
namespace {
// Both conditions matter: SDL's clipboard belongs to its video subsystem, which must be up before
// it is used.
bool windowed() { return !Renderer::instance().headless() && SDL_WasInit(SDL_INIT_VIDEO); }
}  // namespace

void DesktopPlatform::toast(const std::string& message) { Notice::show(message); }

bool DesktopPlatform::canOpenUrls(const char* path) {
#if defined(__linux__) && !defined(__ANDROID__)
    if (!path) return false;
    std::string list = path;
    // For "/a:/b" (size 5) start goes 0, 3, 6: the last entry has no colon, so end becomes the
    // size and the next start passes it.
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        const std::string dir = list.substr(start, end - start);
        if (!dir.empty() && ::access((dir + "/xdg-open").c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
#else
    (void)path;
    return true;
#endif
}

bool DesktopPlatform::openUrl(const std::string& url) {
    if (!windowed()) return false;
    // getenv gives null when PATH is unset; on Linux that counts as no opener.
    if (!canOpenUrls(std::getenv("PATH"))) {
        Log::warning("cannot open " + url + ": no xdg-open to hand it to");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warning("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool DesktopPlatform::share(const std::string& /*subject*/, const std::string& text,
                            const std::string& /*chooserTitle*/) {
    if (!windowed()) return false;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::warning(std::string("cannot use the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine

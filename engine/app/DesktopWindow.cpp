#include "engine/app/DesktopWindow.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {
namespace {
bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}
}  // namespace

bool displayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a display SDL falls back to drivers that show nothing, and the game would run unseen.
    return named("DISPLAY") || named("WAYLAND_DISPLAY") || named("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

std::string noDisplayMessage() {
    return "no window can be shown here (no display: DISPLAY and WAYLAND_DISPLAY are unset); --headless runs the "
           "game without one (with --input, --dump and --screenshot)";
}

void nameWindowClass(const std::string& windowClass) {
    // Normal priority: a class the environment names wins.
    SDL_SetHint("SDL_VIDEO_X11_WMCLASS", windowClass.c_str());
    SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", windowClass.c_str());
}

}  // namespace engine

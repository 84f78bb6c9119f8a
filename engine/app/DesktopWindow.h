#pragma once
// What a desktop needs before the game opens its window: a display to show it on, and the window
// class that docks and task bars match to the launcher's desktop entry.
#include <string>

namespace engine {

/// A window can be shown: a display is named (DISPLAY, WAYLAND_DISPLAY), or SDL_VIDEODRIVER
/// chooses where windows go; always true off Linux.
bool displayAvailable();
/// The line printed when it is not (names --headless, which needs no display).
std::string noDisplayMessage();
/// Gives the next window this class (X11 WM_CLASS and Wayland app id), unless the environment
/// names another; call before the video starts.
void nameWindowClass(const std::string& windowClass);
/// The class the game's window has: the desktop entry's StartupWMClass.
inline constexpr const char* kWindowClass = "org.gritmarch.gritmarch";

}  // namespace engine

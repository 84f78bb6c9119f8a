/*
 * Passes notices to the game's own overlay and hands addresses and texts to SDL; a run without a
 * window gets a silent false, while a failure inside SDL is logged before false is returned.
 */
#include "engine/platform/DesktopPlatform.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Notice.h"

namespace engine {
namespace {
// SDL's clipboard belongs to its video subsystem, so a renderer that is not headless is not
// enough.
bool windowed() { return !Renderer::instance().headless() && SDL_WasInit(SDL_INIT_VIDEO); }
}  // namespace

void DesktopPlatform::toast(const std::string& message) { Notice::show(message); }

bool DesktopPlatform::openUrl(const std::string& url) {
    if (!windowed()) return false;
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warning("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool DesktopPlatform::share(const std::string& /*subject*/, const std::string& text, const std::string& /*chooserTitle*/) {
    if (!windowed()) return false;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::warning(std::string("cannot use the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine

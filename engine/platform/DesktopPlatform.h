#pragma once
// The desktop: notices over the game (engine/ui/Notice), addresses through SDL_OpenURL, shared
// texts on SDL's clipboard. Headless runs open nothing and touch no clipboard, so tests and
// scripted runs never start a browser or overwrite what the user copied.
#include "engine/platform/Platform.h"

namespace engine {

class DesktopPlatform : public Platform {
public:
    void toast(const std::string& message) override;
    bool openUrl(const std::string& url) override;
    bool share(const std::string& subject, const std::string& text, const std::string& chooserTitle) override;
    std::string packageName() override { return {}; }
    bool isDevice() const override { return false; }

    /// Whether an address can be opened here: on Linux SDL_OpenURL hands it to xdg-open and says
    /// it worked even when there is none, so xdg-open must be on this PATH (a colon-separated
    /// list); elsewhere SDL's own answer stands.
    static bool canOpenUrls(const char* path);
};

}  // namespace engine

/*
 * Holds the one Platform object behind current(), made on first use unless set() came earlier;
 * set() destroys the object it replaces, so a reference kept from an earlier current() must not be
 * used afterwards.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/AndroidPlatform.h"
#include "engine/platform/DesktopPlatform.h"

namespace engine {
namespace {
std::unique_ptr<Platform>& installed() {
    static std::unique_ptr<Platform> p;
    return p;
}
std::unique_ptr<Platform> makeDefault() {
#ifdef __ANDROID__
    return std::make_unique<AndroidPlatform>();
#else
    return std::make_unique<DesktopPlatform>();
#endif
}
}  // namespace

Platform& Platform::current() {
    if (!installed()) installed() = makeDefault();
    return *installed();
}

void Platform::set(std::unique_ptr<Platform> platform) { installed() = platform ? std::move(platform) : makeDefault(); }

}  // namespace engine

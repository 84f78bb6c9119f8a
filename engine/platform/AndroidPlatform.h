#pragma once
// The phone: notices are Android toasts, addresses open through the system (the store application
// for "market://" ones), sharing opens Android's share sheet; all through SDL2's JNI access to the
// current activity. Compiled only for Android.
#ifdef __ANDROID__
#include "engine/platform/Platform.h"

namespace engine {

class AndroidPlatform : public Platform {
public:
    void toast(const std::string& message) override;
    bool openUrl(const std::string& url) override;
    bool share(const std::string& subject, const std::string& text, const std::string& chooserTitle) override;
    std::string packageName() override;
    bool isDevice() const override { return true; }
};

}  // namespace engine
#endif

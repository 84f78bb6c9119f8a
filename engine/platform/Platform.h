#pragma once
// What the game asks of the device it runs on: a short notice, opening an address, sharing a text,
// and the application's package name. A phone does these through its own system (AndroidPlatform,
// compiled only for Android); the desktop shows the notice over the game, opens addresses in the
// system's browser and puts shared texts on the clipboard (DesktopPlatform).
#include <memory>
#include <string>

namespace engine {

class Platform {
public:
    virtual ~Platform() = default;
    /// A short notice over the game (about 2 s).
    virtual void toast(const std::string& message) = 0;
    /// Opens an address (a store page, a web page); false when nothing could open it.
    virtual bool openUrl(const std::string& url) = 0;
    /// Offers a text to other applications (a phone's share sheet, the desktop's clipboard); false
    /// when it could not be offered.
    virtual bool share(const std::string& subject, const std::string& text, const std::string& chooserTitle) = 0;
    /// The installed application's package name; empty where there is none (the desktop).
    virtual std::string packageName() = 0;
    /// True on a phone: sharing there opens a sheet the player sees, so no notice is needed.
    virtual bool isDevice() const = 0;

    /// The running platform: Android on a phone, the desktop elsewhere.
    static Platform& current();
    /// Replaces it (tests use a recording one); nullptr restores the default.
    static void set(std::unique_ptr<Platform> platform);
};

}  // namespace engine

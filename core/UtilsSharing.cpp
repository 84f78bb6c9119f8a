// Utils' rating, sharing and notices. On a phone they are the system's store page, share sheet and
// toast; on the desktop every one still does something a player sees: the store page opens in the
// browser (or a notice says where it is), the invitation goes to the clipboard with a notice.
#include "core/Utils.h"
#include "engine/data/Settings.h"
#include "engine/platform/Platform.h"

namespace game {
namespace {
std::string storeSetting(const std::string& key, const std::string& fallback) {
    return engine::settingText("Settings/Store", key, fallback);
}
}  // namespace

std::string Utils::PackageName() {
    std::string installed = engine::Platform::current().packageName();
    return installed.empty() ? storeSetting("packageName", "com.quellvane.gritmarch") : installed;
}

std::string Utils::StorePageUrl() {
    return storeSetting("storePageHost", "https://play.google.com") + "/store/apps/details?id=" + PackageName();
}

void Utils::Rate() {
    auto& platform = engine::Platform::current();
    if (platform.isDevice()) {
        platform.openUrl("market://details?id=" + PackageName());
        return;
    }
    const std::string page = StorePageUrl();
    if (platform.openUrl(page))
        Toast("Opening the Gritmarch page in your browser");
    else
        Toast("Rate Gritmarch at " + page);
}

void Utils::Share() { ShareActivity("Gritmarch", "Let's play Gritmarch game with me " + StorePageUrl()); }

void Utils::ShareActivity(const std::string& title, const std::string& subject) {
    auto& platform = engine::Platform::current();
    const bool offered = platform.share(title, subject, "Share your high score");
    if (platform.isDevice()) return;  // the share sheet speaks for itself
    Toast(offered ? "Invitation copied to the clipboard" : subject);
}

void Utils::Toast(const std::string& message) { engine::Platform::current().toast(message); }

}  // namespace game

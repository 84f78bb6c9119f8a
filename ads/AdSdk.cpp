/*
 * Holds the one provider in use; Current() builds a SponsorBreakSdk when the holder is empty,
 * including after Set() with nullptr.
 */
#include "ads/AdSdk.h"

#include "ads/SponsorBreakSdk.h"

namespace game {
namespace {
std::unique_ptr<AdSdk>& installed() {
    static std::unique_ptr<AdSdk> sdk;
    return sdk;
}
}  // namespace

AdSdk& AdSdk::Current() {
    if (!installed()) installed() = std::make_unique<SponsorBreakSdk>();
    return *installed();
}

void AdSdk::Set(std::unique_ptr<AdSdk> sdk) { installed() = std::move(sdk); }

}  // namespace game

#pragma once
// The built-in advertising provider: a full-screen sponsor break of the game's own art. Loads
// complete after a short delay (fill), always fail (none) or take ten seconds (slow), chosen with
// --ads; delays count frames, so a seeded, scripted run replays exactly. A break counts down a few
// seconds that cannot be skipped and then reports the reward; closing it early earns nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdSdk.h"

namespace game {

enum class AdFill { Fill, None, Slow };

class SponsorBreakSdk : public AdSdk {
public:
    static constexpr int kInitFrames = 30;    ///< 0.5 s until the SDK reports it is ready
    static constexpr int kFillFrames = 60;    ///< 1 s for a load with fill
    static constexpr int kSlowFrames = 600;   ///< 10 s for a slow load
    static constexpr int kBreakFrames = 240;  ///< 4 s of sponsor break

    /// The fill every new provider starts with (set by --ads).
    static inline AdFill defaultFill = AdFill::Fill;
    /// Parses "fill", "none" or "slow"; false for anything else.
    static bool ParseFill(const std::string& text, AdFill& out);

    AdFill fill = defaultFill;

    void Initialize(std::function<void()> onComplete) override;
    void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                  InterstitialLoaded done) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
    bool IsShowing() const override;
    bool ShowsOutsideGame() const override { return false; }

    /// Runs the reports that are due (called every frame by the provider's clock object).
    void Tick();
    /// Opens a sponsor break; onEarned runs when its countdown ends.
    void ShowBreak(const std::string& caption, std::function<void()> onEarned);
    /// Queues a report frames from now.
    void After(int frames, std::function<void()> report);
    /// Frames a load takes with this fill.
    int LoadFrames() const { return fill == AdFill::Slow ? kSlowFrames : kFillFrames; }

private:
    struct Due {
        long frame;
        std::function<void()> report;
    };
    void EnsureClock();
    std::vector<Due> _due;
};

}  // namespace game

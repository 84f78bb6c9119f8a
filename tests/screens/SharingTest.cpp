// Rate and share: on a phone the store page and the share sheet; on the desktop every button still
// answers with something the player sees.
#include "engine/platform/Platform.h"
#include "tests/screens/ScreensFixture.h"

using namespace game;

namespace {
// Puts a recorder in place of the platform layer and checks what rating, sharing and the quit
// button ask of it. A test keeps a Calls on its stack and passes Platform::set a RecordingPlatform
// that writes into it, then acts through the menu or calls Utils directly and compares the lists.
// The platform is owned by the engine side and holds only a reference to Calls, so it must not be
// called once the test body has ended.
struct Calls {
    std::vector<std::string> urls, shares, toasts;
};
class RecordingPlatform : public engine::Platform {
public:
    // The device flag chooses between phone and desktop behaviour; opens is the result that
    // openUrl and share report, so false plays a desktop with neither browser nor clipboard.
    RecordingPlatform(Calls& calls, bool device, bool opens) : calls_(calls), device_(device), opens_(opens) {}
    void toast(const std::string& m) override { calls_.toasts.push_back(m); }
    bool openUrl(const std::string& url) override {
        calls_.urls.push_back(url);
        return opens_;
    }
    bool share(const std::string& subject, const std::string& text, const std::string& chooser) override {
        calls_.shares.push_back(subject + "|" + text + "|" + chooser);
        return opens_;
    }
    // Empty off the phone, yet the desktop links expected below still carry the full package id.
    std::string packageName() override { return device_ ? "com.quellvane.gritmarch" : ""; }
    bool isDevice() const override { return device_; }

private:
    Calls& calls_;
    bool device_, opens_;
};
const std::string kInvite =
    "Let's play Gritmarch game with me https://play.google.com/store/apps/details?id=com.quellvane.gritmarch";

class Sharing : public ScreensFixture {
protected:
    void TearDown() override {
        // The test's Calls is already destroyed here, so the recorder goes before the base class
        // stops the engine; the other order could let a late call write through a dead reference.
        engine::Platform::set(nullptr);
        ScreensFixture::TearDown();
    }
};
}  // namespace

TEST_F(Sharing, OnAPhoneRateOpensTheStoreAndShareTheSheet) {
    Calls calls;
    engine::Platform::set(std::make_unique<RecordingPlatform>(calls, true, true));
    start("MainMenu");
    run(2);
    click("ButtonRate");
    click("ButtonShare");
    EXPECT_EQ(calls.urls, std::vector<std::string>{"market://details?id=com.quellvane.gritmarch"});
    EXPECT_EQ(calls.shares, std::vector<std::string>{"Gritmarch|" + kInvite + "|Share your high score"});
    EXPECT_TRUE(calls.toasts.empty());
}

TEST_F(Sharing, OnTheDesktopEveryButtonSaysWhatItDid) {
    Calls opened, closed;
    engine::Platform::set(std::make_unique<RecordingPlatform>(opened, false, true));
    Utils::Rate();
    Utils::Share();
    EXPECT_EQ(opened.urls,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.quellvane.gritmarch"});
    EXPECT_EQ(opened.toasts, (std::vector<std::string>{"Opening the Gritmarch page in your browser",
                                                       "Invitation copied to the clipboard"}));
    // A separate Calls keeps this case's toasts apart from those of the first recorder.
    engine::Platform::set(std::make_unique<RecordingPlatform>(closed, false, false));  // no browser, no clipboard
    Utils::Rate();
    Utils::Share();
    EXPECT_EQ(closed.toasts,
              (std::vector<std::string>{
                  "Rate Gritmarch at https://play.google.com/store/apps/details?id=com.quellvane.gritmarch", kInvite}));
}

TEST_F(Sharing, AHeadlessNoticeShowsForTwoSeconds) {
    start("MainMenu");
    run(2);
    click("ButtonShare");
    EXPECT_EQ(engine::Notice::current(), kInvite);
    // The click already ran one frame, so this stops at frame kShowFrames - 1 of the notice, and
    // the two frames after it pass the end.
    run(engine::Notice::kShowFrames - 2);
    EXPECT_EQ(engine::Notice::current(), kInvite);
    run(2);
    EXPECT_EQ(engine::Notice::current(), "");
}

TEST_F(Sharing, OnAPhoneTheMenuLeavesQuittingToThePhone) {
    Calls calls;
    engine::Platform::set(std::make_unique<RecordingPlatform>(calls, true, true));
    start("MainMenu");
    run(2);
    EXPECT_EQ(pressable(),
              (std::vector<std::string>{"ButtonPlay", "ButtonRate", "ButtonShare", "ButtonSound", "ButtonSettings"}));
    key("Escape");
    // The quit question would leave two pressable buttons, so five means Escape opened nothing.
    EXPECT_EQ(pressable().size(), 5u);
    EXPECT_FALSE(engine::Engine::instance().quitting());
}

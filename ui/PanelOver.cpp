#include "ui/PanelOver.h"

#include "ads/QuorAdReward.h"
#include "core/GamePlay.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hero/Hero.h"
#include "ui/Loading.h"
#include "ui/RatePannel.h"
#include "ui/SoundControl.h"

namespace game {

void PanelOver::onEnable() {
    SoundControl::PlayFX("Over", 1);
    if (textContinues) textContinues->text = ContinuesText(continueLifeCount);
}

std::string PanelOver::ContinuesText(int left) {
    if (left <= 0) return "No continues left\nReplay the level or go to the menu";
    return "Watch a sponsor break to fight on\n" + std::to_string(left) +
           (left == 1 ? " continue left" : " continues left");
}

void PanelOver::start() {
    SoundControl::PauseBG();
    Loading::AddMenuAndReplay(buttonMenu, buttonReplay);
    if (buttonContinue) ButtonUtils::AddAction(buttonContinue, [this] { ButtonRewardAdClicked(); });
    RatePannel::Show();
}

void PanelOver::ButtonRewardAdClicked() {
    QuorAdReward& ads = QuorAdReward::Instance();
    // A second tap while an ad is on screen would show another one and pay twice.
    if (ads.IsShowing()) return;
    engine::Ref<PanelOver> self(this);
    ads.Show([self](const AdReward&) {
        // The reward may come late: only a panel still open over a game still over takes it.
        PanelOver* panel = self.get();
        if (!panel || !panel->node().activeInHierarchy()) return;
        if (!GamePlay::Instance || !GamePlay::Instance->IsOver()) return;
        panel->Reward();
    });
}

void PanelOver::Reward() {
    SoundControl::ResumeBG();
    if (Hero* hero = Hero::Instance()) {
        hero->Heath(1);
        hero->Reborn();
    }
    if (--continueLifeCount <= 0 && buttonContinue) buttonContinue->node().setActive(false);
    node().setActive(false);
}

}  // namespace game

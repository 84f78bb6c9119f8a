/*
 * Ties the game's UI component classes to text names, and selected data members of those classes
 * to text names of their own. Each class gets one defineComponent call, which takes the class as a
 * template argument and the name as a string. The field calls chained onto its result pair a
 * string with a member pointer, so they apply to the class that opened the chain. No component is
 * created here and no field is given a value.
 */
#include "core/CoreComponents.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/BossBar.h"
#include "ui/ButtonSettings.h"
#include "ui/ButtonSound.h"
#include "ui/HintLabel.h"
#include "ui/Loading.h"
#include "ui/MainMenu.h"
#include "ui/MenuDemo.h"
#include "ui/Mission.h"
#include "ui/MisstionItem.h"
#include "ui/PanelClear.h"
#include "ui/PanelOver.h"
#include "ui/PanelPause.h"
#include "ui/PanelReady.h"
#include "ui/PanelSettings.h"
#include "ui/QuitPanel.h"
#include "ui/RatePannel.h"
#include "ui/SoundControl.h"
#include "ui/Splash.h"

namespace game {

// Nothing in this file runs at static initialisation, so these definitions are made only when this
// function is called. A new UI component needs its header included above and its own statement
// here.
void registerUiComponents() {
    engine::defineComponent<SoundControl>("SoundControl");
    // The compiler checks the member pointer but not the string beside it. Renaming spriteOn in
    // the class forces an edit to &ButtonSound::spriteOn, while "spriteOn" would go on compiling
    // with the old spelling.
    engine::defineComponent<ButtonSound>("ButtonSound")
        .field("spriteOn", &ButtonSound::spriteOn)
        .field("spriteOff", &ButtonSound::spriteOff);
    engine::defineComponent<ButtonSettings>("ButtonSettings");
    engine::defineComponent<PanelSettings>("PanelSettings");
    engine::defineComponent<MenuDemo>("MenuDemo")
        .field("scene", &MenuDemo::scene)
        .field("recording", &MenuDemo::recording)
        .field("seed", &MenuDemo::seed)
        .field("seconds", &MenuDemo::seconds)
        .field("idleSeconds", &MenuDemo::idleSeconds);
    // The pointers must name members that are accessible from this free function, so making
    // buttonMenu private would stop this statement compiling.
    engine::defineComponent<PanelPause>("PanelPause")
        .field("buttonMenu", &PanelPause::buttonMenu)
        .field("buttonReplay", &PanelPause::buttonReplay)
        .field("buttonContinue", &PanelPause::buttonContinue);
    // Three field names are the same as in PanelPause, but each pointer is qualified with its own
    // class, so the bindings stay separate.
    engine::defineComponent<PanelOver>("PanelOver")
        .field("buttonMenu", &PanelOver::buttonMenu)
        .field("buttonReplay", &PanelOver::buttonReplay)
        .field("buttonContinue", &PanelOver::buttonContinue)
        .field("continueLifeCount", &PanelOver::continueLifeCount)
        .field("textContinues", &PanelOver::textContinues);
    engine::defineComponent<PanelClear>("PanelClear")
        .field("buttonMenu", &PanelClear::buttonMenu)
        .field("buttonReplay", &PanelClear::buttonReplay)
        .field("buttonContinue", &PanelClear::buttonContinue)
        .field("textScore", &PanelClear::textScore)
        .field("textHighScore", &PanelClear::textHighScore)
        .field("iconHighScore", &PanelClear::iconHighScore);
    // The string "bottonBanner" repeats the member's spelling exactly; correcting one does not
    // change the other.
    engine::defineComponent<PanelReady>("PanelReady")
        .field("imageBanner", &PanelReady::imageBanner)
        .field("imageStart", &PanelReady::imageStart)
        .field("topBanner", &PanelReady::topBanner)
        .field("bottonBanner", &PanelReady::bottonBanner);
    // Splash declares no data members, only start(), so there is nothing to bind and the name
    // alone is enough.
    engine::defineComponent<Splash>("Splash");
    engine::defineComponent<MainMenu>("MainMenu")
        .field("buttonPlay", &MainMenu::buttonPlay)
        .field("buttonRate", &MainMenu::buttonRate)
        .field("buttonShare", &MainMenu::buttonShare)
        .field("buttonQuit", &MainMenu::buttonQuit)
        .field("textPlay", &MainMenu::textPlay);
    engine::defineComponent<Loading>("Loading").field("durationChange", &Loading::durationChange);
    engine::defineComponent<Mission>("Mission").field("buttonBack", &Mission::buttonBack);
    // The spelling "MisstionItem" matches the class name, and is a different name from "Mission"
    // above.
    engine::defineComponent<MisstionItem>("MisstionItem")
        .field("level", &MisstionItem::level)
        .field("iconLock", &MisstionItem::iconLock)
        .field("icon", &MisstionItem::icon);
    engine::defineComponent<BossBar>("BossBar").field("bar", &BossBar::bar).field("fill", &BossBar::fill);
    engine::defineComponent<HintLabel>("HintLabel")
        .field("keys", &HintLabel::keys)
        .field("pad", &HintLabel::pad)
        .field("touch", &HintLabel::touch);
    engine::defineComponent<QuitPanel>("QuitPanel")
        .field("buttonStay", &QuitPanel::buttonStay)
        .field("buttonQuit", &QuitPanel::buttonQuit);
    engine::defineComponent<RatePannel>("RatePannel")
        .field("buttonYes", &RatePannel::buttonYes)
        .field("buttonNo", &RatePannel::buttonNo);
}

}  // namespace game

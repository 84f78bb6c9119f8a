#include "core/CoreComponents.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "ui/ButtonSound.h"
#include "ui/PanelPause.h"
#include "ui/PanelReady.h"
#include "ui/SoundControl.h"

namespace game {

void registerUiComponents() {
    engine::defineComponent<SoundControl>("SoundControl");
    engine::defineComponent<ButtonSound>("ButtonSound")
        .field("spriteOn", &ButtonSound::spriteOn)
        .field("spriteOff", &ButtonSound::spriteOff);
    engine::defineComponent<PanelPause>("PanelPause")
        .field("buttonMenu", &PanelPause::buttonMenu)
        .field("buttonReplay", &PanelPause::buttonReplay)
        .field("buttonContinue", &PanelPause::buttonContinue);
    engine::defineComponent<PanelReady>("PanelReady")
        .field("imageBanner", &PanelReady::imageBanner)
        .field("imageStart", &PanelReady::imageStart)
        .field("topBanner", &PanelReady::topBanner)
        .field("bottonBanner", &PanelReady::bottonBanner);
}

}  // namespace game

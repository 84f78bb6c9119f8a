/*
 * Start and click both end in UpdateSound, which reads the switch held by Utils, so the picture
 * and the volume call follow the stored state from the start.
 */
#include "ui/ButtonSound.h"
#include "engine/ui/Button.h"

#include "core/Utils.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "ui/SoundControl.h"

namespace game {

void ButtonSound::start() {
    image = node().getComponent<engine::Image>();
    ButtonUtils::AddAction(node().getComponent<engine::Button>(), [this] { ButtonClicked(); });
    UpdateSound();
}

void ButtonSound::ButtonClicked() {
    Utils::IsSound(!Utils::IsSound());
    UpdateSound();
}

void ButtonSound::UpdateSound() {
    // A missing image skips only the picture.
    if (image) image->sprite = Utils::IsSound() ? spriteOn : spriteOff;
    Utils::ChangeSoundVolumn();
}

}  // namespace game

/*
 * Prepares stored data and advertising, then requests the MainMenu scene.
 */
#include "ui/Splash.h"

#include "ads/AdConfig.h"
#include "core/Utils.h"

namespace game {

void Splash::start() {
    Utils::ApplyDataVersion();
    AdConfig::Init();
    Utils::LoadSceneAsync("MainMenu");
}

}  // namespace game

/*
 * Plays the "Explosive" sound once, when the effect object starts.
 */
#include "enemies/EnemyEX.h"

#include "ui/SoundControl.h"

namespace game {

void EnemyEX::start() { SoundControl::PlayFX("Explosive", 1); }

}  // namespace game

#pragma once
// Registration of the game's component types with the data loader, one function per subsystem.

namespace game {

void registerCoreComponents();
void registerUiComponents();
void registerSceneryComponents();

}  // namespace game

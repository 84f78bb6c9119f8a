#pragma once
// Registers the tanks and the hazards with the data loader, under their class names.

namespace game {

void registerTankAndHazardComponents();

}  // namespace game

#pragma once
// Registration of the map components (TMXMap, MeshCreator) with the data loader.

namespace game {

/// Registers the map component types (idempotent).
void registerMapComponents();

}  // namespace game

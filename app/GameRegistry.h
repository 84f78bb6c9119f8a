#pragma once
// The game's component types and scenes, registered with the engine before the first scene loads.

namespace game {

/// Registers every component type of the game and its code-built scenes (idempotent).
void registerGame();
/// Adds the game's own command-line flags; call before Engine::parseArgs.
void registerGameFlags();

}  // namespace game

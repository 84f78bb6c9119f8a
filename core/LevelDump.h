#pragma once
// What a running level adds to the state dump.

namespace game {

/// Adds gameState, score, currLevel, panels and levelScores while a level scene runs.
void registerLevelDump();

}  // namespace game

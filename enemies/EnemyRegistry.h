#pragma once
// Tells the engine about the enemy component types and their scene fields, and writes the
// enemies' part of a level's dump.
#include <nlohmann/json_fwd.hpp>

namespace game {

void registerEnemyComponents();
/// Adds "enemies" (every live enemy in scene order) and "projectiles" (enemy shots in flight).
void WriteEnemyDump(nlohmann::json& out);

}  // namespace game

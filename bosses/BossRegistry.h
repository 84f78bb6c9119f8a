#pragma once
// Tells the engine about the bosses' and the three level scripts' component types and their scene
// fields, and writes the boss's and the level script's part of a level's dump.
#include <nlohmann/json_fwd.hpp>

namespace game {

/// Idempotent.
void registerBossComponents();
/// Adds "boss" (null without one) and "level" (null without a level script).
void WriteBossDump(nlohmann::json& out);

}  // namespace game

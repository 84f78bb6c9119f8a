#pragma once
// The screens' hooks into the engine: the dump keys ui, toast, loading and continueLifeCount, and
// the notice a player sees when a scene cannot be entered.

#include <nlohmann/json_fwd.hpp>

namespace game {

/// The scene-error notice.
void registerScreens();
/// Writes ui, toast, loading and (in a level) continueLifeCount into a dump.
void writeScreensDump(nlohmann::json& out);

}  // namespace game

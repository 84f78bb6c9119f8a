#pragma once
// Developer options from the command line (--autoplay, --autoplay-player, --cheat): the bot that plays through the
// player's own controls, and the cheats that let it (or a tester) see a level to its end.
namespace game {

struct DevOptions {
    /// The built-in bot drives the hero (AutoPilot).
    static inline bool Autoplay = false;
    /// The bot plays with a person's reaction times and caution (PlayerModel).
    static inline bool AutoplayPlayer = false;
};

/// Adds --autoplay, --autoplay-player and --cheat to the command line.
void registerDevFlags();

}  // namespace game

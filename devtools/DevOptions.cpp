/*
 * Ties the developer switches to static settings on DevOptions and Hero: each handler runs with
 * the text given to its flag, sets its booleans and returns a string, which carries a message when
 * the value is refused.
 */
#include "devtools/DevOptions.h"

#include <string>

#include "engine/app/Engine.h"
#include "hero/Hero.h"

namespace game {

// The handlers only turn settings on, so the order of the flags does not matter: --autoplay after
// --autoplay-player leaves both booleans true.
void registerDevFlags() {
    engine::Engine::addFlag({"--autoplay", "",
                             "a built-in bot plays the levels through the player's controls (developers)",
                             [](const std::string&) -> std::string {
                                 DevOptions::Autoplay = true;
                                 return "";
                             }});
    engine::Engine::addFlag({"--autoplay-player", "",
                             "the bot plays as a person new to the level would: slower reactions, stops to fight, "
                             "steps past where it died (developers)",
                             [](const std::string&) -> std::string {
                                 // Sets the plain bot's switch as well, so this flag works without
                                 // --autoplay beside it.
                                 DevOptions::Autoplay = true;
                                 DevOptions::AutoplayPlayer = true;
                                 return "";
                             }});
    engine::Engine::addFlag({"--cheat", "invincible",
                             "the hero's shield stays on, and a fall puts him back instead of killing him (developers)",
                             [](const std::string& value) -> std::string {
                                 // The match is exact: "Invincible" gets the message back and
                                 // leaves the hero's setting untouched.
                                 if (value != "invincible") return "--cheat needs invincible, got '" + value + "'";
                                 Hero::Invincible = true;
                                 return "";
                             }});
}

}  // namespace game

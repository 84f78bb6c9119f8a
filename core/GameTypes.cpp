/*
 * Gives game states and weapons readable names, with "?" for a value outside the enum.
 */
#include "core/GameTypes.h"

namespace game {

const char* ToString(GameState state) {
    switch (state) {
        case GameState::Loading: return "Loading";
        case GameState::Playing: return "Playing";
        case GameState::Wait: return "Wait";
        case GameState::End: return "End";
    }
    return "?";
}

const char* ToString(BulletType type) {
    // Indexed by the enum's number, so the order must follow BulletType: S is 6 and reads
    // names[6]. A new weapon also needs the bound 8 raised.
    static const char* names[] = {"N", "B", "F", "L", "M", "R", "S", "Bomb"};
    auto i = static_cast<int>(type);
    return i >= 0 && i < 8 ? names[i] : "?";
}

}  // namespace game

#pragma once
// The player's settings kept in the preference store: music and effects volumes (in steps of 10
// percent, apart from the sound switch, which still silences everything) and the key and pad
// bindings. The store's version wipe clears them with every other key; then the defaults hold.
#include <string>

namespace game {

class GameSettings {
public:
    static constexpr const char* kMusicKey = "music_volume";      ///< percent, 0 to 100
    static constexpr const char* kEffectsKey = "effects_volume";  ///< percent, 0 to 100
    static constexpr const char* kKeysPrefix = "keys_";           ///< + action: key names, tab-separated
    static constexpr const char* kPadPrefix = "pad_";             ///< + action: SDL's pad button name

    /// Gives the sound and the input what the store holds (defaults where it holds nothing).
    static void Apply();
    /// Percent, 0 to 100.
    static int MusicVolume();
    static int EffectsVolume();
    /// Stores and applies a volume, clamped to 0..100.
    static void SetMusicVolume(int percent);
    static void SetEffectsVolume(int percent);
    /// Stores the input's current bindings of every action.
    static void SaveBindings();
    /// Forgets the stored bindings and goes back to the default keys and buttons.
    static void ResetBindings();
};

}  // namespace game

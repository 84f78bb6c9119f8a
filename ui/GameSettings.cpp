/*
 * Keeps volumes and bindings in the preference store and passes them to the audio and the input. A
 * volume setter stores the clamped value and reads it back, so the audio gets the same number a
 * later Apply would give. SaveBindings copies bindings from the input to the store, and Apply
 * brings them back.
 */
#include "ui/GameSettings.h"

#include <algorithm>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {
namespace {
using engine::PreferenceStore;

// A missing key counts as 100. Clamping on reading too keeps an out-of-range stored number from
// reaching the audio.
int percent(const char* key) { return std::clamp(PreferenceStore::getInt(key, 100), 0, 100); }
}  // namespace

int GameSettings::MusicVolume() { return percent(kMusicKey); }
int GameSettings::EffectsVolume() { return percent(kEffectsKey); }

void GameSettings::SetMusicVolume(int value) {
    PreferenceStore::setInt(kMusicKey, std::clamp(value, 0, 100));
    engine::Audio::setMusicVolume(MusicVolume() / 100.0f);
}

void GameSettings::SetEffectsVolume(int value) {
    PreferenceStore::setInt(kEffectsKey, std::clamp(value, 0, 100));
    engine::Audio::setEffectsVolume(EffectsVolume() / 100.0f);
}

void GameSettings::Apply() {
    engine::Audio::setMusicVolume(MusicVolume() / 100.0f);
    engine::Audio::setEffectsVolume(EffectsVolume() / 100.0f);
    engine::Input& input = engine::Input::instance();
    // The defaults come first, so an action with nothing stored gets its default and not a binding
    // left from before.
    input.resetBindings();
    for (const std::string& action : engine::Input::bindableActions()) {
        const std::string keys = PreferenceStore::getString(kKeysPrefix + action);
        // Stored lists replace the defaults whole; the first key is bound, the others join it.
        std::vector<std::string> names;
        std::istringstream in(keys);
        for (std::string name; std::getline(in, name, '\t');)
            if (!name.empty()) names.push_back(name);
        if (!names.empty()) input.setKeys(action, names);
        const std::string pad = PreferenceStore::getString(kPadPrefix + action);
        if (!pad.empty()) input.bindPadButton(action, pad);
    }
}

void GameSettings::SaveBindings() {
    const engine::Input& input = engine::Input::instance();
    for (const std::string& action : engine::Input::bindableActions()) {
        std::string joined;
        // Tabs go only between names, the mark Apply splits at: A and Left become "A", a tab,
        // "Left".
        for (const std::string& key : input.keysFor(action)) joined += (joined.empty() ? "" : "\t") + key;
        PreferenceStore::setString(kKeysPrefix + action, joined);
        if (std::string pad = input.padButtonFor(action); !pad.empty())
            PreferenceStore::setString(kPadPrefix + action, pad);
    }
}

void GameSettings::ResetBindings() {
    for (const std::string& action : engine::Input::bindableActions()) {
        // Without deleting the stored entries, the next Apply would bring the old bindings back.
        PreferenceStore::deleteKey(kKeysPrefix + action);
        PreferenceStore::deleteKey(kPadPrefix + action);
    }
    engine::Input::instance().resetBindings();
}

}  // namespace game

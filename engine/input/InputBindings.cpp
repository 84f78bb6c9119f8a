// The player's own keys and pad buttons for the bindable actions, and catching the next press
// for remapping.
#include "engine/input/InputBindings.h"

#include <algorithm>
#include <utility>

#include "engine/input/InputState.h"

namespace engine {
namespace inputbindings {

// Names match exactly, case included. The index follows the Action enum, so it selects the entry
// in Bindings' `keys` and `pad` alike.
int actionIndex(const std::string& name) {
    for (int i = 0; i < kActionCount; ++i)
        if (name == kActionNames[i]) return i;
    return -1;
}

int axisIndex(const std::string& name) {
    for (int i = 0; i < kAxisCount; ++i)
        if (name == kAxes[i].name) return i;
    return -1;
}

// The index is shared with the per-button arrays `held`, `wentDown` and `wentUp`.
int buttonIndex(const std::string& name) {
    for (int i = 0; i < kButtonCount; ++i)
        if (name == kButtons[i].name) return i;
    return -1;
}

}  // namespace inputbindings

using namespace inputbindings;

// Built on the first call and kept for the whole run, so callers may hold on to the reference.
const std::vector<std::string>& Input::bindableActions() {
    static const std::vector<std::string> names(kActionNames, kActionNames + kActionCount);
    return names;
}

std::vector<std::string> Input::keysFor(const std::string& action) const {
    std::vector<std::string> names;
    if (int a = actionIndex(action); a >= 0)
        for (SDL_Keycode k : s_->bindings.keys[a]) names.push_back(SDL_GetKeyName(k));
    return names;
}

// With the defaults, binding Jump to Escape leaves Pause empty, so Pause gets Space, Jump's first
// key, and Jump keeps Escape alone. Binding Jump to A only takes A from Left, which still has its
// arrow and gets nothing in return.
bool Input::bindKey(const std::string& action, const std::string& keyName) {
    const int a = actionIndex(action);
    const SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
    if (a < 0 || key == SDLK_UNKNOWN) return false;
    auto& keys = s_->bindings.keys;
    // Copied before the lists change. Only the first key can be passed on; the action's other keys
    // are dropped.
    const SDL_Keycode previous = keys[a].empty() ? SDLK_UNKNOWN : keys[a].front();
    // A key belongs to one action: the action that had it takes this one's old key instead.
    for (int other = 0; other < kActionCount; ++other) {
        if (other == a) continue;
        auto& list = keys[other];
        auto it = std::find(list.begin(), list.end(), key);
        if (it == list.end()) continue;
        list.erase(it);
        if (list.empty() && previous != SDLK_UNKNOWN) list.push_back(previous);
    }
    keys[a] = {key};
    return true;
}

// Unlike bindKey, this does not look at the other actions, so a key they hold stays with them as
// well.
bool Input::setKeys(const std::string& action, const std::vector<std::string>& keyNames) {
    const int a = actionIndex(action);
    if (a < 0) return false;
    std::vector<SDL_Keycode> keys;
    for (const std::string& name : keyNames)
        if (SDL_Keycode k = SDL_GetKeyFromName(name.c_str()); k != SDLK_UNKNOWN) keys.push_back(k);
    if (keys.empty()) return false;  // a stored list of nothing known keeps the default
    s_->bindings.keys[a] = std::move(keys);
    return true;
}

std::string Input::padButtonFor(const std::string& action) const {
    const int a = actionIndex(action);
    if (a < 0 || s_->bindings.pad[a] == SDL_CONTROLLER_BUTTON_INVALID) return "";
    const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(s_->bindings.pad[a]));
    return name ? name : "";
}

// Swaps so that no action is left without a button: binding Jump to Start gives Pause the A
// button. An action with no pad button is refused, as it has nothing to hand over.
bool Input::bindPadButton(const std::string& action, const std::string& buttonName) {
    const int a = actionIndex(action);
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(buttonName.c_str());
    if (a < 0 || s_->bindings.pad[a] == SDL_CONTROLLER_BUTTON_INVALID || button == SDL_CONTROLLER_BUTTON_INVALID)
        return false;
    auto& pad = s_->bindings.pad;
    for (int other = 0; other < kActionCount; ++other)
        if (other != a && pad[other] == button) pad[other] = pad[a];
    // Written last, because the loop above still needs the old button.
    pad[a] = button;
    return true;
}

void Input::resetBindings() { s_->bindings = Bindings(); }

// Switching either way discards an earlier catch, so takeCaptured() cannot return a stale one.
void Input::captureNext(bool on) {
    s_->capturing = on;
    s_->captured.clear();
}
bool Input::capturing() const { return s_->capturing; }
std::string Input::takeCaptured() { return std::exchange(s_->captured, std::string()); }

}  // namespace engine

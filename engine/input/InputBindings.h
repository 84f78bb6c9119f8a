#pragma once
// The controls' names and what they read: the bindable actions and their keys and pad buttons,
// the platform axes and the platform buttons (Input.h describes them to the game). Shared by the
// files of engine/input only.
#include <SDL.h>

#include <string>
#include <vector>

namespace engine::inputbindings {

// The actions a player may bind to keys of their own; the pad's d-pad and stick always move.
enum Action { kMoveLeft, kMoveRight, kMoveDown, kMoveUp, kJump, kPause, kActionCount };
inline const char* const kActionNames[kActionCount] = {"Left", "Right", "Down", "Up", "Jump", "Pause"};

struct AxisDef {
    const char* name;
    Action negative, positive;
    SDL_GameControllerAxis stick;
    float stickSign;  // SDL's stick y grows downwards, the game's "Vertical" upwards
};
inline const AxisDef kAxes[] = {
    {"Horizontal", kMoveLeft, kMoveRight, SDL_CONTROLLER_AXIS_LEFTX, 1.0f},
    {"Vertical", kMoveDown, kMoveUp, SDL_CONTROLLER_AXIS_LEFTY, -1.0f},
};
constexpr int kAxisCount = 2;

struct ButtonDef {
    const char* name;
    int action;  // the bindable action whose keys and pad button it reads, or -1 for fixed ones
    std::vector<SDL_Keycode> keys;
    SDL_GameControllerButton pad;
};
inline const ButtonDef kButtons[] = {
    {"Jump", kJump, {}, SDL_CONTROLLER_BUTTON_INVALID},
    {"Cancel", kPause, {}, SDL_CONTROLLER_BUTTON_INVALID},
    // Menus: Submit presses the chosen button, Back leaves (pad B, the phone's back key).
    {"Submit", -1, {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}, SDL_CONTROLLER_BUTTON_A},
    {"Back", -1, {SDLK_AC_BACK}, SDL_CONTROLLER_BUTTON_B},
};
constexpr int kButtonCount = 4;

/// What a fresh game binds: arrows and WASD, Space / Z / K to jump, Escape to pause; pad A, Start.
struct Bindings {
    std::vector<SDL_Keycode> keys[kActionCount] = {{SDLK_LEFT, SDLK_a},          {SDLK_RIGHT, SDLK_d},
                                                   {SDLK_DOWN, SDLK_s},          {SDLK_UP, SDLK_w},
                                                   {SDLK_SPACE, SDLK_z, SDLK_k}, {SDLK_ESCAPE}};
    // One pad button each (the stick always moves too).
    int pad[kActionCount] = {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                             SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_UP,
                             SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_START};

    /// The keys platform button `b` reads (its action's, or its fixed ones).
    const std::vector<SDL_Keycode>& keysOf(int b) const {
        return kButtons[b].action >= 0 ? keys[kButtons[b].action] : kButtons[b].keys;
    }
    /// The pad button platform button `b` reads.
    int padOf(int b) const { return kButtons[b].action >= 0 ? pad[kButtons[b].action] : kButtons[b].pad; }
};

/// Index of an action, axis or button by name; -1 for an unknown one.
int actionIndex(const std::string& name);
int axisIndex(const std::string& name);
int buttonIndex(const std::string& name);

}  // namespace engine::inputbindings

#pragma once
// Keyboard and pad control of the on-screen buttons. Each frame it finds the buttons a player can
// press now (active, interactable, with an action, and not covered: a pointer at the button's
// centre would press it, so a panel over the screen hides what lies beneath), in reading order.
// The arrows and the d-pad move the choice to the nearest button in that direction, Submit presses
// it; the choice falls back to the first button whenever the chosen one stops being pressable (a
// panel opens or closes); for a quarter second after that Submit is not taken, so a jump key still
// being mashed does not press it. The chosen button is highlighted unless the player uses the mouse
// or touch.
//
// Only the buttons switched on on active objects can be pressable: the buttons keep that short list
// up to date as they are enabled and disabled, so a frame in play (one pause button showing, the
// hidden panels' many buttons asleep) looks at one or two buttons, not at every button of the scene.
// While a panel shows, what the buttons were found from is read again each frame and compared
// (ButtonNavigation.cpp): the canvases are laid out and hit-tested only when any of it changed.
#include <vector>

namespace engine {

class Button;
class Scene;
struct UIDrawContext;
class Canvas;

class ButtonNavigation {
public:
    /// The pressable buttons on screen, top row first, left to right; only those the arrows
    /// may choose when navigableOnly (a level in play has none, and then nothing is laid out).
    static std::vector<Button*> pressable(Scene& scene, bool navigableOnly = false);
    /// pressable(scene, true), kept from the last call while nothing it was found from has changed
    /// (valid until the next call or reset).
    static const std::vector<Button*>& navigable(Scene& scene);
    /// Reads this frame's input and moves or presses the choice (called by the frame loop after input).
    static void update(Scene& scene);
    /// Draws the highlight frame of the chosen button if it belongs to this canvas.
    static void drawHighlight(Canvas& canvas, const UIDrawContext& ctx);
    /// The chosen button, or nullptr.
    static Button* chosen();
    /// Forgets the choice (a new run).
    static void reset();
    /// A button was switched on on an active object (its onEnable).
    static void noteShown(Button* button);
    /// A button was switched off, deactivated or destroyed.
    static void forget(Button* button);
};

}  // namespace engine

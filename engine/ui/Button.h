#pragma once
// A clickable user-interface object: a press followed by a release over it runs its click
// listeners. Its Image (on the same node) shows the pressed sprite while held, or a darker tint when
// there is none, and a faded tint while not interactable.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Image;
class Sprite;

class Button : public Component, public PointerHandler {
public:
    ENGINE_COMPONENT(Button)
    using Listener = std::function<void()>;

    bool interactable = true;
    std::shared_ptr<Sprite> pressedSprite;
    /// Reached with the arrows and the d-pad (an in-play button such as pause is not: the arrows
    /// steer the hero there).
    bool navigable = true;
    /// Chosen by keyboard or pad navigation: drawn with a highlight frame.
    bool selected = false;

    /// Adds a click listener; listeners run in the order they were added. Returns its id.
    int addListener(Listener listener);
    void removeListener(int id);
    void removeAllListeners();
    size_t listenerCount() const { return listeners_.size(); }
    /// Runs the click listeners now (what a press and release over the button do). An exception in
    /// one listener is logged and the others still run.
    void click();
    bool isPressed() const { return !pressedBy_.empty(); }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    ~Button() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

private:
    void refreshLook();
    /// Its object's Image, looked up again only when the object's components changed.
    Image* image();

    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
    std::vector<int> pressedBy_;  // pointer ids holding the button down
    std::shared_ptr<Sprite> normalSprite_;
    bool showingPressed_ = false;
    Image* image_ = nullptr;
    uint64_t imageLookedUpAt_ = ~uint64_t{0};  // the object's components version then
};

}  // namespace engine

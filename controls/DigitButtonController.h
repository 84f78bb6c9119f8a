#pragma once
// The registry of the on-screen buttons of a play scene, by name. It sits on the parent of the
// buttons and collects them when it starts; the controller that started last is Instance.
#include <map>
#include <memory>
#include <string>

#include "controls/DigitButton.h"
#include "controls/DigitButtonEvent.h"
#include "core/BaseBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class DigitButtonController : public BaseBehaviour {
public:
    ENGINE_COMPONENT(DigitButtonController)

    /// The controller that started last, or nullptr before any did. A controller whose scene is
    /// gone stays here (its buttons then answer false) until another one starts.
    static DigitButtonController* Instance() { return _instance.get(); }

    /// Collects every active DigitButton on this object and below, by digitName (a later one in
    /// the hierarchy walk replaces an earlier one of the same name).
    void InitButton();

    // Each throws std::out_of_range for a name no collected button carries, and answers false for
    // a button that has been destroyed since.
    /// Held since an earlier frame.
    bool GetButton(const std::string& name) const;
    /// Pressed during this frame (also when already released again within it).
    bool GetButtonDown(const std::string& name) const;
    /// Not held (the resting state included).
    bool GetButtonUp(const std::string& name) const;

    void start() override;

    std::map<std::string, engine::Ref<DigitButton>> digitButtons;
    /// Set up by scene code; the controls themselves never raise it.
    DigitButtonClickEvent action;

    /// Forgets Instance (tests start from nothing).
    static void ResetForTests() { _instance.reset(); }

private:
    /// The button of that name (nullptr once destroyed); throws for an unknown name.
    const DigitButton* Find(const std::string& name) const;
    bool IsInState(const std::string& name, DigitButtonEvent state) const;

    // Shared ownership keeps a controller queryable after its scene went away.
    static inline std::shared_ptr<DigitButtonController> _instance;
};

}  // namespace game

#pragma once
// The press state of one on-screen button, and the event type of a button registry's action slot.
#include <functional>
#include <string>
#include <vector>

namespace game {

enum class DigitButtonEvent : int {
    TouchDown = 0,  ///< pressed during the current frame
    Touch = 1,      ///< held
    TouchUp = 2,    ///< released; also the resting state
};

const char* ToString(DigitButtonEvent event);

/// Listeners receive a button name and its state.
class DigitButtonClickEvent {
public:
    using Listener = std::function<void(const std::string&, DigitButtonEvent)>;
    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    void Invoke(const std::string& name, DigitButtonEvent event) const {
        for (const auto& l : _listeners) l(name, event);
    }
    size_t ListenerCount() const { return _listeners.size(); }

private:
    std::vector<Listener> _listeners;
};

}  // namespace game

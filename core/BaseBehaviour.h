#pragma once
// The base of most of the game's components: its one service is the delayed call, an action run
// once after some seconds of scaled game time, owned by the component that asked.
#include <functional>

#include "engine/core/Component.h"

namespace game {

class BaseBehaviour : public engine::Component {
public:
    using Routine = engine::RoutineHandle;

    /// Starts a delayed call and returns its handle (stop it with StopCoroutine).
    Routine CallFunc(float delay, std::function<void()> action) { return callLater(delay, std::move(action)); }
    /// Builds a delayed call without starting it; StartCoroutine starts it.
    Routine IECallFunc(float delay, std::function<void()> action) { return makeRoutine(delay, std::move(action)); }

    /// The same for an action taking one argument; the value is captured now.
    template <class T>
    Routine CallFunc(float delay, std::function<void(T)> action, T value) {
        return callLater(delay, [action = std::move(action), value] { action(value); });
    }
    template <class T>
    Routine IECallFunc(float delay, std::function<void(T)> action, T value) {
        return makeRoutine(delay, [action = std::move(action), value] { action(value); });
    }

    void StartCoroutine(const Routine& routine) { startRoutine(routine); }
    void StopCoroutine(const Routine& routine) { stopRoutine(routine); }
};

/// Runs the action on every element in enumeration order.
struct Extensions {
    template <class Sequence, class Action>
    static void ForEach(Sequence&& sequence, Action&& action) {
        for (auto&& element : sequence) action(element);
    }
};

}  // namespace game

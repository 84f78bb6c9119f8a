#pragma once
// Tweens: a node moved by an offset over a time along an easing curve, on scaled game time
// (advanced by AnimationSystem::advanceTweens after the animators), with an action at the end.
//
// Ownership: every running tween sits in one list and holds a Ref<Node>. A tween whose node is
// destroyed (or whose scene went away) ends silently: its end action never runs. A tween only
// advances while the scene of its node is the one being advanced.
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace engine {

class Node;
class Scene;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InSine, OutSine, InOutSine, OutExpo };

/// The eased fraction for a linear fraction t in [0, 1]; every curve maps 0 to 0 and 1 to 1.
float evaluateEase(Ease ease, float t);

struct TweenState;

/// A handle to a running tween; copies refer to the same tween. An empty handle does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    /// Still moving (not finished, not killed, node alive).
    bool active() const;
    /// Stops where it is; the end action does not run.
    void kill();
    /// Jumps to the end position and runs the end action now.
    void complete();
    /// Replaces the end action.
    TweenHandle& onComplete(std::function<void()> action);

private:
    friend class Tween;
    explicit TweenHandle(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}
    std::shared_ptr<TweenState> state_;
};

class Tween {
public:
    /// Moves the node's world position by offset over seconds.
    static TweenHandle moveBy(Node& node, Vec3 offset, float seconds, Ease ease = Ease::OutQuad,
                              std::function<void()> onComplete = {});
    /// Moves the node's world position to target over seconds.
    static TweenHandle moveTo(Node& node, Vec3 target, float seconds, Ease ease = Ease::OutQuad,
                              std::function<void()> onComplete = {});
    /// Kills every tween of the node (no end actions); returns how many.
    static int killTweensOf(const Node& node);
    /// Tweens in the list (running ones and those not yet dropped).
    static size_t count();

    /// Advances the tweens of this scene's nodes by dt; drops ended ones. Tweens started by end
    /// actions begin moving on the next advance.
    static void advanceAll(Scene& scene, float dt);
};

}  // namespace engine

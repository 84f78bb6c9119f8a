/*
 * Moves nodes along easing curves and runs an action when a move ends. Tween::moveTo puts a shared
 * state into one static list; Tween::advanceAll then adds time to the states of one scene, places
 * their nodes and finishes those whose time is up. Handles share that state, so killing or
 * completing a tween only marks it, and the next advanceAll drops it from the list.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

float evaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return 0.5f * (1 - std::cos(pi * t));
        // Just below t = 1 the power still leaves a gap of 2^-10, about 0.001, so the end is
        // returned as exactly 1.
        case Ease::OutExpo: return t >= 1 ? 1.f : 1 - std::pow(2.f, -10 * t);
    }
    return t;
}

struct TweenState {
    Ref<Node> node;
    Vec3 from, to;
    float duration = 0;
    float elapsed = 0;
    Ease ease = Ease::Linear;
    std::function<void()> onComplete;
    bool done = false;

    void place(float fraction) const {
        if (Node* n = node.get()) n->setPosition(from + (to - from) * evaluateEase(ease, fraction));
    }
    // Puts the node at the end and runs the action (once; an error in it is logged).
    void finish() {
        // Set before the action runs, so that a complete() from inside it finds the tween ended
        // and cannot run the action twice.
        done = true;
        Node* n = node.get();
        if (!n) return;
        n->setPosition(to);
        // Moved to a local because the action may replace onComplete through a handle, which would
        // destroy the function while it runs.
        auto action = std::move(onComplete);
        onComplete = nullptr;
        if (!action) return;
        try {
            action();
        } catch (const std::exception& e) {
            Log::error("exception in the end action of a tween on '" + n->path() + "': " + e.what());
        } catch (...) {
            Log::error("unknown exception in the end action of a tween on '" + n->path() + "'");
        }
    }
};

namespace {
std::vector<std::shared_ptr<TweenState>>& tweens() {
    static std::vector<std::shared_ptr<TweenState>> list;
    return list;
}
}  // namespace

bool TweenHandle::active() const { return state_ && !state_->done && state_->node; }

void TweenHandle::kill() {
    if (state_) state_->done = true;
}

void TweenHandle::complete() {
    if (state_ && !state_->done) state_->finish();
}

TweenHandle& TweenHandle::onComplete(std::function<void()> action) {
    if (state_) state_->onComplete = std::move(action);
    return *this;
}

TweenHandle Tween::moveBy(Node& node, Vec3 offset, float seconds, Ease ease, std::function<void()> onComplete) {
    // The target is fixed now, so overlapping moves of one node do not add up: each writes
    // absolute positions.
    return moveTo(node, node.position() + offset, seconds, ease, std::move(onComplete));
}

TweenHandle Tween::moveTo(Node& node, Vec3 target, float seconds, Ease ease, std::function<void()> onComplete) {
    auto s = std::make_shared<TweenState>();
    s->node = Ref<Node>(&node);
    s->from = node.position();
    s->to = target;
    // A negative time counts as 0. Such a tween ends at its next advance, where 0 >= 0 holds, so
    // elapsed / duration never divides by zero.
    s->duration = std::max(0.f, seconds);
    s->ease = ease;
    s->onComplete = std::move(onComplete);
    if (node.isDestroyed())
        s->done = true;  // nothing to move: ends silently
    else
        tweens().push_back(s);
    return TweenHandle(s);
}

int Tween::killTweensOf(const Node& node) {
    int killed = 0;
    for (auto& s : tweens())
        if (!s->done && s->node.get() == &node) {
            // Only marked, since an end action may call this while advanceAll walks the list by
            // index.
            s->done = true;
            ++killed;
        }
    return killed;
}

size_t Tween::count() { return tweens().size(); }

void Tween::advanceAll(Scene& scene, float dt) {
    auto& list = tweens();
    const size_t n = list.size();  // tweens started by end actions wait for the next advance
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenState> s = list[i];  // an end action may grow the list
        if (s->done) continue;
        Node* node = s->node.get();
        if (!node) {
            s->done = true;  // its node is gone: ends silently
            continue;
        }
        // Its elapsed time stands still, so it resumes from the same point later.
        if (node->scene() != &scene) continue;
        s->elapsed += dt;
        if (s->elapsed >= s->duration)
            s->finish();
        else
            s->place(s->elapsed / s->duration);
    }
    std::erase_if(list, [](const std::shared_ptr<TweenState>& s) { return s->done; });
}

}  // namespace engine

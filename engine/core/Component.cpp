/*
 * Handles a component's enabling, delayed calls and named messages, and fills the hash table
 * behind componentCast. Routines are built and marked here but handed to the scene to be
 * scheduled, and hooks and message handlers run through the scene's guards. enableSent_ pairs
 * onEnable with onDisable; Node sets the same flag when a node's active state changes, so neither
 * side sends a hook twice.
 */
#include "engine/core/Component.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before awake only the flag changes; Node::attach reads it after awake to decide on onEnable.
    if (destroyed_ || !node_ || !awoken_) return;
    if (!enabled && enableSent_) {
        // Cleared before the hook runs, so a setEnabled call from inside it sees the new state.
        enableSent_ = false;
        Scene::guardedCall(this, "onDisable", [this] { onDisable(); });
    } else if (enabled && !enableSent_ && node_->activeInHierarchy()) {
        if (startParked_ && node_->scene()) node_->scene()->unparkStart(this);
        enableSent_ = true;
        Scene::guardedCall(this, "onEnable", [this] { onEnable(); });
    }
}

RoutineHandle Component::makeRoutine(float seconds, std::function<void()> action) {
    auto routine = std::make_shared<Routine>();
    routine->delay_ = seconds;
    routine->action_ = std::move(action);
    return routine;
}

RoutineHandle Component::callLater(float seconds, std::function<void()> action) {
    auto routine = makeRoutine(seconds, std::move(action));
    startRoutine(routine);
    return routine;
}

void Component::startRoutine(const RoutineHandle& routine) {
    if (!routine || routine->started_) return;
    routine->started_ = true;
    // A routine cannot run on a destroyed or inactive owner: it ends at once, unrun.
    if (destroyed_ || !node_ || !node_->activeInHierarchy() || !node_->scene()) {
        routine->done_ = true;
        return;
    }
    node_->scene()->scheduleRoutine(this, routine);
}

void Component::stopRoutine(const RoutineHandle& routine) {
    if (routine) routine->done_ = true;
}

void Component::stopAllRoutines() {
    if (node_ && node_->scene()) node_->scene()->dropRoutinesOf(this);
}

void Component::bindMessage(const std::string& name, MessageHandler handler) {
    if (!messages_.map) messages_.map = std::make_unique<MessageTable::Map>();
    (*messages_.map)[name] = std::move(handler);
}

bool Component::receiveMessage(const std::string& name, const std::string& arg) {
    if (!messages_.map) return false;
    auto it = messages_.map->find(name);
    if (it == messages_.map->end() || destroyed_) return false;
    MessageHandler handler = it->second;  // the handler may rebind itself
    Scene::guarded(this, name.c_str(), [&] { handler(arg); });
    return true;
}

void Component::invoke(const std::string& method, float seconds) {
    // The handler is looked up when the delay ends, so one bound in the meantime is found, and a
    // name without one does nothing.
    callLater(seconds, [this, method] { receiveMessage(method); });
}

void CastMemo::remember(const std::type_info* type, std::ptrdiff_t offset) {
    // Open addressing, at most half full.
    if (2 * (used_ + 1) > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        // Sizes stay powers of two because probing masks with size - 1. The 9th type finds 2 * 9 >
        // 16 and doubles the table to 32; the free slots are what end a search in find() for an
        // unknown type.
        slots_.assign(old.empty() ? 16 : 2 * old.size(), Slot{});
        used_ = 0;
        for (const Slot& s : old)
            if (s.type) remember(s.type, s.offset);
    }
    size_t i = indexOf(type);
    while (slots_[i].type && slots_[i].type != type) i = (i + 1) & (slots_.size() - 1);
    if (!slots_[i].type) ++used_;
    slots_[i] = {type, offset};
}

}  // namespace engine

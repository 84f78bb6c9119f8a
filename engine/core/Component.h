#pragma once
// The base of every behaviour attached to a node. The engine calls the hooks in the frame order of
// docs/architecture.md; an exception thrown by a hook ends that hook only and is logged once.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

/// Gives a component class the type name scenes and templates know it by.
#define ENGINE_COMPONENT(Name) \
    const char* typeName() const override { return #Name; }

namespace engine {

class Node;
class Collider;

/// What a trigger or collision callback receives. The normal points from the other collider
/// towards this component's own one (standing on a floor gives (0, 1)).
struct Contact {
    Collider* collider = nullptr;  ///< this side's collider
    Collider* other = nullptr;     ///< the other side's collider
    Node* otherNode = nullptr;
    Vec2 normal{};
    Vec2 point{};
};

/// A delayed call started by a component; stop it through the handle.
class Routine {
public:
    /// Ran its action, or was stopped, or its owner went away.
    bool finished() const { return done_; }

private:
    friend class Component;
    friend class Scene;
    float delay_ = 0;
    std::function<void()> action_;
    bool started_ = false;
    bool done_ = false;
};
using RoutineHandle = std::shared_ptr<Routine>;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    Node& node() const { return *node_; }
    Node* nodePtr() const { return node_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and on an active node.
    bool isActiveAndEnabled() const { return enabled_ && !destroyed_ && node_ && node_->activeInHierarchy(); }
    bool isDestroyed() const { return destroyed_; }
    bool started() const { return started_; }
    /// Increases with every component added to a scene: ties in draw and update order go by it.
    uint64_t creationOrder() const { return order_; }
    /// Its place in its scene's list of components: the order searches by type answer in.
    uint64_t scenePlace() const { return listSeq_; }

    /// The registered type name ("Hero"), or the empty string for unregistered code-only types.
    virtual const char* typeName() const { return ""; }

    // Hooks, in the frame order.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The frame hooks a component does not override tell the scene so on their first call; the
    // scene then stops visiting it for them. An override therefore never calls these defaults.
    virtual void fixedUpdate() { lackingHooks_ |= kFixedUpdateHook; }
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerExit(const Contact&) {}
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onCollisionExit(const Contact&) {}
    virtual void update() { lackingHooks_ |= kUpdateHook; }
    virtual void lateUpdate() { lackingHooks_ |= kLateUpdateHook; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    /// The application went to the background (true) or came back (false).
    virtual void onApplicationPause(bool /*paused*/) {}

    // Delayed calls on scaled time. They never run inside the call that starts them (not even
    // after 0 s) and are dropped when this component's node is destroyed or deactivated.
    /// Runs action once after seconds of scaled game time.
    RoutineHandle callLater(float seconds, std::function<void()> action);
    /// A routine that is built but not yet started; start it with startRoutine.
    RoutineHandle makeRoutine(float seconds, std::function<void()> action);
    void startRoutine(const RoutineHandle& routine);
    void stopRoutine(const RoutineHandle& routine);
    void stopAllRoutines();

    // Named messages: clip events and invoking a method by name reach these handlers.
    using MessageHandler = std::function<void(const std::string& arg)>;
    void bindMessage(const std::string& name, MessageHandler handler);
    /// Calls the handler of that name when there is one; returns whether there was.
    bool receiveMessage(const std::string& name, const std::string& arg = "");
    /// Calls the named method after seconds of scaled time (a delayed call owned by this component).
    void invoke(const std::string& method, float seconds);

    std::shared_ptr<Component> selfShared() { return shared_from_this(); }

private:
    friend class Node;
    friend class Scene;
    static constexpr uint8_t kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool destroyed_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool enableSent_ = false;   // onEnable delivered and onDisable not yet
    bool startParked_ = false;  // left its scene's start list while switched off or inactive
    uint64_t order_ = 0;        // creation order: the stable update order
    uint64_t listSeq_ = 0;      // place in its scene's component list (grows along the list)
    uint8_t lackingHooks_ = 0;  // frame hooks found to be the empty defaults
    // Made on the first bindMessage: most components have no messages, and the hot fields above
    // then share fewer cache lines with the component's own. A copied component copies them.
    struct MessageTable {
        using Map = std::unordered_map<std::string, MessageHandler>;
        std::unique_ptr<Map> map;
        MessageTable() = default;
        MessageTable(const MessageTable& o) : map(o.map ? std::make_unique<Map>(*o.map) : nullptr) {}
        MessageTable& operator=(const MessageTable& o) {
            map = o.map ? std::make_unique<Map>(*o.map) : nullptr;
            return *this;
        }
        MessageTable(MessageTable&&) = default;
        MessageTable& operator=(MessageTable&&) = default;
    };
    MessageTable messages_;
};

/// What dynamic_cast<T*> gives for a component, remembered per concrete class: a class's
/// components all sit at the same offset from their T part (or have none), so after the first
/// cast of a class the answer is a table look-up instead of a walk of the class hierarchy.
class CastMemo {
public:
    /// The offset from the component to its T part, or kNone; kUnknown for a class not met yet.
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN, kUnknown = PTRDIFF_MIN + 1;
    std::ptrdiff_t find(const std::type_info* type) const {
        if (slots_.empty()) return kUnknown;
        for (size_t i = indexOf(type);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].type == type) return slots_[i].offset;
            if (!slots_[i].type) return kUnknown;
        }
    }
    void remember(const std::type_info* type, std::ptrdiff_t offset);

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNone;
    };
    size_t indexOf(const std::type_info* type) const {
        return (reinterpret_cast<uintptr_t>(type) >> 4) & (slots_.size() - 1);
    }
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

/// The memo of the casts to T. Made before any code runs (constant initialization), so a cast
/// needs no first-use check, and it outlives everything built at run time.
template <class T>
constinit inline CastMemo castMemo{};

/// The first cast of a class to T: asks dynamic_cast and remembers the answer.
template <class T>
[[gnu::noinline]] T* castAndRemember(Component* c, const std::type_info* type) {
    T* cast = dynamic_cast<T*>(c);
    castMemo<T>.remember(type, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : CastMemo::kNone);
    return cast;
}

/// dynamic_cast<T*>(c), through a memo per target type.
template <class T>
T* componentCast(Component* c) {
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    const std::ptrdiff_t offset = castMemo<T>.find(type);
    if (offset == CastMemo::kUnknown) return castAndRemember<T>(c, type);
    return offset == CastMemo::kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}
template <class T>
const T* componentCast(const Component* c) {
    return componentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine

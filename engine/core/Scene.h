#pragma once
// A scene: its root objects, every component in creation order (the stable update order), the
// delayed calls and the objects waiting for removal at the end of the frame.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// The scene the frame loop runs now.
    static Scene* active();
    static void setActive(Scene* scene);

    /// A new active object, a root unless a parent is given.
    Node* createNode(std::string name, Node* parent = nullptr);
    const std::vector<std::shared_ptr<Node>>& roots() const { return roots_; }
    /// A node by its path from a root object ("Hero/Top/Gun"), inactive ones included.
    Node* findPath(std::string_view path) const;
    /// The first active node with that name anywhere in the scene.
    Node* findByName(std::string_view name) const;
    std::vector<Node*> findAllWithTag(std::string_view tag) const;

    /// Searches the whole scene; active objects only unless includeInactive.
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (const TypedMember& m : componentsOfType(&castTo<T>))
            if (live(m.component, includeInactive)) return static_cast<T*>(m.cast);
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const TypedMember& m : componentsOfType(&castTo<T>))
            if (live(m.component, includeInactive)) out.push_back(static_cast<T*>(m.cast));
        return out;
    }
    /// Calls visit(T*) for each live component of type T, in the order findComponents lists them,
    /// without making a list (for what looks at them every frame). Components of T made during
    /// the visit are visited too; the visit must not move objects to another scene.
    template <class T, class F>
    void forEachComponent(F&& visit, bool includeInactive = false) const {
        const std::vector<TypedMember>& members = componentsOfType(&castTo<T>);
        for (size_t i = 0; i < members.size(); ++i)
            if (live(members[i].component, includeInactive)) visit(static_cast<T*>(members[i].cast));
    }

    /// Marks the node (and its subtree) for removal at the end of the frame, or after a delay of
    /// scaled time. From the mark on it gets no callbacks, and its delayed calls are dropped.
    void destroy(Node* node, float delaySeconds = 0);
    void destroy(Component* component);

    // Frame phases, called by the frame loop in this order.
    /// Starts the first existing components of the list (those there when the frame began; all
    /// by default), so that what the frame's input makes starts on the next frame.
    void runStarts(size_t existing = static_cast<size_t>(-1));
    void runFixedUpdates();
    void runUpdates();
    void runRoutines();
    void runLateUpdates();
    /// Removes everything marked destroyed: disable and destroy hooks, then the memory.
    void removeDestroyed();
    /// Runs during every scene's teardown, after its objects' destroy hooks and before any of them
    /// is freed (the physics world ends their contacts there).
    static void setTeardownHook(std::function<void(Scene&)> hook);
    void broadcastApplicationPause(bool paused);

    /// Wakes freshly built components (awake for all, then enable for the active ones), in order.
    static void wakeComponents(const std::vector<Component*>& created);
    /// Calls a hook on one component, logging an exception once with the object's name.
    static void guarded(Component* c, const char* hook, const std::function<void()>& call);
    /// The same without wrapping the call in a std::function (the per-frame hooks).
    template <class F>
    static void guardedCall(Component* c, const char* hook, F&& call) {
        try {
            call();
        } catch (...) {
            reportHookException(c, hook);
        }
    }
    /// The message of the first bad content file met since the caller cleared it (a DataError
    /// from a hook, or a resource that reported itself); the engine fails a scene load with it.
    static inline std::string lastContentError;
    /// Logs one error about a bad content file and keeps it as lastContentError unless one is kept.
    static void reportContentError(const std::string& message);

    // Used by Node and Component.
    void registerComponent(Component* c);
    /// A component that waited, switched off or inactive, for its start may start now.
    void unparkStart(Component* c);
    void scheduleRoutine(Component* owner, const RoutineHandle& routine);
    void dropRoutinesOf(const Component* owner);
    void adoptRoot(std::shared_ptr<Node> node);
    std::shared_ptr<Node> releaseRoot(Node* node);
    /// Moves the nodes marked dontDestroyOnLoad into the next scene.
    void handOverPersistent(Scene& next);
    /// Number of live components (benchmarks and dumps).
    size_t componentCount() const { return components_.size(); }
    /// Marks a component destroyed, counting it for its object's scene.
    static void markComponentDestroyed(Component* c);
    /// Components marked destroyed so far, in every scene (moves with each mark).
    static uint64_t destroyMarks() { return destroyMarks_; }

private:
    static bool live(const Component* c, bool includeInactive) {
        return !c->isDestroyed() && (includeInactive || c->node().activeInHierarchy());
    }
    // Searches by type keep, per type asked for, the list of its components in creation order
    // (each with its pointer as that type, cast once), kept up to date as components come and
    // go: a search never tests the whole scene again.
    using TypeCast = void* (*)(Component*);
    template <class T>
    static void* castTo(Component* c) {
        return componentCast<T>(c);
    }
    struct TypedMember {
        Component* component;
        void* cast;
    };
    const std::vector<TypedMember>& componentsOfType(TypeCast cast) const;
    struct TypedList {
        TypeCast cast;
        std::vector<TypedMember> members;
    };
    // A deque: a list asked for the first time during a visit of another leaves that one in place.
    mutable std::deque<TypedList> typedLists_;
    // Per class of component, the type lists (places in typedLists_) its components belong to,
    // found with the first of the class met: a component joins and leaves only those, instead of
    // being tested against, and searched for in, every list.
    struct ClassLists {
        std::vector<uint32_t> lists;
        size_t known = 0;  // lists looked at so far: one made later is looked at on the next use
    };
    mutable std::unordered_map<const std::type_info*, ClassLists> classLists_;
    const std::vector<uint32_t>& typedListsOf(Component* c) const;
    static std::function<void(Scene&)>& teardownHook();
    /// The disable and destroy hooks of everything doomed, round after round; what leaves the
    /// scene is handed to the caller, which frees it.
    void sayFarewells(std::vector<std::shared_ptr<Node>>& goneNodes,
                      std::vector<std::shared_ptr<Component>>& goneComponents);
    /// Takes the swept components out of every list of the scene.
    void dropFromLists(std::vector<const Component*>& gone);
    /// Logs the exception being handled (call only inside a catch block).
    static void reportHookException(Component* c, const char* hook);
    // Started components that may have a frame hook, in creation order: one list per hook, so a
    // frame visits only those that do something in it. A component joins them as it starts, so
    // the many that wait inactive for their start (hidden panels) cost a frame nothing.
    enum HookList { kFixedUpdateList, kUpdateList, kLateUpdateList, kHookLists };
    void joinHookLists(Component* c);
    template <class Call>
    void runHook(HookList list, uint8_t lackBit, const char* hookName, Call call);
    struct ScheduledRoutine {
        Component* owner;
        RoutineHandle routine;
        double startTime;
        long startFrame;
        uint64_t sequence;
    };
    struct DelayedDestroy {
        Ref<Node> node;
        double dueTime;
    };

    std::string name_;
    std::vector<std::shared_ptr<Node>> roots_;
    std::vector<Component*> components_;  // creation order; compacted at removal
    // The components of components_ not started yet, in the same order: a frame's starts look
    // at these only, not at the whole scene. One found switched off or inactive leaves it until
    // it is switched on or its object becomes active again (unparkStart).
    std::vector<Component*> unstarted_;
    uint64_t nextListSeq_ = 0;
    std::vector<Component*> hookLists_[kHookLists];
    std::vector<ScheduledRoutine> routines_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::shared_ptr<Node>> doomedNodes_;
    std::vector<std::shared_ptr<Component>> doomedComponents_;
    uint64_t routineSequence_ = 0;
    size_t markedDestroyed_ = 0;  // components of this scene marked destroyed and not yet swept
    static inline uint64_t destroyMarks_ = 0;
};

}  // namespace engine

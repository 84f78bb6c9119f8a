#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Scene* activeScene = nullptr;
uint64_t componentCounter = 0;
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    Scene* previous = activeScene;
    activeScene = this;  // hooks run against the scene that is going away
    std::vector<std::shared_ptr<Node>> goneNodes;
    std::vector<std::shared_ptr<Component>> goneComponents;
    // A destroy hook may make new objects (a farewell explosion): they go with the scene as well,
    // hooks and all. Nothing is freed until every hook has run and the contacts have ended.
    for (;;) {
        for (auto& root : std::vector<std::shared_ptr<Node>>(roots_)) {
            if (root->isDestroyed()) continue;
            root->markDestroyed();
            doomedNodes_.push_back(root);
        }
        if (doomedNodes_.empty() && doomedComponents_.empty()) break;
        sayFarewells(goneNodes, goneComponents);
        // Whatever still touched these objects (a survivor of the scene change) hears of it now,
        // while every one of them can still be read.
        if (teardownHook()) teardownHook()(*this);
    }
    activeScene = previous == this ? nullptr : previous;
}

std::function<void(Scene&)>& Scene::teardownHook() {
    static std::function<void(Scene&)> hook;
    return hook;
}

void Scene::setTeardownHook(std::function<void(Scene&)> hook) { teardownHook() = std::move(hook); }

Scene* Scene::active() { return activeScene; }
void Scene::setActive(Scene* scene) { activeScene = scene; }

void Scene::guarded(Component* c, const char* hook, const std::function<void()>& call) { guardedCall(c, hook, call); }

void Scene::reportHookException(Component* c, const char* hook) {
    try {
        throw;
    } catch (const DataError& e) {
        // A bad content file names itself; the message is the whole story.
        reportContentError(e.what());
    } catch (const std::exception& e) {
        Log::error(std::string("exception in ") + hook + " of " + (c->typeName()[0] ? c->typeName() : "component") +
                   " on '" + (c->nodePtr() ? c->node().name() : std::string("?")) + "': " + e.what());
    } catch (...) {
        Log::error(std::string("unknown exception in ") + hook + " on '" +
                   (c->nodePtr() ? c->node().name() : std::string("?")) + "'");
    }
}

void Scene::reportContentError(const std::string& message) {
    Log::error(message);
    if (lastContentError.empty()) lastContentError = message;
}

void Scene::wakeComponents(const std::vector<Component*>& created) {
    for (Component* c : created) {
        if (c->isDestroyed() || c->awoken_) continue;
        c->awoken_ = true;
        guardedCall(c, "awake", [c] { c->awake(); });
    }
    for (Component* c : created) {
        if (c->isDestroyed() || !c->enabled() || c->enableSent_ || !c->node().activeInHierarchy()) continue;
        c->enableSent_ = true;
        guardedCall(c, "onEnable", [c] { c->onEnable(); });
    }
}

Node* Scene::createNode(std::string name, Node* parent) {
    std::shared_ptr<Node> node(new Node(std::move(name)));
    node->scene_ = this;
    if (parent) {
        node->parent_ = parent;
        node->scene_ = parent->scene_;
        parent->children_.push_back(node);
        node->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(node);
        node->activeInHierarchy_ = true;
    }
    return node.get();
}

Node* Scene::findPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->name() != first || root->isDestroyed()) continue;
        if (slash == std::string_view::npos) return root.get();
        if (Node* found = root->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Node* Scene::findByName(std::string_view name) const {
    Node* found = nullptr;
    for (auto& root : roots_) {
        root->forEachInTree(
            [&](const Node& n) {
                if (!found && !n.isDestroyed() && n.name() == name) found = const_cast<Node*>(&n);
            },
            false);
        if (found) break;
    }
    return found;
}

std::vector<Node*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Node*> out;
    for (auto& root : roots_)
        root->forEachInTree(
            [&](const Node& n) {
                if (!n.isDestroyed() && n.tag() == tag) out.push_back(const_cast<Node*>(&n));
            },
            false);
    return out;
}

void Scene::registerComponent(Component* c) {
    c->order_ = ++componentCounter;
    c->listSeq_ = ++nextListSeq_;
    components_.push_back(c);
    unstarted_.push_back(c);
    for (uint32_t list : typedListsOf(c)) {
        TypedList& typed = typedLists_[list];
        typed.members.push_back({c, typed.cast(c)});
    }
}

const std::vector<uint32_t>& Scene::typedListsOf(Component* c) const {
    ClassLists& lists = classLists_[&typeid(*c)];
    // A cast answers alike for every component of a class.
    for (; lists.known < typedLists_.size(); ++lists.known)
        if (typedLists_[lists.known].cast(c)) lists.lists.push_back(static_cast<uint32_t>(lists.known));
    return lists.lists;
}

const std::vector<Scene::TypedMember>& Scene::componentsOfType(TypeCast cast) const {
    for (const TypedList& typed : typedLists_)
        if (typed.cast == cast) return typed.members;
    TypedList typed{cast, {}};
    for (Component* c : components_)
        if (void* as = cast(c)) typed.members.push_back({c, as});
    typedLists_.push_back(std::move(typed));
    return typedLists_.back().members;
}

void Scene::adoptRoot(std::shared_ptr<Node> node) { roots_.push_back(std::move(node)); }

std::shared_ptr<Node> Scene::releaseRoot(Node* node) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == node; });
    if (it == roots_.end()) return node->shared_from_this();
    auto held = *it;
    roots_.erase(it);
    return held;
}

void Scene::destroy(Node* node, float delaySeconds) {
    if (!node || node->isDestroyed()) return;
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({Ref<Node>(node), Time::timePrecise() + delaySeconds});
        return;
    }
    node->markDestroyed();
    doomedNodes_.push_back(node->shared_from_this());
}

void Scene::destroy(Component* component) {
    if (!component || component->isDestroyed()) return;
    markComponentDestroyed(component);
    dropRoutinesOf(component);
    doomedComponents_.push_back(component->shared_from_this());
}

void Scene::runStarts(size_t existing) {
    // Those at or after the first of the list beyond `existing` came during this frame: they wait.
    const uint64_t lateFrom = existing < components_.size() ? components_[existing]->listSeq_ : nextListSeq_ + 1;
    bool changed = false;
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (c->listSeq_ >= lateFrom) break;
        if (c->started_ || !c->awoken_) continue;
        changed = true;
        if (!c->isActiveAndEnabled()) continue;
        c->started_ = true;
        joinHookLists(c);
        guardedCall(c, "start", [c] { c->start(); });
    }
    if (!changed) return;
    // Started ones leave; so do those still switched off or inactive, until they are switched on.
    std::erase_if(unstarted_, [](Component* c) {
        if (c->started_) return true;
        if (!c->awoken_ || c->destroyed_ || c->isActiveAndEnabled()) return false;
        c->startParked_ = true;
        return true;
    });
}

void Scene::joinHookLists(Component* c) {
    for (auto& list : hookLists_) {
        // Mostly the newest component there is: it goes last.
        if (list.empty() || list.back()->listSeq_ < c->listSeq_) {
            list.push_back(c);
            continue;
        }
        auto at = std::lower_bound(list.begin(), list.end(), c,
                                   [](const Component* a, const Component* b) { return a->listSeq_ < b->listSeq_; });
        list.insert(at, c);
    }
}

void Scene::unparkStart(Component* c) {
    if (!c->startParked_) return;
    c->startParked_ = false;
    auto at = std::lower_bound(unstarted_.begin(), unstarted_.end(), c,
                               [](const Component* a, const Component* b) { return a->listSeq_ < b->listSeq_; });
    unstarted_.insert(at, c);
}

template <class Call>
void Scene::runHook(HookList which, uint8_t lackBit, const char* hookName, Call call) {
    std::vector<Component*>& list = hookLists_[which];
    const size_t count = list.size();  // only starts join the lists, and none run meanwhile
    bool learned = false;
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i];
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        guardedCall(c, hookName, [&] { call(c); });
        learned = learned || (c->lackingHooks_ & lackBit);
    }
    if (learned) std::erase_if(list, [lackBit](Component* c) { return (c->lackingHooks_ & lackBit) != 0; });
}

void Scene::runFixedUpdates() {
    runHook(kFixedUpdateList, Component::kFixedUpdateHook, "fixedUpdate", [](Component* c) { c->fixedUpdate(); });
}

void Scene::runUpdates() {
    runHook(kUpdateList, Component::kUpdateHook, "update", [](Component* c) { c->update(); });
}

void Scene::runLateUpdates() {
    runHook(kLateUpdateList, Component::kLateUpdateHook, "lateUpdate", [](Component* c) { c->lateUpdate(); });
}

void Scene::scheduleRoutine(Component* owner, const RoutineHandle& routine) {
    routines_.push_back({owner, routine, Time::timePrecise(), Time::frameCount(), ++routineSequence_});
}

void Scene::dropRoutinesOf(const Component* owner) {
    for (auto& r : routines_)
        if (r.owner == owner) r.routine->done_ = true;
}

void Scene::runRoutines() {
    const double now = Time::timePrecise();
    const long frame = Time::frameCount();
    // Entries added while these run start waiting now; they are not looked at until a later frame.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        ScheduledRoutine entry = routines_[i];  // copy: running an action may grow the list
        Routine& r = *entry.routine;
        if (r.done_ || entry.startFrame >= frame) continue;
        if (now - entry.startTime + 1e-6 < r.delay_) continue;
        r.done_ = true;
        if (entry.owner->isDestroyed() || !entry.owner->node().activeInHierarchy()) continue;
        auto action = std::move(r.action_);
        guarded(entry.owner, "delayed call", [&] { action(); });
    }
    std::erase_if(routines_, [](const ScheduledRoutine& e) { return e.routine->done_; });

    for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
        if (delayedDestroys_[i].dueTime > now + 1e-6) continue;
        if (Node* n = delayedDestroys_[i].node.get()) destroy(n);
        delayedDestroys_[i].node.reset();
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.node.get(); });
}

void Scene::removeDestroyed() {
    std::vector<std::shared_ptr<Node>> goneNodes;
    std::vector<std::shared_ptr<Component>> goneComponents;
    sayFarewells(goneNodes, goneComponents);
    // freed here, after every hook has run
}

void Scene::sayFarewells(std::vector<std::shared_ptr<Node>>& goneNodes,
                         std::vector<std::shared_ptr<Component>>& goneComponents) {
    auto farewell = [](Component* c) {
        if (c->enableSent_) {
            c->enableSent_ = false;
            guardedCall(c, "onDisable", [c] { c->onDisable(); });
        }
        // Once only: a component destroyed on its own may also go with its object.
        if (c->awoken_) {
            c->awoken_ = false;
            guardedCall(c, "onDestroy", [c] { c->onDestroy(); });
        }
    };
    // Hooks of the removed may destroy more: repeat until nothing new is doomed.
    while (!doomedNodes_.empty() || !doomedComponents_.empty()) {
        auto nodes = std::move(doomedNodes_);
        auto components = std::move(doomedComponents_);
        doomedNodes_.clear();
        doomedComponents_.clear();
        // Listed before any hook runs: a hook may reparent or add to the trees being walked. What a
        // hook adds under a doomed object (a child, a component) is doomed with it and gets its own
        // farewell in the next round.
        // Everything marked destroyed that this round sweeps, to take out of the scene's lists.
        std::vector<const Component*> gone;
        for (;;) {
            std::vector<std::shared_ptr<Component>> leaving;
            for (auto& node : nodes)
                node->forEachInTree([&](const Node& n) {
                    if (!n.destroyed_) const_cast<Node&>(n).markDestroyed();
                    for (auto& c : n.components_) {
                        if (c->awoken_ || c->enableSent_) {
                            markComponentDestroyed(c.get());
                            leaving.push_back(c);
                        }
                        if (c->destroyed_) gone.push_back(c.get());
                    }
                });
            if (leaving.empty()) break;
            for (auto& c : leaving) {
                dropRoutinesOf(c.get());
                farewell(c.get());
            }
            goneComponents.insert(goneComponents.end(), leaving.begin(), leaving.end());
        }
        for (auto& c : components) {
            farewell(c.get());
            gone.push_back(c.get());
        }

        dropFromLists(gone);
        // Each list is swept once for all that leave it, not once for each: a scene of many
        // thousand objects is torn down in one pass over its roots.
        std::unordered_set<const Component*> leavingComponents;
        std::unordered_set<Node*> touchedNodes;
        for (auto& c : components) {
            leavingComponents.insert(c.get());
            touchedNodes.insert(c->node_);
        }
        for (Node* n : touchedNodes) {
            std::erase_if(n->components_, [&](auto& held) { return leavingComponents.count(held.get()) > 0; });
            ++n->componentsVersion_;
        }
        std::unordered_set<const Node*> leavingNodes;
        std::unordered_set<Node*> parents;
        for (auto& node : nodes) {
            leavingNodes.insert(node.get());
            if (node->parent_) parents.insert(node->parent_);
        }
        for (Node* p : parents)
            std::erase_if(p->children_, [&](auto& held) { return leavingNodes.count(held.get()) > 0; });
        for (auto& node : nodes) {
            if (node->parent_) {
                node->carryWatched(-1);
                node->parent_ = nullptr;
                Node::forgetWorldPoses();
            }
        }
        // The doomed roots, and a doomed child that left its parent in a hook (a root of its own).
        std::erase_if(roots_, [&](auto& held) { return held->isDestroyed() || leavingNodes.count(held.get()) > 0; });
        goneNodes.insert(goneNodes.end(), nodes.begin(), nodes.end());
        goneComponents.insert(goneComponents.end(), components.begin(), components.end());
    }
}

void Scene::markComponentDestroyed(Component* c) {
    if (c->destroyed_) return;
    c->destroyed_ = true;
    ++destroyMarks_;
    if (c->node_ && c->node_->scene_) ++c->node_->scene_->markedDestroyed_;
}

namespace {
/// Takes the gone ones (in list order) out of a list kept in that order, each found by a search
/// on its place, visiting a few members instead of all. Returns how many were taken.
template <class List, class ComponentOf>
size_t dropInOrder(List& list, const std::vector<const Component*>& gone, ComponentOf componentOf) {
    size_t taken = 0;
    for (const Component* g : gone) {
        auto it = std::lower_bound(list.begin(), list.end(), g->scenePlace(), [&](const auto& entry, uint64_t place) {
            return componentOf(entry)->scenePlace() < place;
        });
        if (it != list.end() && componentOf(*it) == g) {
            list.erase(it);
            ++taken;
        }
    }
    return taken;
}
}  // namespace

void Scene::dropFromLists(std::vector<const Component*>& gone) {
    // Every list here is in the order of the scene's components (their places grow along it), so
    // what goes is found by a search on its place, without visiting every component of the scene.
    // When the count of components marked destroyed since the last time says some were not among
    // them (marked elsewhere), every list is searched by the flag instead.
    std::sort(gone.begin(), gone.end(),
              [](const Component* a, const Component* b) { return a->scenePlace() < b->scenePlace(); });
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    const auto self = [](Component* c) { return c; };
    // Many at once (a scene going away) are quicker taken in one pass over each list.
    constexpr size_t kSearchedAtMost = 16;
    const bool allFound = gone.size() <= kSearchedAtMost && dropInOrder(components_, gone, self) == markedDestroyed_;
    markedDestroyed_ = 0;
    if (!allFound) {
        std::erase_if(components_, [](Component* c) { return c->isDestroyed(); });
        std::erase_if(unstarted_, [](Component* c) { return c->isDestroyed(); });
        for (auto& list : hookLists_) std::erase_if(list, [](Component* c) { return c->isDestroyed(); });
        for (TypedList& typed : typedLists_)
            std::erase_if(typed.members, [](const TypedMember& m) { return m.component->isDestroyed(); });
        std::erase_if(routines_, [](const ScheduledRoutine& e) { return e.owner->isDestroyed(); });
        return;
    }
    dropInOrder(unstarted_, gone, self);
    for (auto& list : hookLists_) dropInOrder(list, gone, self);
    for (const Component* g : gone)
        for (uint32_t list : typedListsOf(const_cast<Component*>(g))) {
            auto& members = typedLists_[list].members;
            auto it = std::lower_bound(
                members.begin(), members.end(), g->scenePlace(),
                [](const TypedMember& m, uint64_t place) { return m.component->scenePlace() < place; });
            if (it != members.end() && it->component == g) members.erase(it);
        }
    // Delayed calls are few and in no such order: a look at their owners' addresses.
    std::erase_if(routines_, [&](const ScheduledRoutine& e) {
        return std::find(gone.begin(), gone.end(), e.owner) != gone.end();
    });
}

void Scene::broadcastApplicationPause(bool paused) {
    const size_t count = components_.size();
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->isActiveAndEnabled()) guarded(c, "onApplicationPause", [c, paused] { c->onApplicationPause(paused); });
    }
}

void Scene::handOverPersistent(Scene& next) {
    // The next scene may already hold its own objects (built, not yet awake): the survivors go
    // first, as they were created first.
    std::vector<std::shared_ptr<Node>> keep;
    for (auto& root : roots_)
        if (root->dontDestroyOnLoad && !root->isDestroyed()) keep.push_back(root);
    std::vector<Component*> moved;
    std::vector<Component*> movedHooks[kHookLists];
    for (auto& root : keep) {
        releaseRoot(root.get());
        root->setSceneRecursive(&next);
        root->forEachInTree([&](const Node& n) {
            for (auto& c : n.components_) {
                std::erase(components_, c.get());
                moved.push_back(c.get());
                for (int h = 0; h < kHookLists; ++h)
                    if (std::erase(hookLists_[h], c.get())) movedHooks[h].push_back(c.get());
                for (auto& r : routines_)
                    if (r.owner == c.get()) next.routines_.push_back(r);
                std::erase_if(routines_, [&](const ScheduledRoutine& e) { return e.owner == c.get(); });
            }
        });
    }
    next.roots_.insert(next.roots_.begin(), keep.begin(), keep.end());
    next.components_.insert(next.components_.begin(), moved.begin(), moved.end());
    // Both lists changed in the middle: number them afresh and list again what has not started.
    for (Scene* s : {this, &next}) {
        s->nextListSeq_ = 0;
        s->unstarted_.clear();
        for (Component* c : s->components_) {
            c->listSeq_ = ++s->nextListSeq_;
            c->startParked_ = false;
            if (!c->started_) s->unstarted_.push_back(c);
        }
    }
    for (int h = 0; h < kHookLists; ++h)
        next.hookLists_[h].insert(next.hookLists_[h].begin(), movedHooks[h].begin(), movedHooks[h].end());
    // The type lists are made afresh on the next search in either scene.
    typedLists_.clear();
    next.typedLists_.clear();
    classLists_.clear();
    next.classLists_.clear();
    // Delayed destroys of objects that go along go along too.
    for (auto& d : delayedDestroys_)
        if (Node* n = d.node.get(); n && n->scene() == &next) next.delayedDestroys_.push_back(d);
}

}  // namespace engine

#pragma once
// A scene object: name, tag, physics layer, active flag, its place in the hierarchy, its transform
// and its components.
//
// Transform: a local position (3D), rotation (Euler angles in degrees; only z turns the 2D world)
// and scale. The world pose composes the parents' poses; a negative x scale mirrors the object and
// everything under it. World z is the parents' z plus the local z (draw order: smaller z is nearer).
//
// The world pose is kept between reads: it stays good while the pose version (the newest write to
// this node's or an ancestor's pose) is the one it was made at and no object has left its parent
// since. A recomputation multiplies the same local poses in the same order, so a kept pose is the
// very value a fresh one would be.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace engine {

class Component;
class Scene;
/// dynamic_cast<T*> for components, remembered per class (Component.h).
template <class T>
T* componentCast(Component* c);

/// A 2D affine pose: world = linear * local + translation.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;  // column-major 2x2: x axis (a, b), y axis (c, d)
    float tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 inverse() const;
};

class Node : public std::enable_shared_from_this<Node> {
public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Identity
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer index, 0 to 31.
    int layer() const { return layer_; }
    void setLayer(int layer);
    Scene* scene() const { return scene_; }

    // Active flags
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Deactivating stops updates, removes colliders from physics, hides renderers and drops delayed
    /// calls below this node; reactivating runs enable again, not start.
    void setActive(bool active);
    bool isDestroyed() const { return destroyed_; }
    /// Static objects never move (tile layers); a hint only.
    bool isStatic = false;

    // Hierarchy
    Node* parent() const { return parent_; }
    /// Reparents; keeps the world pose when worldPositionStays, else keeps the local values.
    void setParent(Node* parent, bool worldPositionStays = true);
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int index) const { return children_.at(static_cast<size_t>(index)).get(); }
    /// A descendant by a slash-separated path of names ("Top/Gun"), or nullptr.
    Node* find(std::string_view path) const;
    /// The topmost ancestor (itself when it has no parent).
    Node* root();
    bool isDescendantOf(const Node* ancestor) const;
    int siblingIndex() const;
    /// The path from the root object, names joined by '/'.
    std::string path() const;

    // Transform (local)
    Vec3 localPosition() const { return localPosition_; }
    // A write that leaves the value as it was (bit for bit) is no write: nothing has moved.
    void setLocalPosition(Vec3 p) {
        if (!sameBits(localPosition_, p)) {
            localPosition_ = p;
            touch();
        }
    }
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 degrees) {
        if (!sameBits(localEuler_, degrees)) {
            localEuler_ = degrees;
            touch();
        }
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (!sameBits(localScale_, s)) {
            localScale_ = s;
            touch();
        }
    }

    // Transform (world)
    Vec3 position() const {
        // At the root the world pose is the local one, bit for bit: no pose to look at.
        if (!parent_) return localPosition_;
        const Affine2& m = worldAffine();
        return {m.tx, m.ty, worldZ_};
    }
    void setPosition(Vec3 world);
    /// World rotation about z in degrees.
    float rotation() const;
    void setRotation(float degrees);
    Vec3 eulerAngles() const { return {localEuler_.x, localEuler_.y, rotation()}; }
    /// World scale (product of the local scales along the chain).
    Vec2 lossyScale() const;
    Affine2 localToWorld() const { return worldAffine(); }
    Affine2 worldToLocal() const { return worldInverse(); }
    Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return worldToLocal().apply(world); }
    void translate(Vec3 delta) { setPosition(position() + delta); }
    /// Bumped on every write to this node's pose or an ancestor's; lets bodies notice code moves.
    uint64_t poseVersion() const {
        uint64_t v = poseVersion_;
        for (const Node* p = parent_; p; p = p->parent_) v = v < p->poseVersion_ ? p->poseVersion_ : v;
        return v;
    }
    /// Bumped whenever any node of any scene changes parent.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }
    /// The newest pose version handed out so far (every pose write takes the next one).
    static uint64_t poseClock();

    // Watched objects: the physics world counts here what it simulates on each object (its
    // bodies and colliders), and a pose write on an object with any of them on it or below it
    // lists that object, once, until the world takes the list: a step then visits what moved,
    // not everything it simulates.
    /// Adds delta to the watched things on this node (and to the counts below each ancestor).
    void addWatched(int delta);
    /// Watched things on this node itself.
    uint32_t watchedHere() const { return watchedHere_; }
    /// Watched things on this node and below it.
    uint32_t watchedBelow() const { return watchedBelow_; }
    /// Hands over the objects listed by pose writes since the last call, in the order they were
    /// listed (into is emptied first; the list keeps its storage for the next ones).
    static void takeMovedWatched(std::vector<Node*>& into);
    /// While quiet, pose writes list nothing (the world writing back what it simulated).
    static void setWatchQuiet(bool quiet) { watchQuiet_ = quiet; }

    // Components
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    /// Adds an already built component (the data loader builds components by type name).
    Component* attach(std::shared_ptr<Component> component, bool runAwake = true);
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    /// Room for this many components and children, for a builder that knows how many come.
    void reserve(size_t components, size_t children) {
        components_.reserve(components);
        children_.reserve(children);
    }
    /// Changes whenever a component is added to this node or removed from it (what a component
    /// found on it may keep until then).
    uint64_t componentsVersion() const { return componentsVersion_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !isGone(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !isGone(c.get())) out.push_back(t);
        return out;
    }
    /// On this node and its descendants, depth first; inactive ones only when includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        auto all = getComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachInTree(
            [&](const Node& n) {
                for (auto* t : n.getComponents<T>()) out.push_back(t);
            },
            includeInactive);
        return out;
    }
    /// On this node or the nearest ancestor that has one.
    template <class T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->getComponent<T>()) return t;
        return nullptr;
    }

    /// Visits this node and its descendants depth first; skips inactive subtrees unless asked.
    template <class F>
    void forEachInTree(F&& visit, bool includeInactive = true) const {
        if (!includeInactive && !activeInHierarchy_) return;
        visit(*this);
        for (auto& c : children_) c->forEachInTree(visit, includeInactive);
    }

    /// Keep this root object when the next scene loads.
    bool dontDestroyOnLoad = false;

    std::shared_ptr<Node> selfShared() { return shared_from_this(); }

private:
    friend class Scene;
    explicit Node(std::string name) : name_(std::move(name)) {}
    static bool isGone(const Component* c);
    static bool sameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }
    void touch();
    /// An object left its parent without a pose write (removal): every kept world pose is suspect.
    static void forgetWorldPoses() { ++treeEpoch_; }
    const Affine2& localAffine() const;
    // The kept world pose when it is still good (the common case, inline), else a fresh one.
    const Affine2& worldAffine() const {
        const uint64_t version = poseVersion();
        if (worldKey_ == version && worldEpoch_ == treeEpoch_) return world_;
        return recomputeWorld(version);
    }
    const Affine2& recomputeWorld(uint64_t version) const;
    // The inverse of the world pose, kept with the world pose it was made from: the children of
    // one parent placed in a row (a parallax band's pieces) share one inversion.
    const Affine2& worldInverse() const {
        const Affine2& world = worldAffine();
        if (inverseKey_ != worldKey_ || inverseEpoch_ != worldEpoch_) {
            inverse_ = world.inverse();
            inverseKey_ = worldKey_;
            inverseEpoch_ = worldEpoch_;
        }
        return inverse_;
    }
    void refreshActive(bool parentActive);
    /// Moves this subtree's watched count off (sign -1) or onto (+1) the chain above it.
    void carryWatched(int sign);
    void setSceneRecursive(Scene* scene);
    void markDestroyed();

    // What a frame reads most (the active test, the walk up the parents, the kept world pose)
    // comes first, so that a visit touches few cache lines; names and lists come last.
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    uint64_t poseVersion_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once placed under an active chain in a scene
    bool destroyed_ = false;
    bool listedMoved_ = false;  // in the list of moved watched objects
    uint32_t watchedHere_ = 0;
    uint32_t watchedBelow_ = 0;
    uint64_t componentsVersion_ = 0;  // read every frame by the animators' sprite output
    // Kept poses: the world one (with the world z) at the version of the chain and the tree
    // epoch, the local one at this node's own version.
    mutable uint64_t worldKey_ = ~uint64_t{0};
    mutable uint64_t worldEpoch_ = 0;
    mutable Affine2 world_;
    mutable float worldZ_ = 0;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    mutable uint64_t localKey_ = ~uint64_t{0};
    mutable Affine2 local_;
    mutable uint64_t inverseKey_ = ~uint64_t{0};
    mutable uint64_t inverseEpoch_ = 0;
    mutable Affine2 inverse_;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    std::string name_;
    std::string tag_ = "Untagged";
    static inline uint64_t hierarchyVersion_ = 0;
    static inline uint64_t treeEpoch_ = 1;
    static inline bool watchQuiet_ = false;
};

/// Finds a component anywhere in a node's scene: see Scene::findComponent.
}  // namespace engine

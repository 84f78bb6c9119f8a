/*
 * Keeps a tree of scene objects consistent while poses, parents, active flags and components
 * change. A pose write stamps just the written node from one shared counter; readers take the
 * highest stamp along the parent chain and rebuild a kept matrix when it differs. The same write
 * queues a node with watched things on or below it until takeMovedWatched collects the queue.
 * Active state flows downwards: setActive and setParent both end in refreshActive, which delivers
 * the enable and disable hooks, while attach wakes and enables a component added later.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Shared by all nodes, so the highest stamp on a chain identifies its newest write. The first
// write gets 1, and 0 marks a node never written.
uint64_t poseCounter = 0;
// The watched objects written since the physics world last looked (see Node::addWatched). Never
// freed: objects freed at exit may still leave it.
std::vector<Node*>& movedWatched = *new std::vector<Node*>();

// Scales first, then rotates, then translates. With 90 degrees and scale (2, 1) the x axis becomes
// (0, 2) and the y axis (-1, 0).
Affine2 affineOf(Vec3 pos, float degrees, Vec3 scale) {
    const float r = degrees * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    Affine2 m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = pos.x;
    m.ty = pos.y;
    return m;
}
}  // namespace

// The right-hand pose applies first, so a parent goes on the left and its child on the right.
Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine2 Affine2::inverse() const {
    const float det = a * d - b * c;
    Affine2 r;
    // A pose flattened by a zero scale has no inverse; the identity comes back instead of
    // infinities.
    if (std::fabs(det) < 1e-12f) return r;
    const float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Node::~Node() {
    // A child still held elsewhere (the other side of a contact that just ended) outlives this
    // one: it must not point back at freed memory.
    for (auto& child : children_)
        if (child->parent_ == this) {
            // Must run before parent_ is cleared, because it climbs through parent_ to reach the
            // counts.
            child->carryWatched(-1);
            child->parent_ = nullptr;
            forgetWorldPoses();
        }
    if (listedMoved_) std::erase(movedWatched, this);
}

uint64_t Node::poseClock() { return poseCounter; }

void Node::addWatched(int delta) {
    watchedHere_ += delta;
    // Starts at this node, so watchedBelow_ is zero only when nothing is watched here or
    // underneath.
    for (Node* n = this; n; n = n->parent_) n->watchedBelow_ += delta;
}

void Node::carryWatched(int sign) {
    if (watchedBelow_ == 0) return;
    for (Node* p = parent_; p; p = p->parent_) p->watchedBelow_ += sign * static_cast<int>(watchedBelow_);
}

// Clearing the flags lets the next write list a node again. It also means the destructor no longer
// removes the node from the taken list, so the pointers hold only while their nodes live.
void Node::takeMovedWatched(std::vector<Node*>& into) {
    into.clear();
    into.swap(movedWatched);
    for (Node* n : into) n->listedMoved_ = false;
}

// Defined here because the header only forward-declares Component.
bool Node::isGone(const Component* c) { return c->isDestroyed(); }

void Node::setLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    if (layer == layer_) return;
    layer_ = layer;
    // A layer change counts as a pose write, so a watched object is listed for it too.
    touch();
}

// Descendants are not stamped; they notice through poseVersion(), which looks up the chain.
// Listing this node alone stands for its whole subtree.
void Node::touch() {
    poseVersion_ = ++poseCounter;
    if (watchedBelow_ && !listedMoved_ && !watchQuiet_) {
        listedMoved_ = true;
        movedWatched.push_back(this);
    }
}

const Affine2& Node::localAffine() const {
    // The key starts at all ones, so a node still at version 0 computes its matrix on the first
    // read.
    if (localKey_ != poseVersion_) {
        local_ = affineOf(localPosition_, localEuler_.z, localScale_);
        localKey_ = poseVersion_;
    }
    return local_;
}

const Affine2& Node::recomputeWorld(uint64_t version) const {
    Affine2 m = localAffine();
    float z = localPosition_.z;
    for (const Node* p = parent_; p; p = p->parent_) {
        // Climbing to the root, each ancestor multiplies from the left. Depth is simply summed,
        // untouched by scale or rotation.
        m = p->localAffine() * m;
        z += p->localPosition_.z;
    }
    world_ = m;
    worldZ_ = z;
    worldKey_ = version;
    worldEpoch_ = treeEpoch_;
    return world_;
}

void Node::setPosition(Vec3 world) {
    if (!parent_) {
        setLocalPosition(world);
        return;
    }
    // One look at the parent's pose gives both its plane and its world z.
    const Vec2 local = parent_->worldInverse().apply(world.xy());
    // Reads worldZ_ directly, which is current only because worldInverse() has just refreshed it.
    // World z 5 under a parent at 2 gives local z 3.
    setLocalPosition({local.x, local.y, world.z - parent_->worldZ_});
}

float Node::rotation() const {
    float deg = localEuler_.z;
    // A mirrored parent turns its children the other way round.
    for (const Node* p = parent_; p; p = p->parent_) {
        // Exactly one negative axis mirrors; two amount to a half turn and keep the direction. A
        // local 30 under a mirrored parent turned by 10 gives -30 + 10 = -20.
        if ((p->localScale_.x < 0) != (p->localScale_.y < 0)) deg = -deg;
        deg += p->localEuler_.z;
    }
    return deg;
}

void Node::setRotation(float degrees) {
    float parentDeg = parent_ ? parent_->rotation() : 0;
    float local = degrees - parentDeg;
    if (parent_) {
        Vec2 s = parent_->lossyScale();
        // Undoes the flips in rotation(): asking for -20 under that parent gives -20 - 10 = -30,
        // flipped to 30.
        if ((s.x < 0) != (s.y < 0)) local = -local;
    }
    setLocalEulerAngles({localEuler_.x, localEuler_.y, local});
}

Vec2 Node::lossyScale() const {
    Vec2 s{localScale_.x, localScale_.y};
    for (const Node* p = parent_; p; p = p->parent_) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
    }
    return s;
}

void Node::setParent(Node* parent, bool worldPositionStays) {
    // Refusing itself and its own descendants keeps the tree free of cycles, which would make the
    // parent walks endless.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this))) return;
    ++hierarchyVersion_;
    // The world values must be read while the old parent is still linked.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec2 worldScale = lossyScale();
    // Keeps the node alive between lists, where erasing the sibling entry could drop its last
    // reference.
    std::shared_ptr<Node> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        self = *it;
        siblings.erase(it);
    } else if (scene_) {
        self = scene_->releaseRoot(this);
    } else {
        self = shared_from_this();
    }
    carryWatched(-1);
    parent_ = parent;
    carryWatched(+1);
    if (parent) {
        parent->children_.push_back(self);
        if (parent->scene_ != scene_) setSceneRecursive(parent->scene_);
    } else if (scene_) {
        scene_->adoptRoot(self);
    }
    if (worldPositionStays) {
        Vec2 ps = parent ? parent->lossyScale() : Vec2{1, 1};
        // World scale 2 under a parent scale of 4 becomes 0.5; a zero parent scale cannot be
        // divided out, so the world value is stored as it is.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       localScale_.z};
        setPosition(worldPos);
        setRotation(worldRot);
    }
    // Needed even when the local values stayed the same, since the setters then stamp nothing
    // although the world pose may differ.
    touch();
    refreshActive(parent ? parent->activeInHierarchy_ : true);
}

Node* Node::find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "Top//Gun" equals "Top/Gun" and an empty path answers this
        // node.
        if (part.empty() || part == ".") continue;
        const Node* next = nullptr;
        for (auto& c : current->children_)
            if (c->name_ == part && !c->destroyed_) {
                // The first live match is final: a later sibling of the same name is not tried if
                // the rest of the path fails.
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Node*>(current);
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

bool Node::isDescendantOf(const Node* ancestor) const {
    for (const Node* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

std::string Node::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroyed_;
    const bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed) {
        // Indexing with a fresh size each round survives a hook that adds components and
        // reallocates the list.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            if (!now) {
                if (scene_) scene_->dropRoutinesOf(c);
                if (c->enableSent_) {
                    // Flipped before the hook runs, so a nested state change inside it cannot
                    // deliver the same hook twice.
                    c->enableSent_ = false;
                    Scene::guardedCall(c, "onDisable", [c] { c->onDisable(); });
                }
            } else if (c->enabled_ && c->awoken_ && !c->enableSent_) {
                if (c->startParked_ && scene_) scene_->unparkStart(c);
                c->enableSent_ = true;
                Scene::guardedCall(c, "onEnable", [c] { c->onEnable(); });
            }
        }
    }
    // Children see the new state even when this node's did not change (a fresh subtree). A hook
    // may move children in or out meanwhile: walk the ones there now, skipping those that left.
    const auto children = children_;
    for (auto& child : children)
        if (child->parent_ == this) child->refreshActive(activeInHierarchy_);
}

void Node::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

// Only marks the subtree and drops its delayed calls; nothing is freed or unlinked here.
void Node::markDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    for (auto& c : components_) {
        Scene::markComponentDestroyed(c.get());
        if (scene_) scene_->dropRoutinesOf(c.get());
    }
    for (auto& c : children_) c->markDestroyed();
}

// The owner, list and scene registration are set before awake, so the hook can already use them.
// Without runAwake the component stays unawoken, and refreshActive will not enable it.
Component* Node::attach(std::shared_ptr<Component> component, bool runAwake) {
    Component* c = component.get();
    c->node_ = this;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    if (scene_) scene_->registerComponent(c);
    if (runAwake) {
        c->awoken_ = true;
        Scene::guardedCall(c, "awake", [c] { c->awake(); });
        // Checked after awake, which may have destroyed or disabled the component, or already
        // caused its onEnable.
        if (!c->destroyed_ && activeInHierarchy_ && c->enabled_ && !c->enableSent_) {
            c->enableSent_ = true;
            Scene::guardedCall(c, "onEnable", [c] { c->onEnable(); });
        }
    }
    return c;
}

}  // namespace engine

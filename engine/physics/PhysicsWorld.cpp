/*
 * Mirrors the scene's nodes in one Box2D world and carries poses both ways between them. A
 * registered collider hangs its fixtures on the nearest simulated body at or above its node, or
 * else on a static Box2D body of its own, and refreshCollider decides which and builds the
 * fixtures. step() first takes in destroyed objects and poses written by code, then runs Box2D,
 * then writes the results back, and delivers contacts last; that order is what lets it tell code
 * moves from its own. Pose versions and registration numbers, kept both here and on the
 * components, drive that bookkeeping. The queries read the Box2D world directly and find nothing
 * until it has been created.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactBook.h"
#include "engine/physics/Layers.h"

namespace engine {
namespace {

// A plain flag outside the world object, so it can still be read after the static instance has
// been destroyed.
bool worldAlive = false;
constexpr Vec2 kDefaultGravity{0, -9.81f};
// Largest difference in one stored outline number, in metres of the body's frame, that still
// counts as the same outline.
constexpr float kGeometryTolerance = 1e-4f;

// Reverses the cast in refreshCollider, which stores the collider's address in its fixtures' user
// data.
Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

/// An object's world pose without scale: what a Box2D body can hold.
b2Transform poseOf(const Node& n) {
    const Vec3 p = n.position();
    // Nodes turn in degrees and Box2D in radians, so 90 becomes about 1.5708; z has no place in a
    // 2D body and is dropped.
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(n.rotation() * kDegToRad));
}

// Maps world points into the frame of a body at xf. With the body at (3, 0) turned by 90 degrees,
// the world point (3, 2) becomes (2, 0).
Affine2 rigidInverse(const b2Transform& xf) {
    Affine2 m;
    m.a = xf.q.c;
    m.b = xf.q.s;
    m.c = -xf.q.s;
    m.d = xf.q.c;
    m.tx = xf.p.x;
    m.ty = xf.p.y;
    return m.inverse();
}

// Lets callers skip SetTransform for rounding noise. Angles are compared as plain radians, not
// modulo a full turn.
bool samePose(const b2Transform& a, b2Body* body) {
    const b2Vec2 p = body->GetPosition();
    return std::fabs(p.x - a.p.x) < 1e-6f && std::fabs(p.y - a.p.y) < 1e-6f &&
           std::fabs(body->GetAngle() - a.q.GetAngle()) < 1e-6f;
}

/// Moving a static or kinematic body by hand does not wake what rests on it; do it here.
void wakeTouching(b2Body* body) {
    // Box2D keeps a contact for each pair whose broad-phase boxes overlap, so close neighbours
    // that do not quite touch are woken as well.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

// Compares two flattened outlines in the layout refreshCollider writes; a different number of
// corners or shapes usually shows in the size already.
bool nearlyEqual(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > kGeometryTolerance) return false;
    return true;
}

/// Box2D silently replaces a degenerate polygon by a 2 x 2 box: refuse those first.
bool usablePolygon(std::vector<b2Vec2>& pts) {
    std::vector<b2Vec2> kept;
    // The square of half the slop, the distance under which b2PolygonShape::Set welds corners too:
    // with a slop of 0.005, corners within 0.0025 of each other count as one.
    const float weld = 0.25f * b2_linearSlop * b2_linearSlop;
    for (const b2Vec2& p : pts) {
        bool unique = true;
        for (const b2Vec2& k : kept) unique = unique && b2DistanceSquared(p, k) > weld;
        if (unique) kept.push_back(p);
    }
    // Welding may leave fewer than three corners, and Box2D's polygon holds b2_maxPolygonVertices
    // at most.
    if (kept.size() < 3 || kept.size() > b2_maxPolygonVertices) return false;
    float area = 0;
    // The shoelace sum gives twice the signed area, and the modulo closes the loop. (0,0), (1,0),
    // (0,1) sums to 1, an area of 0.5; corners on one line sum to 0 and are refused below. Either
    // winding passes, as the sign is dropped.
    for (size_t i = 0; i < kept.size(); ++i) area += b2Cross(kept[i], kept[(i + 1) % kept.size()]);
    if (std::fabs(area) * 0.5f < 1e-5f) return false;
    // The caller's list is replaced only on success; a refused polygon leaves it as it was.
    pts = std::move(kept);
    return true;
}

Body* findOwner(const Collider& c) {
    // The walk starts at the collider's own node, so a body beside it wins over one on a parent.
    // Bodies that are destroyed or not simulated are passed over, and the search goes on upwards.
    for (Node* n = c.nodePtr(); n; n = n->parent())
        for (auto& held : n->components())
            if (auto* b = componentCast<Body>(held.get()); b && b->simulated() && !b->isDestroyed()) return b;
    return nullptr;
}

/// The bodies and colliders registered on an object the code moved, or below it.
void collectMoved(const Node& n, std::vector<Body*>& bodies, std::vector<Collider*>& colliders) {
    // Prunes subtrees that hold nothing registered; the counts come from the addWatched calls made
    // when components are added and removed.
    if (n.watchedBelow() == 0) return;
    if (n.watchedHere())
        for (auto& held : n.components()) {
            if (auto* b = componentCast<Body>(held.get())) {
                if (b->simulated()) bodies.push_back(b);
            } else if (auto* c = componentCast<Collider>(held.get()); c && c->simulated()) {
                colliders.push_back(c);
            }
        }
    // A component is gathered twice when both its object and a parent were moved; step() removes
    // the duplicates.
    for (auto& child : n.children()) collectMoved(*child, bodies, colliders);
}

/// The collider's object is on its way out (destroyed, or under an object being deactivated).
bool goingAway(const Collider& c) {
    if (c.isDestroyed() || !c.enabled()) return true;
    // One destroyed or inactive object anywhere up the chain is enough, the collider's own node
    // included.
    for (const Node* n = c.nodePtr(); n; n = n->parent())
        if (n->isDestroyed() || !n->activeSelf()) return true;
    return false;
}

}  // namespace

// Box2D calls these overrides while it steps, when the world is locked against creating or
// destroying bodies. The contact callbacks therefore just record in the book, and step() delivers
// from it once Box2D has returned.
struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
    std::unique_ptr<b2World> world;
    Vec2 gravity = kDefaultGravity;
    std::vector<Body*> bodies;
    std::vector<Collider*> colliders;
    ContactBook book;
    double time = 0;
    // Goes up by one per new collider and is not set back by reset(). An id of 0 on a collider
    // means none has been given yet.
    uint64_t nextColliderId = 0;
    bool timing = false;
    double box2dSeconds = 0;
    uint64_t bodyEpoch = 0;  // bumped by every body that comes or goes
    // One counter shared by bodies and colliders; step() sorts by it to restore the order of the
    // two lists above.
    uint64_t nextRegistration = 0;
    uint64_t destroyMarksSeen = ~uint64_t{0};  // Scene::destroyMarks() at the last look for the destroyed
    // Pose versions up to this one were handed out by the last step's own write-back (or before
    // it): no code move. A body or collider placed later keeps its own version in seenPose_.
    uint64_t writtenBackAt = 0;
    // Colliders left riding no body by a body that went away while they were going too: placed
    // at the next step if they stay.
    std::vector<Collider*> unplaced;
    // Kept between steps so that their storage is reused instead of allocated each time.
    std::vector<Node*> movedNodes;  // the step's scratch lists
    std::vector<Body*> movedBodies;
    std::vector<Collider*> movedColliders;

    // The time passed on is that of the step's start, since step() advances it only after Box2D
    // returns.
    void BeginContact(b2Contact* c) override { book.begin(c, time); }
    void EndContact(b2Contact* c) override { book.end(c); }
    void PreSolve(b2Contact* c, const b2Manifold*) override { book.preSolve(c, time); }
    // Stands in for Box2D's category and mask bits. It reads builtLayer_, not the node's present
    // layer, so a layer change takes effect once refreshCollider has copied it and asked for a
    // refilter.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider* ca = colliderOf(a);
        Collider* cb = colliderOf(b);
        return ca && cb && Layers::collides(ca->builtLayer_, cb->builtLayer_);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    worldAlive = true;
    // A scene going away ends its contacts before its objects are freed: a survivor of the change
    // touching one of them gets its exit while that object can still be read.
    Scene::setTeardownHook([this](Scene& dying) { impl().book.deliverFor(dying); });
}

PhysicsWorld::~PhysicsWorld() {
    // The hook goes first because its lambda holds this object's address; the alive flag drops
    // last, after reset() has detached the components.
    Scene::setTeardownHook(nullptr);
    reset();
    worldAlive = false;
}

PhysicsWorld& PhysicsWorld::instance() {
    static PhysicsWorld world;
    return world;
}

bool PhysicsWorld::alive() { return worldAlive; }

PhysicsWorld::Impl& PhysicsWorld::impl() const { return *impl_; }

// Creates the world on first need, with the listener and filter in place before any fixture can
// exist.
b2World& PhysicsWorld::native() {
    Impl& m = impl();
    if (!m.world) {
        m.world = std::make_unique<b2World>(b2Vec2(m.gravity.x, m.gravity.y));
        m.world->SetContactListener(&m);
        m.world->SetContactFilter(&m);
    }
    return *m.world;
}

Vec2 PhysicsWorld::gravity() const { return impl().gravity; }

void PhysicsWorld::setGravity(Vec2 g) {
    // Kept here as well, so gravity set before the world exists is picked up when native() creates
    // it.
    impl().gravity = g;
    if (impl().world) impl().world->SetGravity(b2Vec2(g.x, g.y));
}

size_t PhysicsWorld::bodyCount() const { return impl().bodies.size(); }
size_t PhysicsWorld::colliderCount() const { return impl().colliders.size(); }
double PhysicsWorld::simulatedTime() const { return impl().time; }
void PhysicsWorld::setTiming(bool on) { impl().timing = on; }
// The sum changes when either counter moves on, which is how refreshCollider notices that a
// remembered owner may be out of date.
uint64_t PhysicsWorld::ownershipEpoch() const { return impl().bodyEpoch + Node::hierarchyVersion(); }

double PhysicsWorld::takeBox2dSeconds() {
    const double seconds = impl().box2dSeconds;
    impl().box2dSeconds = 0;
    return seconds;
}

void PhysicsWorld::reset() {
    Impl& m = impl();
    // Components let go of their handles and fixtures before the world is freed, since those are
    // raw pointers into it. The node is checked because a component may no longer have one.
    for (Body* b : m.bodies) {
        b->handle_ = nullptr;
        if (b->nodePtr()) b->node().addWatched(-1);
    }
    for (Collider* c : m.colliders) {
        if (c->nodePtr()) c->node().addWatched(-1);
        c->registered_ = false;
        c->fixtures_.clear();
        c->builtGeometry_.clear();
        c->ownBody_ = nullptr;
        c->owner_ = nullptr;
    }
    m.bodies.clear();
    m.colliders.clear();
    if (m.world) {
        // With the listener gone, tearing down the world cannot report contacts into the book.
        // Freeing the world frees its bodies and fixtures, so they are not destroyed one by one.
        m.world->SetContactListener(nullptr);
        m.world.reset();
    }
    m.book.clear();
    m.unplaced.clear();
    m.writtenBackAt = 0;
    m.destroyMarksSeen = ~uint64_t{0};
    // The list is fetched only to be thrown away: objects noted as moved before the reset must not
    // reach the next step.
    Node::takeMovedWatched(m.movedNodes);
    m.movedNodes.clear();
    m.time = 0;
    m.gravity = kDefaultGravity;
}

// ---------------------------------------------------------------------------------------------
// Bodies and colliders coming and going

void PhysicsWorld::addBody(Body& body) {
    // A non-null handle_ doubles as the mark of being registered, so a second call does nothing.
    if (body.handle_) return;
    Impl& m = impl();
    const b2Transform xf = poseOf(body.node());
    b2BodyDef def;
    def.type = body.type_ == BodyType::Dynamic     ? b2_dynamicBody
               : body.type_ == BodyType::Kinematic ? b2_kinematicBody
                                                   : b2_staticBody;
    def.position = xf.p;
    def.angle = xf.q.GetAngle();
    // Starts with the velocities held in the component. removeBody saves them there, so a body
    // taken out and put back keeps its motion.
    def.linearVelocity = b2Vec2(body.velocity_.x, body.velocity_.y);
    def.angularVelocity = body.angularVelocity_ * kDegToRad;
    def.gravityScale = body.gravityScale_;
    def.fixedRotation = body.fixedRotation_;
    def.bullet = body.bullet_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    body.handle_ = native().CreateBody(&def);
    ++m.bodyEpoch;
    // The present pose counts as seen, so the next step does not mistake this placement for a code
    // move; the written values below are the baseline its write-back compares against.
    body.seenPose_ = body.node().poseVersion();
    body.writtenPos_ = {xf.p.x, xf.p.y};
    body.writtenAngle_ = def.angle;
    body.registeredAt_ = ++m.nextRegistration;
    // A body that arrives already marked may carry a mark the last sweep has counted. Resetting
    // the count makes the next step sweep again.
    if (body.isDestroyed()) m.destroyMarksSeen = ~uint64_t{0};
    body.node().addWatched(+1);
    m.bodies.push_back(&body);
    // The colliders below now ride this body, unless one nearer to them has its own.
    for (Collider* c : body.node().getComponentsInChildren<Collider>())
        if (c->registered_) refreshCollider(*c, false);
    // Comes after the fixtures, because Box2D works out the mass anew from their densities as they
    // are added.
    body.applyMass();
}

void PhysicsWorld::removeBody(Body& body, bool refreshRiders) {
    if (!body.handle_) return;
    Impl& m = impl();
    b2Body* handle = body.handle_;
    // Read before DestroyBody, after which the handle is no longer valid.
    body.velocity_ = {handle->GetLinearVelocity().x, handle->GetLinearVelocity().y};
    body.angularVelocity_ = handle->GetAngularVelocity() * kRadToDeg;
    // Riders are detached before the Box2D body goes, since DestroyBody frees its fixtures and
    // would leave their lists dangling. They are collected first and placed after the loop, once
    // this body is unregistered.
    std::vector<Collider*> riders;
    for (Collider* c : m.colliders)
        if (c->owner_ == &body) {
            dropFixtures(*c);
            c->owner_ = nullptr;
            riders.push_back(c);
        }
    native().DestroyBody(handle);
    body.handle_ = nullptr;
    ++m.bodyEpoch;
    if (body.nodePtr()) body.node().addWatched(-1);
    std::erase(m.bodies, &body);
    // Its colliders stay: on the next body up their chain, else static on their own.
    for (Collider* c : riders) {
        // A collider on its way out is not worth new fixtures. It waits in unplaced with no body
        // at all, until step() places it or removeCollider takes it off the list.
        if (refreshRiders && !goingAway(*c))
            refreshCollider(*c, true);
        else
            m.unplaced.push_back(c);
    }
}

void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.registered_) return;
    Impl& m = impl();
    // The id is given once and survives removal and return, so query order stays stable;
    // registeredAt_ is renewed at each registration.
    if (collider.id_ == 0) collider.id_ = ++m.nextColliderId;
    collider.registered_ = true;
    collider.registeredAt_ = ++m.nextRegistration;
    if (collider.isDestroyed()) m.destroyMarksSeen = ~uint64_t{0};
    collider.node().addWatched(+1);
    m.colliders.push_back(&collider);
    refreshCollider(collider, true);
    collider.seenPose_ = collider.node().poseVersion();
}

void PhysicsWorld::removeCollider(Collider& collider) {
    if (!collider.registered_) return;
    Impl& m = impl();
    // Remembered because owner_ is cleared below, while the body's mass must be set again after it
    // has lost these fixtures.
    Body* owner = collider.owner_;
    dropFixtures(collider);
    if (collider.ownBody_) native().DestroyBody(collider.ownBody_);
    collider.ownBody_ = nullptr;
    collider.owner_ = nullptr;
    collider.registered_ = false;
    if (collider.nodePtr()) collider.node().addWatched(-1);
    std::erase(m.colliders, &collider);
    // Without this the next step would use a collider that is no longer registered.
    std::erase(m.unplaced, &collider);
    if (owner) owner->applyMass();
}

void PhysicsWorld::dropFixtures(Collider& collider) {
    // Needs the Box2D body still alive, as each fixture is removed through it. Clearing the built
    // outline and its flag makes the next refresh build afresh; setting the owner's mass again is
    // left to the caller.
    for (b2Fixture* f : collider.fixtures_) f->GetBody()->DestroyFixture(f);
    collider.fixtures_.clear();
    collider.builtGeometry_.clear();
    collider.hasBuiltToBody_ = false;
}

// Works in stages: settle which body carries the collider, place its own static body if it has
// one, measure the outline in that body's frame, and rebuild only if the outline differs from the
// built one.
void PhysicsWorld::refreshCollider(Collider& c, bool force, bool ownerKnown) {
    b2World& world = native();
    const uint64_t epoch = ownershipEpoch();
    // The remembered owner saves a walk up the parents, but holds only while the epoch is the one
    // it was found under.
    Body* owner = ownerKnown && c.ownerEpoch_ == epoch ? c.owner_ : findOwner(c);
    c.ownerEpoch_ = epoch;
    // The second case is a collider with no body of either kind, newly added or left in unplaced,
    // which needs a static body made.
    if (owner != c.owner_ || (!owner && !c.ownBody_)) {
        Body* previous = c.owner_;
        dropFixtures(c);
        if (previous) previous->applyMass();
        if (owner && c.ownBody_) {
            world.DestroyBody(c.ownBody_);
            c.ownBody_ = nullptr;
        }
        c.owner_ = owner;
        force = true;
        if (!owner) {
            // Created at the origin; the SetTransform further down puts it in place within this
            // same call.
            b2BodyDef def;
            def.type = b2_staticBody;
            c.ownBody_ = world.CreateBody(&def);
        }
    }
    Node& frameNode = owner ? owner->node() : c.node();
    b2Body* target = owner ? owner->handle_ : c.ownBody_;
    b2Transform frame = owner ? target->GetTransform() : poseOf(frameNode);
    // A trigger circle round its object's origin covers the same ground at any angle, so its own
    // body stays unturned: a turret's sight turning after the hero would otherwise move a static
    // body, and have Box2D look for new contacts, every step.
    if (!owner && c.trigger_ && !c.outlineTurns()) frame.q.SetIdentity();
    if (!owner && !samePose(frame, target)) {
        target->SetTransform(frame.p, frame.q.GetAngle());
        wakeTouching(target);
    }

    // The outline in the frame of the body it rides: offsets, scale and mirroring included.
    const Affine2 toBody = rigidInverse(frame) * c.node().localToWorld();
    const int layer = c.node().layer();
    // The very pose the fixtures were built at gives the very outline: only the layer may differ.
    if (!force && !c.dirty_ && c.hasBuiltToBody_ && std::memcmp(&toBody, &c.builtToBody_, sizeof toBody) == 0) {
        if (layer != c.builtLayer_) {
            // Refilter makes Box2D ask ShouldCollide again about this fixture's pairs; without it,
            // existing contacts would keep the answer for the old layer.
            c.builtLayer_ = layer;
            for (b2Fixture* f : c.fixtures_) f->Refilter();
        }
        return;
    }
    // A circle cannot be stretched, so it takes the longer axis: radius 0.5 under a scale of (2,
    // 3) becomes 1.5.
    const float scale = std::max(std::hypot(toBody.a, toBody.b), std::hypot(toBody.c, toBody.d));
    std::vector<ColliderShape> shapes;
    c.buildShapes(shapes);
    // A circle is stored as -1, x, y, radius; a polygon as its corner count and then x, y for each
    // corner, so a triangle takes 7 numbers. The -1 cannot be mistaken for a count.
    std::vector<float> geometry;
    for (const ColliderShape& s : shapes) {
        if (s.circle) {
            // With the body at (5, 0) and the collider's node at (6, 2), unturned and scaled by 2,
            // the local point (0.5, 0.5) lands at (2, 3) in the body's frame.
            const Vec2 p = toBody.apply(s.center);
            geometry.insert(geometry.end(), {-1.0f, p.x, p.y, std::fabs(s.radius) * scale});
        } else {
            geometry.push_back(static_cast<float>(s.points.size()));
            for (Vec2 q : s.points) {
                const Vec2 p = toBody.apply(q);
                geometry.push_back(p.x);
                geometry.push_back(p.y);
            }
        }
    }
    // Catches poses that differ by rounding alone, as when body and collider move together. The
    // comparison is with the outline last built, not last seen, so small drifts add up until they
    // pass the tolerance and cause a rebuild.
    if (!force && !c.dirty_ && nearlyEqual(geometry, c.builtGeometry_)) {
        if (layer != c.builtLayer_) {
            c.builtLayer_ = layer;
            for (b2Fixture* f : c.fixtures_) f->Refilter();
        }
        return;
    }

    dropFixtures(c);
    c.builtLayer_ = layer;
    c.dirty_ = false;
    // The collider's own up direction in the body's frame, at unit length: turned by 90 degrees
    // against the body, it is (-1, 0).
    c.upLocal_ = toBody.applyVector({0, 1}).normalized();
    b2FixtureDef def;
    def.density = 1;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.trigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // Reads geometry back in the order it was written, shape by shape.
    size_t at = 0;
    for (const ColliderShape& s : shapes) {
        if (s.circle) {
            b2CircleShape circle;
            circle.m_p.Set(geometry[at + 1], geometry[at + 2]);
            circle.m_radius = geometry[at + 3];
            // Advanced before the size check, so that a skipped circle does not shift the numbers
            // read for the next shape.
            at += 4;
            if (circle.m_radius < b2_linearSlop) continue;
            // CreateFixture copies the shape, so a local that ends with this block will do.
            def.shape = &circle;
            c.fixtures_.push_back(target->CreateFixture(&def));
        } else {
            const size_t n = s.points.size();
            std::vector<b2Vec2> pts;
            // For a triangle at 0 the corners are read from 1 and 2, 3 and 4, 5 and 6, and the
            // next shape starts at 7.
            for (size_t i = 0; i < n; ++i) pts.emplace_back(geometry[at + 1 + 2 * i], geometry[at + 2 + 2 * i]);
            at += 1 + 2 * n;
            if (!usablePolygon(pts)) continue;
            b2PolygonShape polygon;
            polygon.Set(pts.data(), static_cast<int32>(pts.size()));
            def.shape = &polygon;
            c.fixtures_.push_back(target->CreateFixture(&def));
        }
    }
    // Recorded even when shapes were refused, so an unusable outline is not tried again at each
    // refresh.
    c.builtGeometry_ = std::move(geometry);
    c.builtToBody_ = toBody;
    c.hasBuiltToBody_ = true;
    if (owner) owner->applyMass();
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::step() {
    Impl& m = impl();
    b2World& world = native();

    // Objects marked destroyed leave now, so the others hear of it after this step. Only a mark
    // made since the last look can have doomed one of them.
    if (Scene::destroyMarks() != m.destroyMarksSeen) {
        m.destroyMarksSeen = Scene::destroyMarks();
        // Runs backwards because a removal shifts the later entries down, and checks the bound
        // again since the list shrinks. Bodies go before colliders: riders that stay find a new
        // place, and doomed ones left in unplaced are taken out by the second loop.
        for (size_t i = m.bodies.size(); i-- > 0;)
            if (i < m.bodies.size() && m.bodies[i]->isDestroyed()) removeBody(*m.bodies[i], true);
        for (size_t i = m.colliders.size(); i-- > 0;)
            if (i < m.colliders.size() && m.colliders[i]->isDestroyed()) removeCollider(*m.colliders[i]);
    }

    // Code moves: a written pose (own or a parent's) carries the body there. Only what lies on or
    // under the objects written since the last step can have moved; those go in the order of the
    // lists of bodies and colliders, as Box2D hears of moves in that order.
    std::vector<Body*>& bodies = m.movedBodies;
    std::vector<Collider*>& colliders = m.movedColliders;
    bodies.clear();
    colliders.clear();
    Node::takeMovedWatched(m.movedNodes);
    for (Node* n : m.movedNodes) collectMoved(*n, bodies, colliders);
    // These may not lie under any moved object, so they are added by hand.
    colliders.insert(colliders.end(), m.unplaced.begin(), m.unplaced.end());
    m.unplaced.clear();
    const auto byRegistration = [](const auto* a, const auto* b) { return a->registeredAt_ < b->registeredAt_; };
    // Registration numbers are unique, so sorting also brings duplicates side by side for
    // std::unique.
    std::sort(bodies.begin(), bodies.end(), byRegistration);
    bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
    std::sort(colliders.begin(), colliders.end(), byRegistration);
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
    for (Body* b : bodies) {
        const uint64_t version = b->node().poseVersion();
        // With seenPose_ 35 and writtenBackAt 38, version 37 is old news and version 40 is a code
        // move.
        if (version <= std::max(b->seenPose_, m.writtenBackAt)) continue;
        b->seenPose_ = version;
        const b2Transform xf = poseOf(b->node());
        if (samePose(xf, b->handle_)) continue;
        b->handle_->SetTransform(xf.p, xf.q.GetAngle());
        // Moves the baseline along, so the write-back does not take this placement for a movement
        // by Box2D.
        b->writtenPos_ = {xf.p.x, xf.p.y};
        b->writtenAngle_ = xf.q.GetAngle();
        // SetTransform does not wake a body, and a sleeping one moved into mid-air would hang
        // there.
        if (b->type_ == BodyType::Dynamic)
            b->handle_->SetAwake(true);
        else
            wakeTouching(b->handle_);
    }
    // Comes after the bodies, since a rider's outline is measured against its body's new
    // transform.
    for (Collider* c : colliders) {
        const uint64_t version = c->node().poseVersion();
        // The last condition lets colliders without any body through, whatever their pose version
        // says.
        if (!c->dirty_ && version <= std::max(c->seenPose_, m.writtenBackAt) && (c->owner_ || c->ownBody_)) continue;
        refreshCollider(*c, false, true);
        c->seenPose_ = version;
    }

    // Both branches must step with the same 8 velocity and 3 position iterations, or measuring
    // would change the simulation.
    if (m.timing) {
        const double started = wallSeconds();
        world.Step(Time::kFixedStep, 8, 3);
        m.box2dSeconds += wallSeconds() - started;
    } else {
        world.Step(Time::kFixedStep, 8, 3);
    }
    m.time += Time::kFixedStep;

    // Write the moved bodies back to their objects; that is not a code move.
    Node::setWatchQuiet(true);
    // Static bodies are not moved by Box2D and sleeping ones stand still, so neither has anything
    // to write.
    for (Body* b : m.bodies) {
        if (b->type_ == BodyType::Static || !b->handle_->IsAwake()) continue;
        const b2Vec2 p = b->handle_->GetPosition();
        const float angle = b->handle_->GetAngle();
        // Compared exactly, so even the slightest drift reaches the node; a body that did not
        // change leaves its node's pose version alone.
        const bool moved = p.x != b->writtenPos_.x || p.y != b->writtenPos_.y;
        const bool turned = angle != b->writtenAngle_ && !b->fixedRotation_;
        if (!moved && !turned) continue;
        Node& n = b->node();
        if (moved) n.setPosition({p.x, p.y, n.position().z});
        if (turned) n.setRotation(angle * kRadToDeg);
        b->writtenPos_ = {p.x, p.y};
        b->writtenAngle_ = angle;
    }
    Node::setWatchQuiet(false);
    // Taken after the write-back and before the contacts are delivered, so that a callback moving
    // an object gets a later version and counts as a code move in the next step.
    m.writtenBackAt = Node::poseClock();

    m.book.deliver();
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {

/// Visits the colliders overlapping a turned box; best-first keeps only the earliest created.
struct BoxQuery : b2QueryCallback {
    b2PolygonShape box;
    b2Transform identity;
    uint32_t mask = kAllLayers;
    std::vector<Collider*>* all = nullptr;
    bool anyDoes = false;  // any overlap answers: the query ends at the first
    Collider* best = nullptr;

    BoxQuery(Vec2 center, Vec2 size, float angleDegrees, uint32_t m) : mask(m) {
        // Half sizes are kept at 0.0001 or more, so a size of (2, 0) still makes a valid thin box,
        // and negative sizes are read as positive.
        box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f),
                     b2Vec2(center.x, center.y), angleDegrees * kDegToRad);
        box.m_radius = 0;  // the query box itself has no skin
        identity.SetIdentity();
    }
    void run(b2World& world) {
        b2AABB bounds;
        // The broad phase works on upright boxes, so this asks for the bounds of the turned box
        // and leaves the exact test to ReportFixture.
        box.ComputeAABB(&bounds, identity, 0);
        world.QueryAABB(this, bounds);
    }
    bool ReportFixture(b2Fixture* f) override {
        Collider* c = colliderOf(f);
        // Returning true carries on with the search. The layer is the node's present one, not the
        // builtLayer_ used for collisions.
        if (!c || !(mask & Layers::maskOf(c->node().layer()))) return true;
        // When an earlier collider is already held, the costlier shape test is skipped.
        if (!all && best && best->id() < c->id()) return true;
        if (!b2TestOverlap(&box, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) return true;
        if (all)
            all->push_back(c);
        else
            best = c;
        return !anyDoes;
    }
};

}  // namespace

bool PhysicsWorld::overlapsBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t mask) {
    if (!impl().world) return false;
    BoxQuery query(center, size, angleDegrees, mask);
    query.anyDoes = true;
    query.run(*impl().world);
    return query.best != nullptr;
}

std::vector<Collider*> PhysicsWorld::overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, uint32_t mask) {
    std::vector<Collider*> found;
    if (!impl().world) return found;
    BoxQuery query(center, size, angleDegrees, mask);
    query.all = &found;
    query.run(*impl().world);
    // A collider made of several fixtures is reported once for each; sorting by id puts those
    // entries together for the line below.
    std::sort(found.begin(), found.end(), [](Collider* a, Collider* b) { return a->id() < b->id(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

Collider* PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t mask) {
    if (!impl().world) return nullptr;
    BoxQuery query(center, size, angleDegrees, mask);
    query.run(*impl().world);
    return query.best;
}

Collider* PhysicsWorld::overlapPoint(Vec2 point, uint32_t mask) {
    if (!impl().world) return nullptr;
    struct Query : b2QueryCallback {
        b2Vec2 p;
        uint32_t mask;
        Collider* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider* c = colliderOf(f);
            if (c && (mask & Layers::maskOf(c->node().layer())) && f->TestPoint(p) && (!best || c->id_ < best->id_))
                best = c;
            return true;
        }
    } query;
    query.p.Set(point.x, point.y);
    query.mask = mask;
    b2AABB bounds;
    // QueryAABB takes a box, so a tiny one is put round the point; TestPoint then decides exactly.
    bounds.lowerBound = query.p - b2Vec2(1e-4f, 1e-4f);
    bounds.upperBound = query.p + b2Vec2(1e-4f, 1e-4f);
    impl().world->QueryAABB(&query, bounds);
    return query.best;
}

RaycastHit PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
    RaycastHit hit;
    // Normalising makes distance a true length whatever the length of direction; a zero direction
    // or distance gives an empty hit.
    const Vec2 dir = direction.normalized();
    if (!impl().world || distance <= 0 || dir == Vec2{}) return hit;
    struct Ray : b2RayCastCallback {
        uint32_t mask;
        RaycastHit* hit;
        // Above Box2D's range of 0 to 1, so the first fixture accepted always replaces it, and the
        // tie check below does not run while hit->collider is still null.
        float fraction = 2;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float frac) override {
            Collider* c = colliderOf(f);
            if (!c || !(mask & Layers::maskOf(c->node().layer()))) return -1;  // look past it
            if (frac < fraction || (frac == fraction && c->id_ < hit->collider->id_)) {
                fraction = frac;
                hit->collider = c;
                hit->point = {point.x, point.y};
                hit->normal = {normal.x, normal.y};
            }
            // Returning the fraction clips the ray there, so farther fixtures drop out; Box2D
            // reports in no set order, hence the comparison above, with ties going to the lower
            // id.
            return frac;
        }
    } ray;
    ray.mask = mask;
    ray.hit = &hit;
    const b2Vec2 from(origin.x, origin.y);
    const b2Vec2 to(origin.x + dir.x * distance, origin.y + dir.y * distance);
    impl().world->RayCast(&ray, from, to);
    // The fraction is of the whole ray: 0.25 along a ray of 8 metres is 2 metres.
    if (hit.collider) hit.distance = ray.fraction * distance;
    return hit;
}

}  // namespace engine

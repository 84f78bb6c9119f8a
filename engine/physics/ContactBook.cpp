/*
 * Turns Box2D contacts, of which one pair of colliders may have several, into a single enter and a
 * single exit per pair. begin and end keep a state for each contact and count those of a pair; an
 * event is queued when the count leaves zero or returns to it. The queue is emptied separately by
 * deliver, which cancels exits that were followed by a new enter. One-way platforms are judged in
 * begin, and preSolve enforces that verdict by disabling the contact.
 */
#include "engine/physics/ContactBook.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

// The broad-phase box of the fixture's first child: roughly centred, which is enough for a
// fallback direction.
b2Vec2 centreOf(b2Fixture* f) {
    const b2AABB& box = f->GetAABB(0);
    return 0.5f * (box.lowerBound + box.upperBound);
}

/// The contact normal from A to B and a contact point. Sensor contacts carry no manifold, so one
/// is computed from the shapes; deep or odd overlaps fall back to the line between the centres.
void contactGeometry(b2Contact* contact, b2Vec2& normal, b2Vec2& point) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const b2Transform& xa = fa->GetBody()->GetTransform();
    const b2Transform& xb = fb->GetBody()->GetTransform();
    b2Manifold manifold;
    manifold.pointCount = 0;
    bool flipped = false;
    if (!fa->IsSensor() && !fb->IsSensor()) {
        manifold = *contact->GetManifold();
    } else {
        b2Shape* sa = fa->GetShape();
        b2Shape* sb = fb->GetShape();
        using T = b2Shape::Type;
        if (sa->GetType() == T::e_polygon && sb->GetType() == T::e_polygon)
            b2CollidePolygons(&manifold, static_cast<b2PolygonShape*>(sa), xa, static_cast<b2PolygonShape*>(sb), xb);
        else if (sa->GetType() == T::e_circle && sb->GetType() == T::e_circle)
            b2CollideCircles(&manifold, static_cast<b2CircleShape*>(sa), xa, static_cast<b2CircleShape*>(sb), xb);
        else if (sa->GetType() == T::e_polygon && sb->GetType() == T::e_circle)
            b2CollidePolygonAndCircle(&manifold, static_cast<b2PolygonShape*>(sa), xa, static_cast<b2CircleShape*>(sb),
                                      xb);
        else if (sa->GetType() == T::e_circle && sb->GetType() == T::e_polygon) {
            // Box2D takes the polygon first, so the shapes go in swapped and the normal comes out
            // from B to A; flipped has it negated below.
            b2CollidePolygonAndCircle(&manifold, static_cast<b2PolygonShape*>(sb), xb, static_cast<b2CircleShape*>(sa),
                                      xa);
            flipped = true;
        }
    }
    if (manifold.pointCount > 0) {
        b2WorldManifold world;
        if (!flipped) {
            world.Initialize(&manifold, xa, fa->GetShape()->m_radius, xb, fb->GetShape()->m_radius);
            normal = world.normal;
        } else {
            world.Initialize(&manifold, xb, fb->GetShape()->m_radius, xa, fa->GetShape()->m_radius);
            normal = -world.normal;
        }
        point = world.points[0];
        if (manifold.pointCount > 1) point = 0.5f * (world.points[0] + world.points[1]);
        return;
    }
    // Centres at (0,0) and (3,4) give the normal (0.6,0.8) and the point (1.5,2). Centres that
    // coincide have no direction, so straight up is used instead of dividing by zero.
    b2Vec2 ca = centreOf(fa), cb = centreOf(fb);
    b2Vec2 d = cb - ca;
    normal = d.LengthSquared() > 1e-12f ? (1.0f / d.Length()) * d : b2Vec2(0, 1);
    point = 0.5f * (ca + cb);
}

}  // namespace

/// Whether a contact between a one-way platform and another collider lets the other through:
/// it does unless the other comes down onto the platform's upper side.
bool ContactBook::letsThrough(b2Contact* contact, bool platformIsA, Collider* platform, Collider* other) {
    // Asked before any geometry: a body told to drop through this platform passes even when it
    // rests squarely on top.
    if (Body* b = other->attachedBody(); b && b->passesThrough(*platform)) return true;
    b2Fixture* fp = platformIsA ? contact->GetFixtureA() : contact->GetFixtureB();
    b2Fixture* fo = platformIsA ? contact->GetFixtureB() : contact->GetFixtureA();
    b2Vec2 normal, point;
    contactGeometry(contact, normal, point);
    // The normal runs from A to B, so it is turned round when the platform is B. After this it
    // points from the platform to the other collider.
    const b2Vec2 fromPlatform = platformIsA ? normal : -normal;
    const b2Vec2 up = b2Mul(fp->GetBody()->GetTransform().q, b2Vec2(platform->upLocal_.x, platform->upLocal_.y));
    // 0.5 is the cosine of 60 degrees: a normal within 60 degrees of the platform's up counts as
    // its upper side.
    if (b2Dot(fromPlatform, up) < 0.5f) return true;  // met from below or from the side
    // Velocities are compared at the contact point, so moving and turning platforms work too. A
    // body rising at 1 m/s under a platform rising at 2 gives -1 and is held; rising at 3 it gives
    // 1 and passes. The 0.1 margin keeps tiny upward jitter from counting as a jump.
    const b2Vec2 relative =
        fo->GetBody()->GetLinearVelocityFromWorldPoint(point) - fp->GetBody()->GetLinearVelocityFromWorldPoint(point);
    return b2Dot(relative, up) > 0.1f;  // still rising into it
}

/// Box2D mixes the two sides' frictions as the root of their product. A collider with a friction of
/// its own for its sides brings that one when the contact presses on a side rather than on its top
/// or bottom, so a hero pushing into a wall slides down it while his feet still grip the ground.
void ContactBook::applySideFriction(b2Contact* contact, const Collider& ca, const Collider& cb) {
    // With no side friction of its own on either collider, the friction Box2D has already mixed
    // stays.
    if (ca.sideFriction() == ca.friction() && cb.sideFriction() == cb.friction()) return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    auto touched = [&](const Collider& c, b2Fixture* f) {
        if (c.sideFriction() == c.friction()) return c.friction();
        const b2Vec2 up = b2Mul(f->GetBody()->GetTransform().q, b2Vec2(c.upLocal_.x, c.upLocal_.y));
        // 0.8 is the cosine of about 37 degrees, and fabs makes the bottom count like the top. A
        // wall touched with the normal (1,0) and up (0,1) gives 0, so its side friction applies.
        return std::fabs(b2Dot(manifold.normal, up)) > 0.8f ? c.friction() : c.sideFriction();
    };
    // Same mix as Box2D's: a hero with side friction 0 against a wall of 0.4 gets 0, while his
    // feet at 0.4 on ground of 0.4 keep 0.4.
    contact->SetFriction(std::sqrt(touched(ca, contact->GetFixtureA()) * touched(cb, contact->GetFixtureB())));
}

// Takes shared ownership of what the callbacks will need, since the collider or its object may be
// removed before delivery. For a collider already being destroyed lock() gives null, and deliver
// drops the event.
ContactBook::Side ContactBook::sideOf(Collider* c) {
    Side s;
    s.collider = c;
    s.keepCollider = c->weak_from_this().lock();
    if (c->nodePtr()) {
        s.node = c->node().weak_from_this().lock();
        s.root = c->node().root()->weak_from_this().lock();
    }
    // Recorded only when the body sits on another object; otherwise dispatch would call the same
    // components twice.
    if (Body* b = c->attachedBody(); b && b->nodePtr() && b->nodePtr() != c->nodePtr())
        s.bodyNode = b->node().weak_from_this().lock();
    return s;
}

void ContactBook::begin(b2Contact* contact, double /*now*/) {
    Collider* ca = colliderOf(contact->GetFixtureA());
    Collider* cb = colliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    ContactState state;
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // Triggers are never let through, as they don't push anyway. When both colliders are one-way,
    // A plays the platform.
    if (!trigger && (ca->oneWay() || cb->oneWay()))
        state.passing = ca->oneWay() ? letsThrough(contact, true, ca, cb) : letsThrough(contact, false, cb, ca);
    // A contact let through is not counted, so it raises no enter, and end knows that it has
    // nothing to take back.
    state.counted = !state.passing;
    contacts_[contact] = state;
    if (state.counted) count(contact, +1);
}

// A contact can turn from solid to passing here but never back: a body that began to rise through
// a platform is not caught halfway when it slows down.
void ContactBook::preSolve(b2Contact* contact, double /*now*/) {
    auto it = contacts_.find(contact);
    if (it == contacts_.end()) return;
    ContactState& state = it->second;
    if (!state.passing) {
        Collider* ca = colliderOf(contact->GetFixtureA());
        Collider* cb = colliderOf(contact->GetFixtureB());
        Collider* platform = ca->oneWay() ? ca : (cb->oneWay() ? cb : nullptr);
        Collider* other = platform == ca ? cb : ca;
        // Dropping through the platform it stands on: the contact ends for the game here.
        if (platform && other->attachedBody() && other->attachedBody()->passesThrough(*platform)) {
            state.passing = true;
            if (state.counted) {
                // Cleared before counting down, so that end does not subtract the same contact a
                // second time.
                state.counted = false;
                count(contact, -1);
            }
        }
    }
    // Box2D enables a contact again at each update, so it has to be disabled anew in every step.
    if (state.passing)
        contact->SetEnabled(false);
    else
        applySideFriction(contact, *colliderOf(contact->GetFixtureA()), *colliderOf(contact->GetFixtureB()));
}

void ContactBook::end(b2Contact* contact) {
    auto it = contacts_.find(contact);
    if (it == contacts_.end()) return;
    const bool counted = it->second.counted;
    contacts_.erase(it);
    if (counted) count(contact, -1);
}

// Adds or removes one contact of a pair. With an outline of two pieces, the first touch queues the
// enter, the second only raises the count to 2, and the exit waits until both have ended.
void ContactBook::count(b2Contact* contact, int delta) {
    Collider* ca = colliderOf(contact->GetFixtureA());
    Collider* cb = colliderOf(contact->GetFixtureB());
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    const bool aLow = ca->id_ < cb->id_;
    // Box2D may present the same two colliders in either order, so the lower id goes first: 7 and
    // 3 give the key {3,7}. Trigger contacts are counted apart from solid ones.
    const Key ids = aLow ? Key{ca->id_, cb->id_} : Key{cb->id_, ca->id_};
    auto key = std::make_pair(ids, trigger);
    Pair& pair = pairs_[key];
    Event e;
    e.trigger = trigger;
    e.key = ids;
    if (delta > 0) {
        if (pair.count++ > 0) return;
        b2Vec2 normal, point;
        contactGeometry(contact, normal, point);
        e.enter = true;
        e.normalA = {-normal.x, -normal.y};  // from B towards A
        e.point = {point.x, point.y};
        // Stored from the lower id's view because A and B may have changed places by the exit.
        // With A = 7 and B = 3, a normalA of (0,1) is kept as (0,-1) and turned back when read for
        // 7.
        pair.normalLow = aLow ? e.normalA : -e.normalA;
        pair.point = e.point;
    } else {
        if (--pair.count > 0) return;
        e.enter = false;
        // An exit repeats the normal and point of the enter, as the shapes may no longer touch.
        e.normalA = aLow ? pair.normalLow : -pair.normalLow;
        e.point = pair.point;
        pairs_.erase(key);
    }
    // Captured now, while both colliders still exist, and not at delivery.
    e.a = sideOf(ca);
    e.b = sideOf(cb);
    pending_.push_back(std::move(e));
}

void ContactBook::dispatch(const Side& self, const Side& other, bool enter, bool trigger, Vec2 normal, Vec2 point) {
    Contact contact;
    contact.collider = self.collider;
    contact.other = other.collider;
    contact.otherNode = other.node.get();
    contact.normal = normal;
    contact.point = point;
    for (Node* node : {self.node.get(), self.bodyNode.get()}) {
        // Tested for each object in turn, since a callback on the first may have destroyed or
        // switched off the second.
        if (!node || node->isDestroyed() || !node->activeInHierarchy()) continue;
        const auto components = node->components();  // a callback may add or remove components
        for (auto& held : components) {
            Component* c = held.get();
            if (!c->isActiveAndEnabled()) continue;
            if (trigger)
                Scene::guarded(c, enter ? "onTriggerEnter" : "onTriggerExit",
                               [&] { enter ? c->onTriggerEnter(contact) : c->onTriggerExit(contact); });
            else
                Scene::guarded(c, enter ? "onCollisionEnter" : "onCollisionExit",
                               [&] { enter ? c->onCollisionEnter(contact) : c->onCollisionExit(contact); });
        }
    }
}

void ContactBook::deliverFor(const Scene& dying) {
    auto involves = [&](const Event& e) {
        return (e.a.node && e.a.node->scene() == &dying) || (e.b.node && e.b.node->scene() == &dying);
    };
    // The stable partition keeps the queue's order within both groups. The uninvolved events are
    // moved out first because deliver sends everything left in pending_.
    const auto split = std::stable_partition(pending_.begin(), pending_.end(), involves);
    std::vector<Event> later(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    deliver();
    // The others were queued before anything these callbacks queue: they keep their place.
    pending_.insert(pending_.begin(), std::make_move_iterator(later.begin()), std::make_move_iterator(later.end()));
}

void ContactBook::deliver() {
    if (pending_.empty()) return;
    std::vector<Event> batch = std::move(pending_);
    pending_.clear();  // callbacks may queue more: those go out after the next step
    std::vector<bool> skip(batch.size(), false);
    // The latest exit of each pair still without an enter after it. Exit then enter cancels both;
    // enter then exit, a brief touch, is delivered in full; enter, exit, enter leaves just the
    // first enter.
    std::map<std::pair<Key, bool>, size_t> openExit;
    for (size_t i = 0; i < batch.size(); ++i) {
        auto key = std::make_pair(batch[i].key, batch[i].trigger);
        if (!batch[i].enter) {
            openExit[key] = i;
        } else if (auto it = openExit.find(key); it != openExit.end()) {
            skip[it->second] = skip[i] = true;
            openExit.erase(it);
        }
    }
    for (size_t i = 0; i < batch.size(); ++i) {
        if (skip[i]) continue;
        const Event& e = batch[i];
        // Without a live collider on both sides neither side is told, as the contact passed to the
        // callbacks points to both.
        if (!e.a.keepCollider || !e.b.keepCollider) continue;
        dispatch(e.a, e.b, e.enter, e.trigger, e.normalA, e.point);
        // The normal is negated for the second side, so each side sees it pointing towards itself.
        dispatch(e.b, e.a, e.enter, e.trigger, -e.normalA, e.point);
    }
}

// Forgets pairs that still touch without queueing exits for them.
void ContactBook::clear() {
    contacts_.clear();
    pairs_.clear();
    pending_.clear();
}

}  // namespace engine

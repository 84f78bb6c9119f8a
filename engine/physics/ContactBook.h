#pragma once
// Bookkeeping of the physics world's contacts: which collider pairs touch, the one-way platform
// decisions, and the queue of enter and exit callbacks handed out after each step.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"

class b2Contact;

namespace engine {

class Collider;
class Component;
class Node;
class Scene;

class ContactBook {
public:
    // Called by the world's contact listener.
    void begin(b2Contact* contact, double now);
    void end(b2Contact* contact);
    void preSolve(b2Contact* contact, double now);

    /// Hands the queued callbacks to the components of both sides. An exit followed by an enter of
    /// the same pair in one batch (a fixture rebuilt, a body type switched) is no change: neither
    /// is delivered.
    void deliver();
    /// Delivers at once the queued callbacks that involve an object of a scene being torn down;
    /// the others wait for the next step as usual.
    void deliverFor(const Scene& dying);
    void clear();
    size_t touchingPairs() const { return pairs_.size(); }

private:
    struct Side {
        Collider* collider = nullptr;
        std::shared_ptr<Component> keepCollider;  // alive until delivered, even when removed
        std::shared_ptr<Node> node;
        std::shared_ptr<Node> bodyNode;  // the body's object when it is another one
        std::shared_ptr<Node> root;      // keeps the whole chain readable until delivered
    };
    struct Event {
        bool enter = true;
        bool trigger = false;
        std::pair<uint64_t, uint64_t> key;
        Side a, b;
        Vec2 normalA{};  // as seen by a: from b towards a
        Vec2 point{};
    };
    struct Pair {
        int count = 0;
        Vec2 normalLow{};  // as seen by the collider with the lower id
        Vec2 point{};
    };
    struct ContactState {
        bool passing = false;  // one-way platform letting this contact through
        bool counted = false;
    };
    using Key = std::pair<uint64_t, uint64_t>;

    void count(b2Contact* contact, int delta);
    static Side sideOf(Collider* c);
    /// Whether a one-way platform lets the other collider through: it does unless the other
    /// comes down onto its upper side.
    static bool letsThrough(b2Contact* contact, bool platformIsA, Collider* platform, Collider* other);
    /// Sets the contact's friction from the parts of the two colliders it touches.
    static void applySideFriction(b2Contact* contact, const Collider& ca, const Collider& cb);
    static void dispatch(const Side& self, const Side& other, bool enter, bool trigger, Vec2 normal, Vec2 point);

    std::unordered_map<b2Contact*, ContactState> contacts_;
    std::map<std::pair<Key, bool>, Pair> pairs_;
    std::vector<Event> pending_;
};

}  // namespace engine

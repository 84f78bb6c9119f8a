#pragma once
// The base of the collider shapes. A collider takes its layer from its object; it rides the nearest
// body up its parent chain (offset by its pose relative to that body's object), or stands still on
// a static body of its own. Scale, mirroring included, applies to its outline.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/math/Vec.h"

class b2Body;
class b2Fixture;

namespace engine {

class Body;

/// One convex piece of a collider's outline, in its object's local space.
struct ColliderShape {
    bool circle = false;
    Vec2 center{};             // circles
    float radius = 0;          // circles
    std::vector<Vec2> points;  // convex polygons, 3 to 8 points
};

class Collider : public Component {
public:
    ~Collider() override;

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    /// Triggers report enter and exit but never push.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    /// One-way platforms hold bodies coming from above (along their object's up) only.
    bool oneWay() const { return oneWay_; }
    void setOneWay(bool oneWay);
    float friction() const { return friction_; }
    void setFriction(float friction);
    /// Friction where something presses against the collider's sides (a contact normal more than
    /// about 37 degrees away from its up or down): 0 lets a body pressed into a wall slide down it.
    /// Same as friction() until set.
    float sideFriction() const { return sideFriction_ < 0 ? friction_ : sideFriction_; }
    void setSideFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    /// Stable identity in creation order (queries answer in this order).
    uint64_t id() const { return id_; }
    /// The body it moves with, or nullptr when it is static on its own.
    Body* attachedBody() const { return owner_; }
    /// In the world's physics (enabled on an active object, with a usable outline).
    bool simulated() const { return registered_; }
    /// World-space bounds of its current outline (empty when it has none).
    Rect bounds() const;
    /// Whether the world point lies inside the current outline.
    bool overlapPoint(Vec2 point) const;
    /// The outline pieces in the object's local space (offset applied).
    virtual void buildShapes(std::vector<ColliderShape>& out) const = 0;
    /// Whether turning the object turns its outline (false for a circle round the object's origin).
    virtual bool outlineTurns() const { return true; }

    void onEnable() override;
    void onDisable() override;

protected:
    /// The outline changed: the fixtures are rebuilt now.
    void outlineChanged();

private:
    friend class PhysicsWorld;
    friend class ContactBook;

    Vec2 offset_{};
    bool trigger_ = false;
    bool oneWay_ = false;
    float friction_ = 0.4f;
    float sideFriction_ = -1;  // below 0: the same as friction_
    float bounciness_ = 0;

    bool registered_ = false;
    bool dirty_ = true;
    uint64_t id_ = 0;  // stable identity for contact pairs and query order
    uint64_t seenPose_ = 0;
    uint64_t registeredAt_ = 0;  // registration order in the world: the order of its list of colliders
    int builtLayer_ = -1;
    Body* owner_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without one up its chain
    std::vector<b2Fixture*> fixtures_;
    std::vector<float> builtGeometry_;
    // The pose relative to its body the fixtures were built at, and the ownership epoch at which
    // owner_ was last looked up: a code move that changes neither costs no rebuild and no search.
    Affine2 builtToBody_{};
    bool hasBuiltToBody_ = false;
    uint64_t ownerEpoch_ = 0;
    Vec2 upLocal_{0, 1};  // its object's up in the frame of the body it rides (one-way test)
};

}  // namespace engine

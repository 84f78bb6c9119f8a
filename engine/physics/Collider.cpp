/*
 * Splits a collider's setters by cost: a new offset, trigger or one-way flag rebuilds the fixtures
 * at once, while friction and bounciness are written straight into the fixtures that exist. The
 * bounds and the point test read those same fixtures, so they answer for the outline last built
 * and report nothing when there is none.
 */
#include "engine/physics/Collider.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    // A collider can outlive the world at shutdown, so alive() is asked before instance().
    if (registered_ && PhysicsWorld::alive()) PhysicsWorld::instance().removeCollider(*this);
}

void Collider::onEnable() { PhysicsWorld::instance().addCollider(*this); }
void Collider::onDisable() { PhysicsWorld::instance().removeCollider(*this); }

void Collider::outlineChanged() {
    dirty_ = true;
    // Rebuilt at once so that queries made before the next step see the new outline.
    if (registered_) PhysicsWorld::instance().refreshCollider(*this, true);
}

void Collider::setOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    outlineChanged();
}

void Collider::setTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    outlineChanged();
}

void Collider::setOneWay(bool oneWay) {
    if (oneWay == oneWay_) return;
    oneWay_ = oneWay;
    outlineChanged();
}

void Collider::setFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

// Below 0 is the mark for "same as friction()", so a negative value is stored as 0: -0.5 gives
// sides without grip.
void Collider::setSideFriction(float friction) { sideFriction_ = friction < 0 ? 0 : friction; }

void Collider::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

Rect Collider::bounds() const {
    if (fixtures_.empty()) return {};
    b2AABB all;
    for (size_t i = 0; i < fixtures_.size(); ++i) {
        b2AABB box;
        const b2Shape* shape = fixtures_[i]->GetShape();
        shape->ComputeAABB(&box, fixtures_[i]->GetBody()->GetTransform(), 0);
        // ComputeAABB grows a polygon by its radius on every side; a circle's radius is its real
        // size and stays.
        if (shape->GetType() == b2Shape::e_polygon) {  // without Box2D's skin around polygons
            box.lowerBound += b2Vec2(shape->m_radius, shape->m_radius);
            box.upperBound -= b2Vec2(shape->m_radius, shape->m_radius);
        }
        // b2AABB starts uninitialised, so the first box is copied and the others are merged into
        // it.
        if (i == 0)
            all = box;
        else
            all.Combine(box);
    }
    return {all.lowerBound.x, all.lowerBound.y, all.upperBound.x - all.lowerBound.x,
            all.upperBound.y - all.lowerBound.y};
}

bool Collider::overlapPoint(Vec2 point) const {
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](b2Fixture* f) { return f->TestPoint(b2Vec2(point.x, point.y)); });
}

}  // namespace engine

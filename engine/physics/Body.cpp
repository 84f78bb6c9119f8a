/*
 * Keeps a body's settings in its own fields and mirrors them into a Box2D body while a handle
 * exists. Setters store the value first and return early without a handle, so they also work on a
 * body that is not registered; getters of simulated quantities prefer the handle. Enabling and
 * disabling hand the body to PhysicsWorld, whose simulated clock also times the drop through
 * one-way platforms.
 */
#include "engine/physics/Body.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
b2BodyType nativeType(BodyType t) {
    return t == BodyType::Dynamic ? b2_dynamicBody : t == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody;
}
}  // namespace

Body::~Body() {
    // A body that outlives the world must not call into it, hence the alive check.
    if (handle_ && PhysicsWorld::alive()) PhysicsWorld::instance().removeBody(*this, false);
}

void Body::onEnable() { PhysicsWorld::instance().addBody(*this); }
void Body::onDisable() { PhysicsWorld::instance().removeBody(*this, true); }

void Body::setType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    if (!handle_) return;
    handle_->SetType(nativeType(type));
    // Box2D recomputes mass from the fixtures on a type change, so the chosen mass has to be put
    // back.
    applyMass();
}

Vec2 Body::velocity() const {
    if (!handle_) return velocity_;
    const b2Vec2 v = handle_->GetLinearVelocity();
    return {v.x, v.y};
}

void Body::setVelocity(Vec2 v) {
    velocity_ = v;
    if (!handle_) return;
    handle_->SetLinearVelocity(b2Vec2(v.x, v.y));
    // Box2D wakes a body by itself only for a non-zero velocity; this covers zero too.
    if (type_ != BodyType::Static) handle_->SetAwake(true);
}

float Body::angularVelocity() const { return handle_ ? handle_->GetAngularVelocity() * kRadToDeg : angularVelocity_; }

void Body::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (!handle_) return;
    handle_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    if (type_ != BodyType::Static) handle_->SetAwake(true);
}

void Body::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (!handle_) return;
    handle_->SetGravityScale(scale);
    handle_->SetAwake(true);
}

void Body::setFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (!handle_) return;
    handle_->SetFixedRotation(fixed);
    applyMass();
}

void Body::setBullet(bool bullet) {
    bullet_ = bullet;
    if (handle_) handle_->SetBullet(bullet);
}

float Body::mass() const { return handle_ ? handle_->GetMass() : mass_; }

void Body::setMass(float kilograms) {
    mass_ = kilograms > 0 ? kilograms : 0;
    if (!handle_) return;
    // Returns to the fixtures' own mass first, so a mass of 0 drops an earlier override.
    handle_->ResetMassData();
    applyMass();
}

void Body::applyMass() {
    if (!handle_ || mass_ <= 0 || type_ != BodyType::Dynamic) return;
    b2MassData data;
    handle_->GetMassData(&data);
    const float ratio = data.mass > 0 ? mass_ / data.mass : 1.0f;
    data.I *= ratio;
    data.mass = mass_;
    handle_->SetMassData(&data);
}

void Body::addForce(Vec2 newtons) {
    if (handle_) handle_->ApplyForceToCenter(b2Vec2(newtons.x, newtons.y), true);
}

void Body::addImpulse(Vec2 impulse) {
    if (handle_) handle_->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

void Body::passThroughOneWay(float seconds) {
    // Asked again while still dropping (the button held), it keeps the platforms it is passing.
    if (!passingThroughOneWay()) passPlatforms_.clear();
    passUntil_ = PhysicsWorld::instance().simulatedTime() + seconds;
    if (!handle_) return;
    handle_->SetAwake(true);
    // Only what it stands on now: a second platform further down must still catch it.
    for (b2ContactEdge* e = handle_->GetContactList(); e; e = e->next) {
        b2Contact* contact = e->contact;
        // Box2D also lists contacts whose bounding boxes merely overlap.
        if (!contact->IsTouching()) continue;
        const bool mineIsA = contact->GetFixtureA()->GetBody() == handle_;
        b2Fixture* other = mineIsA ? contact->GetFixtureB() : contact->GetFixtureA();
        auto* platform = reinterpret_cast<Collider*>(other->GetUserData().pointer);
        // A platform can appear in several contacts, so its id is stored once.
        if (platform && platform->oneWay() && !other->IsSensor() &&
            std::find(passPlatforms_.begin(), passPlatforms_.end(), platform->id()) == passPlatforms_.end())
            passPlatforms_.push_back(platform->id());
    }
}

// The end time itself counts as over; the small margin absorbs rounding in the summed time.
bool Body::passingThroughOneWay() const { return passUntil_ > PhysicsWorld::instance().simulatedTime() + 1e-9; }

bool Body::passesThrough(const Collider& platform) const {
    return passingThroughOneWay() &&
           std::find(passPlatforms_.begin(), passPlatforms_.end(), platform.id()) != passPlatforms_.end();
}

}  // namespace engine

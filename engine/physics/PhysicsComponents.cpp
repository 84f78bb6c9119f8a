/*
 * Tells the data loader which fields the physics components have and how each is read. Values go
 * through the components' own setters instead of into their members, so side effects such as
 * clamping the side friction or rebuilding the outline happen for loaded data too. The three
 * collider types share one helper for the fields of their common base.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PolygonCollider.h"

namespace engine {
namespace {

// Makes a field reader from a setter. The value's type comes from the setter's parameter, with
// const and reference stripped so that there is a plain local to read into: setMass gives a float.
template <class T, class V>
std::function<void(T&, const nlohmann::json&, LoadContext&)> through(void (T::*setter)(V)) {
    return [setter](T& c, const nlohmann::json& j, LoadContext& ctx) {
        std::decay_t<V> value{};
        readField(j, value, ctx);
        (c.*setter)(value);
    };
}

// These setters belong to Collider, so through yields readers taking a Collider&, which accept any
// type derived from it.
template <class T>
void colliderFields(ComponentDef<T>& def) {
    def.custom("offset", through(&T::setOffset))
        .custom("isTrigger", through(&T::setTrigger))
        .custom("oneWay", through(&T::setOneWay))
        .custom("friction", through(&T::setFriction))
        .custom("sideFriction", through(&T::setSideFriction))
        .custom("bounciness", through(&T::setBounciness));
}

}  // namespace

// The physics module's component types, as scenes and templates name them.
void registerPhysicsComponents() {
    defineComponent<Body>("Body")
        // "type" names the component itself in data files, hence "bodyType".
        .custom("bodyType",
                [](Body& b, const nlohmann::json& j, LoadContext& ctx) {
                    // A value that is no string becomes empty, matches no type and ends in the
                    // same failure message, which quotes the original JSON.
                    const std::string t = j.is_string() ? j.get<std::string>() : "";
                    if (t == "dynamic")
                        b.setType(BodyType::Dynamic);
                    else if (t == "kinematic")
                        b.setType(BodyType::Kinematic);
                    else if (t == "static")
                        b.setType(BodyType::Static);
                    else
                        ctx.fail("Body.bodyType must be \"dynamic\", \"kinematic\" or \"static\", got " +
                                 engine::excerpt(j));
                })
        .custom("gravityScale", through(&Body::setGravityScale))
        .custom("fixedRotation", through(&Body::setFixedRotation))
        .custom("velocity", through(&Body::setVelocity))
        .custom("angularVelocity", through(&Body::setAngularVelocity))
        .custom("mass", through(&Body::setMass))
        .custom("bullet", through(&Body::setBullet));

    // Each collider type adds the field of its own shape and then the shared ones.
    auto box = defineComponent<BoxCollider>("BoxCollider");
    box.custom("size", through(&BoxCollider::setSize));
    colliderFields(box);

    auto circle = defineComponent<CircleCollider>("CircleCollider");
    circle.custom("radius", through(&CircleCollider::setRadius));
    colliderFields(circle);

    auto polygon = defineComponent<PolygonCollider>("PolygonCollider");
    polygon.custom("points", through(&PolygonCollider::setPoints));
    colliderFields(polygon);
}

}  // namespace engine

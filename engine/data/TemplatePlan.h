#pragma once
// A template read once into the steps that build a copy of it.
//
// Building an object tree from its JSON looks every key up by name, finds each component type
// and field in the registry by name and converts the objects' own fields (name, tag, pose,
// flags). A plan does that once per template; a copy then only makes the objects and
// components and hands each component field's JSON value to the registry's reader, in the same
// order as the JSON builder, so whatever a reader loads, defers or reports stays as it was.
//
// A plan vouches only for what it has checked: a template with anything the JSON builder would
// refuse (a bad key or value, an unknown type or field, a nested template that is missing,
// malformed or cyclic) gets no plan and is built from its JSON each time, which reports the
// error exactly as it always has. A plan keeps the types and fields it found while the
// registry is unchanged (ComponentRegistry::version).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vec.h"

namespace engine {

class Component;
class LoadContext;
class Node;
class Scene;

// What the JSON builder and the plans share.
/// Levels of objects inside objects, across templates; real scenes use fewer than ten.
constexpr int kMaxObjectDepth = 100;
/// Whether key is one an object description may have.
bool isObjectKey(std::string_view key);
/// The name an object description gives its object ("Object" when it has none).
std::string objectNameOf(const nlohmann::json& desc);
/// A layer from its number (0 to 31) or its name; DataError when there is no such layer.
int readLayer(const nlohmann::json& value, LoadContext& ctx);
/// Reads one component field through its reader. A DataError of another file (a template or
/// map the field loads) is reported in this one, naming the field.
void readComponentField(const FieldReader& reader, Component& component, const nlohmann::json& value, LoadContext& ctx);
/// The component of type a description fills on node: on a nested template's copy (mayOverride)
/// the one of that type the copy already has, else a new one, attached asleep and added to created.
Component* componentToFill(Node& node, const ComponentType& type, bool mayOverride, std::vector<Component*>& created);

class TemplatePlan {
public:
    /// The plan of a template's object description (file names it in errors), or nullptr when
    /// the JSON builder has to build it.
    static std::unique_ptr<TemplatePlan> make(const nlohmann::json& object, const std::string& file);
    ~TemplatePlan();
    /// Builds a copy exactly as SceneLoader::buildObject builds it from the JSON.
    Node* build(Scene& scene, Node* parent, const std::string& file, const Vec3* position) const;
    /// Whether the component types and fields it found are still the registry's.
    bool current() const { return registryVersion_ == ComponentRegistry::version(); }

    struct Object;

private:
    class Planner;
    class Builder;
    std::unique_ptr<Object> root_;
    uint64_t registryVersion_ = 0;
    size_t objects_ = 0, components_ = 0;  // in a copy, to size its lists once
};

}  // namespace engine

#pragma once
// Each component type that scenes and templates name declares itself and its fields once here.
// A field is read from JSON by the readField overload of its C++ type (FieldReaders.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

namespace engine {

class LoadContext;

using FieldReader = std::function<void(Component&, const nlohmann::json&, LoadContext&)>;

/// What tools know of a plain field (a number, flag, text or enum member): its kind and how to
/// read its value off a component, for editors that offer the field with its default.
struct FieldDescription {
    std::string name;
    std::string kind;  ///< "int", "float", "bool" or "string"; enums are "int"
    std::function<nlohmann::json(const Component&)> value;
};

struct ComponentType {
    std::string name;
    std::function<std::shared_ptr<Component>()> create;
    std::vector<std::pair<std::string, FieldReader>> fields;
    /// The fields of the kinds above, in definition order (custom and other fields are not here).
    std::vector<FieldDescription> described;
    const FieldReader* field(const std::string& fieldName) const {
        for (auto& f : fields)
            if (f.first == fieldName) return &f.second;
        return nullptr;
    }
};

class ComponentRegistry {
public:
    static ComponentType& add(const std::string& name, std::function<std::shared_ptr<Component>()> create);
    /// Adds a field to a type (the definitions below call this).
    static void addField(ComponentType& type, const char* name, FieldReader read);
    static const ComponentType* find(const std::string& name);
    static std::vector<std::string> names();
    /// Changes whenever a type or a field is defined: what keeps types or fields found may keep them until then.
    static uint64_t version();
};

/// The builder that defineComponent returns: chain .field(...) calls on it.
template <class T>
class ComponentDef {
public:
    explicit ComponentDef(ComponentType& type) : type_(type) {}
    /// A member of T or of one of its bases.
    template <class M, class B>
    ComponentDef& field(const char* name, M B::*member);
    /// A whole-number (or enum) member whose value the game's design bounds: anything outside lo
    /// to hi is refused as it is read, naming the field.
    template <class M, class B>
    ComponentDef& field(const char* name, M B::*member, int lo, int hi);
    /// A field read by a custom function (a setter, or a value that needs conversion).
    ComponentDef& custom(const char* name, std::function<void(T&, const nlohmann::json&, LoadContext&)> read) {
        ComponentRegistry::addField(type_, name, [read](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            read(static_cast<T&>(c), j, ctx);
        });
        return *this;
    }

private:
    template <class M, class B>
    void describe(const char* name, M B::*member);
    ComponentType& type_;
};

template <class T>
ComponentDef<T> defineComponent(const char* name) {
    return ComponentDef<T>(
        ComponentRegistry::add(name, [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); }));
}

/// Registers the engine's own component types (called once before the first scene loads).
void registerEngineComponents();

}  // namespace engine

#include "engine/data/FieldReaders.h"

template <class T>
template <class M, class B>
engine::ComponentDef<T>& engine::ComponentDef<T>::field(const char* name, M B::*member) {
    static_assert(std::is_base_of_v<B, T>, "a field is a member of the component or of one of its bases");
    ComponentRegistry::addField(type_, name, [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
        readField(j, static_cast<T&>(c).*member, ctx);
    });
    describe(name, member);
    return *this;
}

template <class T>
template <class M, class B>
engine::ComponentDef<T>& engine::ComponentDef<T>::field(const char* name, M B::*member, int lo, int hi) {
    static_assert(std::is_base_of_v<B, T>, "a field is a member of the component or of one of its bases");
    static_assert(std::is_integral_v<M> || std::is_enum_v<M>, "bounds are for whole numbers");
    ComponentRegistry::addField(type_, name, [member, lo, hi](Component& c, const nlohmann::json& j, LoadContext& ctx) {
        int v = 0;
        readIntWithin(j, v, ctx, lo, hi);
        static_cast<T&>(c).*member = static_cast<M>(v);
    });
    describe(name, member);
    return *this;
}

template <class T>
template <class M, class B>
void engine::ComponentDef<T>::describe(const char* name, M B::*member) {
    const char* kind = std::is_same_v<M, bool>                      ? "bool"
                       : std::is_integral_v<M> || std::is_enum_v<M> ? "int"
                       : std::is_floating_point_v<M>                ? "float"
                       : std::is_same_v<M, std::string>             ? "string"
                                                                    : nullptr;
    if (kind) {
        type_.described.push_back({name, kind, [member](const Component& c) -> nlohmann::json {
                                       const M& v = static_cast<const T&>(c).*member;
                                       if constexpr (std::is_enum_v<M>)
                                           return static_cast<long long>(v);
                                       else if constexpr (std::is_same_v<M, std::string> || std::is_arithmetic_v<M>)
                                           return v;
                                       else
                                           return nullptr;
                                   }});
    }
}

/*
 * Keeps one table from type name to factory and field readers, filled by add and addField and
 * searched by name. Both also raise a counter, so a caller that keeps what it found can tell when
 * to look again.
 */
#include "engine/data/ComponentRegistry.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, ComponentType>& types() {
    static std::map<std::string, ComponentType> t;
    return t;
}
uint64_t definitions = 0;
}  // namespace

// Adding a known name reuses its entry, so pointers to the type stay valid while its old fields
// are dropped.
ComponentType& ComponentRegistry::add(const std::string& name, std::function<std::shared_ptr<Component>()> create) {
    ComponentType& t = types()[name];
    t.name = name;
    t.create = std::move(create);
    t.fields.clear();
    ++definitions;
    return t;
}

void ComponentRegistry::addField(ComponentType& type, const char* name, FieldReader read) {
    type.fields.emplace_back(name, std::move(read));
    ++definitions;
}

uint64_t ComponentRegistry::version() { return definitions; }

const ComponentType* ComponentRegistry::find(const std::string& name) {
    auto it = types().find(name);
    return it == types().end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::names() {
    std::vector<std::string> out;
    for (auto& [name, t] : types()) out.push_back(name);
    return out;
}

}  // namespace engine

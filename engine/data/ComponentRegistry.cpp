#include "engine/data/ComponentRegistry.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, ComponentType>& types() {
    static std::map<std::string, ComponentType> t;
    return t;
}
}  // namespace

ComponentType& ComponentRegistry::add(const std::string& name, std::function<std::shared_ptr<Component>()> create) {
    ComponentType& t = types()[name];
    t.name = name;
    t.create = std::move(create);
    t.fields.clear();
    return t;
}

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

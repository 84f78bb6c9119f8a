#include "map/TMXObjGroup.h"

#include <pugixml.hpp>

#include <cstring>
#include <stdexcept>

TMXObjGroup::TMXObjGroup(const pugi::xml_node& element) {
    name = element.attribute("name").value();
    // Only object children count: a group's own properties element is not an object.
    auto isObject = [](const pugi::xml_node& o) {
        return o.type() == pugi::node_element && std::strcmp(o.name(), "object") == 0;
    };
    std::size_t count = 0;
    for (pugi::xml_node o = element.first_child(); o; o = o.next_sibling()) count += isObject(o);
    ListObjs.reserve(count);  // an object is large: made in place, never moved
    for (pugi::xml_node o = element.first_child(); o; o = o.next_sibling()) {
        if (isObject(o)) ListObjs.emplace_back(o);
    }
}

const TMXObj& TMXObjGroup::GetObj(int index) const {
    if (index < 0 || index >= ObjCount())
        throw std::out_of_range("object group '" + name + "' has no object " + std::to_string(index));
    return ListObjs[static_cast<std::size_t>(index)];
}

// The pointer aims into ListObjs, so adding objects can leave it dangling.
const TMXObj* TMXObjGroup::GetObj(const std::string& value) const {
    for (const TMXObj& o : ListObjs)
        if (o.HasProperty(value)) return &o;
    return nullptr;
}

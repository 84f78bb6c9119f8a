#pragma once
// An object group of a map, its objects in document order.
#include <string>
#include <vector>

#include "map/TMXLayerLook.h"
#include "map/TMXObj.h"

struct TMXObjGroup {
    std::string name;
    std::vector<TMXObj> ListObjs;
    /// Visibility, opacity, tint and offset, its group layers' included: a hidden group is not
    /// placed, and its offset moves what it places.
    TMXLayerLook look;

    TMXObjGroup() = default;
    /// Reads an objectgroup element; its object children become ListObjs.
    explicit TMXObjGroup(const pugi::xml_node& element);

    int ObjCount() const { return static_cast<int>(ListObjs.size()); }
    /// The object at index; throws std::out_of_range outside the group.
    const TMXObj& GetObj(int index) const;
    const TMXObj& operator[](int index) const { return GetObj(index); }
    /// The first object one of whose property values equals value; nullptr when none does.
    const TMXObj* GetObj(const std::string& value) const;
};

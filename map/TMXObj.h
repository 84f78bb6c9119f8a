#pragma once
// One object of an object group, as placed in Tiled: spawn points, triggers and the like.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace pugi { class xml_node; }

struct TMXObj {
    std::string id;    ///< the "id" attribute as written
    std::string name;  ///< empty when absent
    int x = 0, y = 0;  ///< pixels, y downwards from the map's top edge
    int width = 0, height = 0;
    std::vector<std::string> properties;  ///< property values in document order
    /// The property names and Tiled value types ("string", "int", "float", "bool", ...), parallel
    /// to properties; the placement of a level's objects reads them, the rest goes by index.
    std::vector<std::string> propertyNames, propertyTypes;
    /// The object's class: Tiled 1.9 writes it as "class", the versions before and after as "type".
    std::string type;
    /// A polygon's or polyline's corners in pixels relative to (x, y), y downwards; empty for
    /// rectangles and points.
    std::vector<engine::Vec2> points;
    bool isEllipse = false, isPoint = false;

    TMXObj() = default;
    /// Reads an object element. Throws std::runtime_error naming the attribute that is wrong.
    explicit TMXObj(const pugi::xml_node& element);

    /// (x, y), unconverted.
    engine::Vec2 Position() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    /// The property value at index; nothing when there is none.
    std::optional<std::string> GetProperty(int index) const;
    /// Whether any property value equals value exactly.
    bool HasProperty(const std::string& value) const;
};

#pragma once
// One object of an object group, as placed in Tiled: spawn points, triggers and the like.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace pugi {
class xml_node;
}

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
    /// A polyline (points, not closed) or a text box: shapes no collider or placed thing takes.
    bool isPolyline = false, isText = false;
    /// Tiled's "visible": a hidden object is not placed.
    bool visible = true;
    /// Degrees clockwise on screen (Tiled's sense) about the object's (x, y).
    float rotation = 0;
    /// A tile object's tile (Tiled global id, flip bits included); 0 for shapes. Its (x, y) is
    /// the tile's anchor (the tileset's object alignment), not a corner.
    std::uint32_t gid = 0;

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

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
    std::vector<std::string> properties;  ///< property values in document order; names are not kept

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

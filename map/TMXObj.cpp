/*
 * Turns one object element into plain values held by the struct itself. The constructor does all
 * the parsing: attributes first, then the shape's points, then the properties, and a malformed
 * point throws. The property queries afterwards search only the values it collected, by position
 * or by exact text, and ignore names and types.
 */
#include "map/TMXObj.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "map/TMXAttributes.h"

TMXObj::TMXObj(const pugi::xml_node& element) {
    id = element.attribute("id").value();
    name = element.attribute("name").value();
    const std::string what = "object" + (id.empty() ? std::string() : " " + id);
    x = tmx::requirePixel(element, "x", what);
    y = tmx::requirePixel(element, "y", what);
    width = tmx::optionalPixel(element, "width", what).value_or(0);
    height = tmx::optionalPixel(element, "height", what).value_or(0);
    visible = element.attribute("visible").as_int(1) != 0;
    rotation = tmx::optionalNumber(element, "rotation", what).value_or(0.0f);
    gid = element.attribute("gid").as_uint(0);
    type = element.attribute("type").value();
    // An empty type counts as absent, so class is consulted whenever type has no text.
    if (type.empty()) type = element.attribute("class").value();
    isEllipse = static_cast<bool>(element.child("ellipse"));
    isPoint = static_cast<bool>(element.child("point"));
    // With both children present the polygon wins, here and in the choice of shape below, so flag
    // and points agree.
    isPolyline = static_cast<bool>(element.child("polyline")) && !element.child("polygon");
    isText = static_cast<bool>(element.child("text"));
    pugi::xml_node shape = element.child("polygon");
    if (!shape) shape = element.child("polyline");
    if (shape) {
        // "x,y x,y ...", each relative to the object's position.
        const char* list = shape.attribute("points").value();
        auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
        for (;;) {
            while (isSpace(*list)) ++list;
            if (*list == '\0') break;
            const char* start = list;
            while (*list != '\0' && !isSpace(*list)) ++list;
            const std::string pair(start, list);
            const std::size_t comma = pair.find(',');
            char* end = nullptr;
            const float px = std::strtof(pair.c_str(), &end);
            // The number must end exactly at the comma: "12,5" stops at index 2 and passes,
            // "12a,5" stops before its comma and fails.
            const bool xOk = comma != std::string::npos && end == pair.c_str() + comma;
            const float py = xOk ? std::strtof(pair.c_str() + comma + 1, &end) : 0.0f;
            // strtof also accepts "inf" and "nan", hence the finite checks; in "1,2,3" y stops at
            // the second comma and is refused.
            if (!xOk || *end != '\0' || !std::isfinite(px) || !std::isfinite(py))
                throw std::runtime_error(what + ": polygon point '" + pair.substr(0, 40) + "' is not x,y");
            points.push_back({px, py});
        }
    }
    // Tiled writes properties before an object's shape (ellipse, polygon, text).
    const pugi::xml_node list = element.child("properties");
    for (pugi::xml_node p = list.first_child(); p; p = p.next_sibling()) {
        if (p.type() != pugi::node_element || std::strcmp(p.name(), "property") != 0) continue;
        // Multi-line values are written as the element's text instead of a value attribute.
        const pugi::xml_attribute value = p.attribute("value");
        // A value attribute that is present but empty still wins over the text. Each pass appends
        // to all three lists, which keeps their indices matched.
        properties.emplace_back(value ? value.value() : p.child_value());
        propertyNames.emplace_back(p.attribute("name").value());
        const pugi::xml_attribute kind = p.attribute("type");
        propertyTypes.emplace_back(kind ? kind.value() : "string");
    }
}

std::optional<std::string> TMXObj::GetProperty(int index) const {
    // Negative indices must be rejected before the cast, which would make them huge.
    if (index < 0 || index >= static_cast<int>(properties.size())) return std::nullopt;
    return properties[static_cast<std::size_t>(index)];
}

bool TMXObj::HasProperty(const std::string& value) const {
    return std::find(properties.begin(), properties.end(), value) != properties.end();
}

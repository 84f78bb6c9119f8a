#include "map/TMXObj.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>

#include "map/TMXAttributes.h"

TMXObj::TMXObj(const pugi::xml_node& element) {
    id = element.attribute("id").value();
    name = element.attribute("name").value();
    const std::string what = "object" + (id.empty() ? std::string() : " " + id);
    x = tmx::requirePixel(element, "x", what);
    y = tmx::requirePixel(element, "y", what);
    width = tmx::optionalPixel(element, "width", what).value_or(0);
    height = tmx::optionalPixel(element, "height", what).value_or(0);
    // Tiled writes properties before an object's shape (ellipse, polygon, text).
    const pugi::xml_node list = element.child("properties");
    for (pugi::xml_node p = list.first_child(); p; p = p.next_sibling()) {
        if (p.type() != pugi::node_element || std::strcmp(p.name(), "property") != 0) continue;
        // Multi-line values are written as the element's text instead of a value attribute.
        const pugi::xml_attribute value = p.attribute("value");
        properties.emplace_back(value ? value.value() : p.child_value());
    }
}

std::optional<std::string> TMXObj::GetProperty(int index) const {
    if (index < 0 || index >= static_cast<int>(properties.size())) return std::nullopt;
    return properties[static_cast<std::size_t>(index)];
}

bool TMXObj::HasProperty(const std::string& value) const {
    return std::find(properties.begin(), properties.end(), value) != properties.end();
}

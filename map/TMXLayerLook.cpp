/*
 * Works out how one layer element looks by climbing from it through its parents and folding each
 * one's attributes into a single result. inheritedLook does the climb, number reads the numeric
 * attributes with a default for absent ones, and parseTiledColor turns tint text into a colour.
 * Bad values throw an error that describe prefixes with the element's kind and name. Nothing is
 * kept between calls.
 */
#include "map/TMXLayerLook.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace tmx {
namespace {

std::string describe(const pugi::xml_node& element) {
    const char* kind = std::strcmp(element.name(), "group") == 0         ? "group layer"
                       : std::strcmp(element.name(), "objectgroup") == 0 ? "object layer"
                       : std::strcmp(element.name(), "imagelayer") == 0  ? "image layer"
                                                                         : "layer";
    return std::string(kind) + " '" + element.attribute("name").value() + "'";
}

/// An attribute's number, or fallback when there is none. The element's description is only
/// made for an error: most layers carry none of these attributes.
float number(const pugi::xml_node& element, const char* name, float fallback) {
    const pugi::xml_attribute a = element.attribute(name);
    if (!a) return fallback;
    char* end = nullptr;
    // The whole text must be consumed: "0.5x" stops at the x and empty text does not move end, so
    // both are errors, as are inf and nan.
    const float v = std::strtof(a.value(), &end);
    if (end == a.value() || *end != '\0' || !std::isfinite(v))
        throw std::runtime_error(describe(element) + ": attribute '" + name + "' is not a number: '" + a.value() + "'");
    return v;
}

}  // namespace

engine::Color parseTiledColor(const std::string& text) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if ((hex.size() != 6 && hex.size() != 8) || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw std::runtime_error("'" + text + "' is not a colour (#RRGGBB or #AARRGGBB)");
    // Filling in an opaque alpha puts alpha at byte 0 for both forms: "#FF8000" becomes ffFF8000,
    // read as red 1, green 128/255, blue 0, alpha 1.
    if (hex.size() == 6) hex = "ff" + hex;
    auto byte = [&](int i) {
        return float(std::strtol(hex.substr(std::size_t(i) * 2, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    return {byte(1), byte(2), byte(3), byte(0)};
}

TMXLayerLook inheritedLook(const pugi::xml_node& element, std::vector<std::string>& warnings) {
    TMXLayerLook look;
    for (pugi::xml_node n = element; n && std::strcmp(n.name(), "map") != 0; n = n.parent()) {
        if (n.type() != pugi::node_element) break;
        if (n.attribute("visible") && number(n, "visible", 1) == 0) look.visible = false;
        // Clamped at each level before multiplying, so an opacity of 2 on a group cannot cancel a
        // 0.5 on the layer.
        look.opacity *= std::clamp(number(n, "opacity", 1), 0.0f, 1.0f);
        if (const pugi::xml_attribute tint = n.attribute("tintcolor")) {
            try {
                const engine::Color c = parseTiledColor(tint.value());
                look.tint = {look.tint.r * c.r, look.tint.g * c.g, look.tint.b * c.b, look.tint.a * c.a};
            } catch (const std::exception& e) {
                throw std::runtime_error(describe(n) + ": tint " + e.what());
            }
        }
        look.offsetX += number(n, "offsetx", 0);
        look.offsetY += number(n, "offsety", 0);
        if (number(n, "parallaxx", 1) != 1 || number(n, "parallaxy", 1) != 1)
            warnings.push_back(describe(n) + ": its parallax factor is not honoured (the layer scrolls with the map)");
    }
    return look;
}

}  // namespace tmx

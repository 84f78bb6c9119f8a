/*
 * Turns attribute text into numbers and keeps two cases apart: an absent attribute gives an empty
 * optional, while one that is present but malformed throws with the element, the attribute and the
 * quoted text. The integer readers share one template that takes the parser as an argument, and
 * the require forms call the optional ones and throw on an empty result.
 */
#include "map/TMXAttributes.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tmx {
namespace {

// The result is a view into the caller's text, so it must not outlive it.
std::string_view trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

template <typename Parse>
std::optional<int> readAttribute(const pugi::xml_node& element, const char* attribute, const std::string& what,
                                 const char* kind, Parse parse) {
    const pugi::xml_attribute a = element.attribute(attribute);
    if (!a) return std::nullopt;
    // An empty result here means bad text, not a missing attribute, so an attribute written as ""
    // throws.
    if (auto v = parse(a.value())) return v;
    throw std::runtime_error(std::string("attribute '") + attribute + "' of " + what + " is not " + kind + ": " +
                             quote(a.value()));
}

}  // namespace

std::optional<int> parseInt(std::string_view text) {
    text = trim(text);
    // std::from_chars accepts a minus sign but no plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12px" and "12.0" both stop early and give nothing, as does
    // a value past int's range.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> parseRounded(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan" as doubles, so finiteness is checked separately.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    const double rounded = std::round(value);
    // Checked before the cast, since converting a double outside int's range is undefined
    // behaviour.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(rounded);
}

int requireInt(const pugi::xml_node& element, const char* attribute, const std::string& what) {
    if (auto v = optionalInt(element, attribute, what)) return *v;
    throw std::runtime_error(what + " has no '" + attribute + "' attribute");
}

std::optional<int> optionalInt(const pugi::xml_node& element, const char* attribute, const std::string& what) {
    return readAttribute(element, attribute, what, "a whole number", parseInt);
}

int requirePixel(const pugi::xml_node& element, const char* attribute, const std::string& what) {
    if (auto v = optionalPixel(element, attribute, what)) return *v;
    throw std::runtime_error(what + " has no '" + attribute + "' attribute");
}

std::optional<int> optionalPixel(const pugi::xml_node& element, const char* attribute, const std::string& what) {
    return readAttribute(element, attribute, what, "a number", parseRounded);
}

std::optional<float> optionalNumber(const pugi::xml_node& element, const char* attribute, const std::string& what) {
    const pugi::xml_attribute a = element.attribute(attribute);
    if (!a) return std::nullopt;
    char* end = nullptr;
    const float v = std::strtof(a.value(), &end);
    // Rejects text with no number at its start, anything but blanks after it ("1.5px"), and a
    // value too large for a float, which strtof returns as infinity.
    if (end == a.value() || !trim(std::string_view(end)).empty() || !std::isfinite(v))
        throw std::runtime_error(std::string("attribute '") + attribute + "' of " + what +
                                 " is not a number: " + quote(a.value()));
    return v;
}

std::string quote(std::string_view text) {
    std::string out = "'";
    const std::size_t limit = 24;
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    if (text.size() > limit) out += "...";
    return out + "'";
}

}  // namespace tmx

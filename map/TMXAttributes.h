#pragma once
// Strict number reading for TMX attributes. Errors are std::runtime_error with a message that
// names the element and the attribute; the map reader adds the file name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace tmx {

/// A whole number in 32-bit range: optional sign, digits, surrounding blanks allowed.
std::optional<int> parseInt(std::string_view text);
/// A decimal number ("12", "-3.5", "1e2") rounded to the nearest integer, in 32-bit range.
std::optional<int> parseRounded(std::string_view text);

/// The attribute as a whole number; throws when absent or not a number. what names the element.
int requireInt(const pugi::xml_node& element, const char* attribute, const std::string& what);
/// As requireInt, but nothing when the attribute is absent.
std::optional<int> optionalInt(const pugi::xml_node& element, const char* attribute, const std::string& what);
/// Pixel coordinates may be written as decimals; they are rounded to the nearest pixel.
int requirePixel(const pugi::xml_node& element, const char* attribute, const std::string& what);
std::optional<int> optionalPixel(const pugi::xml_node& element, const char* attribute, const std::string& what);

/// A finite decimal number, as written; nothing when the attribute is absent.
std::optional<float> optionalNumber(const pugi::xml_node& element, const char* attribute, const std::string& what);

/// A short, printable excerpt of a bad value for an error message.
std::string quote(std::string_view text);

}  // namespace tmx

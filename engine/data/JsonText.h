#pragma once
// Reading content JSON safely. Content files are trusted to be small and shallow; a file nested
// deeper than any real one is refused before it is parsed, so nothing that walks a parsed value
// (the scene builder, error messages) can run out of stack. Error messages quote only a short
// excerpt of a bad value.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

/// Levels of nested lists and objects a content file may have (real files use fewer than 10).
constexpr int kMaxJsonDepth = 200;

/// Parses content text; throws DataError naming file when it is malformed or nested too deeply.
nlohmann::json parseContentJson(const std::string& text, const std::string& file);
/// The whole text of a content file; throws DataError naming it when it is a folder or cannot be read.
std::string readContentText(const std::string& file);
/// Reads and parses a content file; throws DataError naming it when it cannot be read or parsed.
nlohmann::json readContentJson(const std::string& file);
/// Whether text nests lists and objects no deeper than maxDepth (strings are skipped).
bool jsonDepthWithin(const std::string& text, int maxDepth);

/// A short quotation of a value for an error message (at most about 60 characters).
std::string excerpt(const nlohmann::json& value);

/// The value as a finite float; false when it is not a number or does not fit in one.
bool finiteFloat(const nlohmann::json& value, float& out);
/// The value as an int; false when it is not a whole number or does not fit in 32 bits.
bool wholeInt(const nlohmann::json& value, int& out);

}  // namespace engine

#pragma once
// The text of --help: the synopsis wrapped to the width of a terminal.
#include <string>
#include <vector>

namespace engine {

/// "usage: gritmarch [a] [b] ..." with the items wrapped so that no line is wider than `width`
/// characters (an item wider than that gets a line of its own); later lines are indented under
/// the first item. Ends with a newline.
std::string wrapSynopsis(const std::string& lead, const std::vector<std::string>& items, size_t width);

}  // namespace engine

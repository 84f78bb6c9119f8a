#pragma once
// A content file that cannot be used: its message names the file and what is wrong with it.
#include <stdexcept>
#include <string>

namespace engine {

class DataError : public std::runtime_error {
public:
    DataError(const std::string& file, const std::string& what) : std::runtime_error(file + ": " + what) {}
};

}  // namespace engine

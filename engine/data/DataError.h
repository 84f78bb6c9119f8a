#pragma once
// A content file that cannot be used: its message names the file and what is wrong with it.
#include <stdexcept>
#include <string>

namespace engine {

class DataError : public std::runtime_error {
public:
    DataError(const std::string& file, const std::string& what)
        : std::runtime_error(file + ": " + what), file_(file), detail_(what) {}
    /// The file named first in the message.
    const std::string& file() const { return file_; }
    /// What is wrong, without the file's name.
    const std::string& detail() const { return detail_; }

private:
    std::string file_;
    std::string detail_;
};

}  // namespace engine

#pragma once
// The one error a map read ends with: the file and what is wrong with it.
#include <stdexcept>
#include <string>

class MapError : public std::runtime_error {
public:
    MapError(const std::string& file, const std::string& what)
        : std::runtime_error(file + ": " + what), file_(file), what_(what) {}
    const std::string& file() const { return file_; }
    /// The message without the file name.
    const std::string& problem() const { return what_; }

private:
    std::string file_;
    std::string what_;
};

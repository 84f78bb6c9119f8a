#pragma once
// The one error a map read ends with: the file and what is wrong with it.
#include <string>

#include "engine/data/DataError.h"

// A content error like any other bad file, so a scene whose map is broken fails to load.
class MapError : public engine::DataError {
public:
    MapError(const std::string& file, const std::string& what)
        : engine::DataError(file, what), _file(file), _what(what) {}
    const std::string& file() const { return _file; }
    /// The message without the file name.
    const std::string& problem() const { return _what; }

private:
    std::string _file;
    std::string _what;
};

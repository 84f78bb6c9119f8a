#pragma once
// How many lines logged since the last Log::clear() mention a text: the tests' way to check that a
// problem was reported, and reported once.
#include <string>

#include "engine/core/Log.h"

inline int logLinesMentioning(const std::string& text) {
    int n = 0;
    for (const std::string& line : engine::Log::lines()) n += line.find(text) != std::string::npos;
    return n;
}

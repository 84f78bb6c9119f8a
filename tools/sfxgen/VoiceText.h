#pragma once
// The text form of a voice, shared by the effect table and the tune files:
//   <wave> key=value key=value ...     e.g.  square freq=880 slide=-36 gate=0.03 release=0.05
// Errors are std::runtime_error whose message starts with "<file>:<line>: ".
#include <string>
#include <vector>

#include "Synth.h"

namespace sfx {

// Splits a line at blanks, dropping a comment: a word starting with '#' and the rest of the line.
std::vector<std::string> SplitWords(const std::string& line);

// "C4" = 60, "C#4"/"Db4" = 61, "A4" = 69; returns false when `text` is no note name.
bool ParseNote(const std::string& text, int& midi);

// Builds a voice from words[first..]: the wave name, then key=value settings.
Voice ParseVoice(const std::vector<std::string>& words, size_t first, const std::string& where);

// Reads a whole text file; throws naming the file when it cannot be opened.
std::string ReadTextFile(const std::string& path);

}  // namespace sfx

// A line of text made by a printf pattern, for summary and report lines of a known, short shape.
#pragma once

#include <cstdio>
#include <string>

namespace om {

// The pattern filled with the values; a line longer than 511 bytes is cut there.
template <class... Values>
std::string printed(const char* pattern, Values... values) {
    char line[512];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}

} // namespace om

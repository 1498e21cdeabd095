// MoodFactor: one line of what moves the settlers' contentment, with its points and a short note.
#pragma once

#include <string>

namespace om {

struct MoodFactor {
    std::string name;
    double value = 0; // contentment points, positive or negative
    std::string note;

    friend bool operator==(const MoodFactor&, const MoodFactor&) = default;
};

} // namespace om

// Texts joined into one line with a separator between each two, for lists built from the game's words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace om {

// The parts in order with the separator between each two: {"a", "b"} and ", " give "a, b".
inline std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

} // namespace om

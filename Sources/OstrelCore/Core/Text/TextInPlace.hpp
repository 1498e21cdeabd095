// Writing a text made of pieces (texts and whole numbers) into a string that is kept, so that its
// storage serves again instead of a new string for every piece.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace om::Text {

inline void appendPiece(std::string& into, std::string_view piece) { into.append(piece); }
inline void appendPiece(std::string& into, std::int64_t number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    into.append(digits, end);
}

// Sets `into` to the pieces one after another; numbers are written as std::to_string writes them.
template <class... Pieces>
void assign(std::string& into, const Pieces&... pieces) {
    into.clear();
    (appendPiece(into, pieces), ...);
}

} // namespace om::Text

// ASCII case helpers for the game's own texts.
#include "OstrelCore/Core/Text/AsciiText.hpp"

namespace om::AsciiText {

std::string lowerCase(std::string_view text) {
    std::string out;
    appendLowerCase(out, text);
    return out;
}

void appendLowerCase(std::string& into, std::string_view text) {
    for (const char c : text)
        into.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
}

std::string upperCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    return out;
}

std::string capitalFirst(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

} // namespace om::AsciiText

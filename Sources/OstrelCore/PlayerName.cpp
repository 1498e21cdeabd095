// The name cleaner: drops hidden characters, collapses whitespace and cuts at a character count.
#include "OstrelCore/PlayerName.hpp"

#include "OstrelCore/Core/Text/GraphemeBreaker.hpp"
#include "OstrelCore/Core/Text/UnicodeProperties.hpp"
#include "OstrelCore/Core/Text/Utf8.hpp"

#include <cstddef>

namespace om::PlayerName {

namespace {

bool isTrimmed(char32_t c) {
    return c == U'\t' || (UnicodeProperties::of(c) & UnicodeProperties::spaceSeparator);
}

} // namespace

std::optional<std::string> clean(std::string_view text, std::int64_t maxLength) {
    if (maxLength <= 0) return std::nullopt;

    // Hidden characters go, whitespace runs become single blanks between words.
    std::u32string words;
    words.reserve(text.size());
    bool pendingBlank = false;
    for (const char32_t c : Utf8::decode(text)) {
        const std::uint8_t properties = UnicodeProperties::of(c);
        if (properties & UnicodeProperties::whiteSpace) {
            pendingBlank = !words.empty();
            continue;
        }
        if (properties & UnicodeProperties::controlOrFormat) continue;
        if (pendingBlank) words.push_back(U' ');
        pendingBlank = false;
        words.push_back(c);
    }

    std::size_t end = graphemePrefixLength(words, static_cast<std::size_t>(maxLength));
    std::size_t begin = 0;
    while (begin < end && isTrimmed(words[begin]))
        ++begin;
    while (end > begin && isTrimmed(words[end - 1]))
        --end;
    if (begin == end) return std::nullopt;

    std::string out;
    out.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i)
        Utf8::append(out, words[i]);
    return out;
}

} // namespace om::PlayerName

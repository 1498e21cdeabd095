// Lower-casing whole UTF-8 texts through the generated tables.
#include "OstrelCore/Core/Text/UnicodeCase.hpp"

#include "OstrelCore/Core/Text/Utf8.hpp"

namespace om::UnicodeCase {

std::string lowerCase(std::string_view utf8) {
    std::u32string lower;
    lower.reserve(utf8.size());
    for (const char32_t c : Utf8::decode(utf8))
        appendLower(lower, c);
    return Utf8::encode(lower);
}

} // namespace om::UnicodeCase

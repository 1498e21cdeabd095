// UTF-8 walking for the interface's texts: one Unicode scalar at a time, malformed bytes read as U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace om::UIText {

// The scalar starting at `at`, and advances `at` past it. A malformed or cut sequence gives U+FFFD and
// advances by one byte.
char32_t next(std::string_view s, std::size_t& at);
// Appends the UTF-8 form of a scalar.
void append(std::string& into, char32_t c);

} // namespace om::UIText

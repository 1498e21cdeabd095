// UIWrap: the interface's word wrap, shared by the HUD's texts and the tooltip box.
#pragma once

#include "OstrelGame/UI/Kit/Text/UIFont.hpp"

#include <algorithm>
#include <string>
#include <string_view>

namespace om {

// Calls `emit` with each line of `text` broken to `width`: a line per paragraph ('\n') at least, its words
// (split at blanks) joined by one blank. The lines are built in storage kept from call to call, so a
// steady frame wraps its texts without allocating; each is valid only during its call.
template <class Emit>
void wrapLines(std::string_view text, int width, const UIFont& font, Emit&& emit) {
    thread_local std::string line, candidate;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        line.clear();
        bool any = false;
        std::size_t at = 0;
        while (at <= paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string_view word = paragraph.substr(at, space - at);
            at = space + 1;
            if (word.empty()) continue;
            if (!any) {
                line.assign(word);
                any = true;
                continue;
            }
            candidate.assign(line);
            candidate += ' ';
            candidate += word;
            if (font.width(candidate) > width) {
                emit(std::string_view(line));
                line.assign(word);
            } else {
                line.swap(candidate);
            }
        }
        emit(std::string_view(line));
        if (end >= text.size()) break;
        start = end + 1;
    }
}

} // namespace om

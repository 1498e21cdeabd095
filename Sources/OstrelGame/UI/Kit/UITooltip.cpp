#include "OstrelGame/UI/Kit/UITooltip.hpp"

#include "OstrelGame/UI/Kit/Text/UIWrap.hpp"

#include <algorithm>
#include <cmath>

namespace om::UITooltip {

std::string_view text(const UICutText& cut, const std::optional<std::string>& help) {
    if (!cut.found || cut.text.empty()) return help ? std::string_view(*help) : std::string_view();
    if (!help || help->empty()) return cut.text;
    if (help->find(cut.text) != std::string::npos) return *help;
    thread_local std::string joined;
    joined.assign(cut.text);
    joined += '\n';
    joined += *help;
    return joined;
}

bool rested(std::optional<InterfaceState::Tooltip>& waiting, std::string_view text, double now) {
    if (text.empty()) {
        waiting.reset();
        return false;
    }
    if (!waiting || waiting->text != text) {
        waiting = InterfaceState::Tooltip{std::string(text), now};
        return false;
    }
    return now - waiting->since >= 0.6;
}

void draw(Canvas& c, std::string_view text, Float2 p, const UIFont& font, double u) {
    const auto s = [u](double x) { return static_cast<int>(std::round(x * u)); };
    // The widest of the text's lines sets the box's width.
    int longest = -1;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) longest = std::max(longest, font.width(text.substr(start, end - start)));
        start = end + 1;
    }
    const int tw = std::min(std::max(longest + s(16), s(80)), s(320));
    int count = 0;
    wrapLines(text, tw - s(16), font, [&](std::string_view) { ++count; });
    const int th = count * font.lineHeight + s(10);
    int tx = static_cast<int>(p.x) + s(12), ty = static_cast<int>(p.y) + s(18);
    if (tx + tw > c.width - s(4)) tx = c.width - s(4) - tw;
    if (ty + th > c.height - s(4)) ty = static_cast<int>(p.y) - s(8) - th;
    c.roundRect(tx, ty, tw, th, s(6), 0xFCF5E3, 0.97f, 0);
    c.roundRect(tx, ty, tw, th, s(6), 0x3B2B21, 0.25f, 1);
    int line = 0;
    wrapLines(text, tw - s(16), font, [&](std::string_view piece) {
        c.text(piece, tx + s(8), ty + s(5) + line++ * font.lineHeight, font, 0x3B2B21, 1);
    });
}

} // namespace om::UITooltip

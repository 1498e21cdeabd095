// Finding a text in a recording canvas's draw list: the glyph records of the text drawn alone, looked for
// as a run anywhere in the list, give where and in which colour the panel drew it.
#pragma once

#include "OstrelGame/UI/Kit/Canvas.hpp"

#include "OstrelGameTests/UI/UIRecords.hpp"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace om::testing {

struct DrawnText {
    std::uint32_t rgb = 0; // 0xRRGGBB
    float x = 0, y = 0;    // the first glyph's box
};

// The first place the text was drawn in the font, or none. A text cut with "…" matches only as far as
// the part given.
inline std::optional<DrawnText> drawnText(const UIDrawList& list, std::string_view text, const UIFont& font) {
    Canvas probe = Canvas::recording(8192, 8192);
    probe.text(text, 1000, 1000, font, 0, 1);
    const std::vector<UIRecord> want = records(probe.list);
    const std::vector<UIRecord> have = records(list);
    if (want.empty() || have.size() < want.size()) return std::nullopt;
    for (std::size_t at = 0; at + want.size() <= have.size(); ++at) {
        bool same = true;
        for (std::size_t k = 0; k < want.size() && same; ++k) {
            const UIRecord& a = want[k];
            const UIRecord& b = have[at + k];
            same = b.kind() == 1 && a.kind() == 1 && a.w() == b.w() && a.h() == b.h() && a.e0() == b.e0() &&
                   a.e1() == b.e1() && a.x() - want[0].x() == b.x() - have[at].x() &&
                   a.y() - want[0].y() == b.y() - have[at].y();
        }
        if (!same) continue;
        const auto channel = [&](std::size_t i) {
            return static_cast<std::uint32_t>(std::lround(have[at].f[i] * 255.0f));
        };
        return DrawnText{channel(4) << 16 | channel(5) << 8 | channel(6), have[at].x(), have[at].y()};
    }
    return std::nullopt;
}

inline std::optional<std::uint32_t> inkOf(const UIDrawList& list, std::string_view text, const UIFont& font) {
    const auto found = drawnText(list, text, font);
    return found ? std::optional<std::uint32_t>(found->rgb) : std::nullopt;
}

} // namespace om::testing

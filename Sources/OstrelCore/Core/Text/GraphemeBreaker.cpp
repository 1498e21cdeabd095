// Extended grapheme cluster boundaries by the rules of Unicode text segmentation (UAX #29).
#include "OstrelCore/Core/Text/GraphemeBreaker.hpp"

#include "OstrelCore/Core/Text/UnicodeProperties.hpp"

namespace om {

namespace {

using UnicodeProperties::GraphemeBreak;

bool isControlBreak(GraphemeBreak b) {
    return b == GraphemeBreak::cr || b == GraphemeBreak::lf || b == GraphemeBreak::control;
}

// The pair rules: whether a boundary falls between a scalar of class `before` and one of class
// `after`, leaving out the emoji and regional-indicator sequences, which need more context.
bool pairBreaks(GraphemeBreak before, GraphemeBreak after) {
    if (before == GraphemeBreak::cr && after == GraphemeBreak::lf) return false;
    if (isControlBreak(before) || isControlBreak(after)) return true;
    if (before == GraphemeBreak::l && (after == GraphemeBreak::l || after == GraphemeBreak::v ||
                                       after == GraphemeBreak::lv || after == GraphemeBreak::lvt))
        return false;
    if ((before == GraphemeBreak::lv || before == GraphemeBreak::v) &&
        (after == GraphemeBreak::v || after == GraphemeBreak::t))
        return false;
    if ((before == GraphemeBreak::lvt || before == GraphemeBreak::t) && after == GraphemeBreak::t)
        return false;
    if (after == GraphemeBreak::extend || after == GraphemeBreak::zwj || after == GraphemeBreak::spacingMark)
        return false;
    if (before == GraphemeBreak::prepend) return false;
    return true;
}

} // namespace

bool GraphemeBreaker::startsCluster(char32_t c) {
    const std::uint8_t properties = UnicodeProperties::of(c);
    const GraphemeBreak after = UnicodeProperties::graphemeBreak(properties);
    const bool pictographic = (properties & UnicodeProperties::extendedPictographic) != 0;

    bool breaks = true;
    if (started_) {
        const GraphemeBreak before = UnicodeProperties::graphemeBreak(previous_);
        breaks = pairBreaks(before, after);
        if (breaks && pictographicJoiner_ && pictographic && before == GraphemeBreak::zwj) breaks = false;
        if (breaks && before == GraphemeBreak::regionalIndicator &&
            after == GraphemeBreak::regionalIndicator && regionalRun_ % 2 == 1)
            breaks = false;
    }

    regionalRun_ = after == GraphemeBreak::regionalIndicator ? regionalRun_ + 1 : 0;
    if (pictographic) {
        pictographicRun_ = true;
        pictographicJoiner_ = false;
    } else if (after == GraphemeBreak::extend && pictographicRun_) {
        pictographicJoiner_ = false;
    } else if (after == GraphemeBreak::zwj && pictographicRun_) {
        pictographicRun_ = false;
        pictographicJoiner_ = true;
    } else {
        pictographicRun_ = false;
        pictographicJoiner_ = false;
    }
    previous_ = properties;
    started_ = true;
    return breaks;
}

std::size_t graphemePrefixLength(std::u32string_view text, std::size_t clusters) {
    GraphemeBreaker breaker;
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (breaker.startsCluster(text[i])) {
            if (seen == clusters) return i;
            ++seen;
        }
    }
    return text.size();
}

} // namespace om

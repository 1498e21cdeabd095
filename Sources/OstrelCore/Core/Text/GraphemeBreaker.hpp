// Finds the boundaries of extended grapheme clusters (user-perceived characters) in a run of
// Unicode scalars, one scalar at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace om {

class GraphemeBreaker {
  public:
    // Takes the next scalar of the text; true when a new cluster starts with it (always for the first).
    bool startsCluster(char32_t c);

  private:
    bool started_ = false;
    std::uint8_t previous_ = 0;       // grapheme-break class of the scalar before
    std::size_t regionalRun_ = 0;     // regional indicators directly before
    bool pictographicRun_ = false;    // the text before ends in Extended_Pictographic Extend*
    bool pictographicJoiner_ = false; // the text before ends in Extended_Pictographic Extend* ZWJ
};

// The number of scalars in the first `clusters` extended grapheme clusters of `text`.
std::size_t graphemePrefixLength(std::u32string_view text, std::size_t clusters);

} // namespace om

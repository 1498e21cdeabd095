#include "OstrelGame/UI/HUD/HUDTexts.hpp"

#include <array>
#include <cstddef>

namespace om {

std::string_view HUDTexts::join(std::initializer_list<std::string_view> pieces) {
    static std::array<std::string, 8> kept;
    static std::size_t next = 0;
    std::string& into = kept[next++ % kept.size()];
    into.clear();
    for (const std::string_view piece : pieces)
        into += piece;
    return into;
}

} // namespace om

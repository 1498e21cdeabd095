// HUDTexts: texts the in-game interface's widgets are labelled and recorded with, made without allocating
// in a steady frame: pieces joined into one of a few kept texts, and the names of an enumeration's cases.
// Main thread only.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace om::HUDTexts {

// The pieces written one after another into one of a few texts kept from frame to frame; the view holds
// until eight more are joined.
std::string_view join(std::initializer_list<std::string_view> pieces);

// The names of an enumeration's cases, made once, as a picker offers them.
template <class E>
const std::vector<std::string>& caseNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const E e : allCases<E>())
            all.emplace_back(name(e));
        return all;
    }();
    return names;
}

} // namespace om::HUDTexts

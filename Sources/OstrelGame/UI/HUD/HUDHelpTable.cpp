#include "OstrelGame/UI/HUD/HUDHelpTable.hpp"

#include <algorithm>

namespace om {

std::string& HUDHelpTable::operator[](std::string_view label) {
    for (std::size_t i = 0; i < count; ++i)
        if (entries[i].first == label) return entries[i].second;
    if (count == entries.size()) entries.emplace_back();
    Entry& made = entries[count++];
    made.first.assign(label);
    made.second.clear();
    return made.second;
}

const std::string* HUDHelpTable::find(std::string_view label) const {
    const auto found = std::find_if(begin(), end(), [label](const Entry& e) { return e.first == label; });
    return found == end() ? nullptr : &found->second;
}

} // namespace om

// PostingText: the pieces of the one-line message of an order that posts soldiers somewhere (a tower,
// a hold, the keep, a lodge).
#pragma once

#include "OstrelCore/Systems/Muster/OrderReport.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace om::PostingText {

// The count followed by the rest.
std::string counted(std::size_t n, std::string_view rest);
// The parts joined by " · ".
std::string joined(const std::vector<std::string>& parts);
// Appends the parts of the soldiers who stay behind thirsty and of those who found no way.
void leftBehind(const OrderReport& report, std::vector<std::string>& parts);
// The parts joined; with none, "No soldiers selected" for an empty selection, else `already`.
std::string message(const std::vector<std::string>& parts, bool nobodySelected, const std::string& already);

} // namespace om::PostingText

// The making of the building table; the catalog calls it once and keeps the result.
#pragma once

#include "OstrelCore/Buildings/BuildingSpec.hpp"

#include <vector>

namespace om::BuildingCatalog::detail {

// The completed entries of all types, in declaration order.
std::vector<BuildingSpec> makeTable();

} // namespace om::BuildingCatalog::detail

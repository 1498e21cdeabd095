// Display names of the map sizes and the size a number of realms needs.
#include "OstrelCore/World/WorldGenerator/MapSize.hpp"

namespace om {

std::string_view name(MapSize size) {
    switch (size) {
    case MapSize::standard:
        return "Standard";
    case MapSize::large:
        return "Large";
    case MapSize::huge:
        return "Huge";
    }
    return {};
}

MapSize MapSizes::minimum(std::int64_t factions) {
    if (factions <= 2) return MapSize::standard;
    if (factions <= 4) return MapSize::large;
    return MapSize::huge;
}

} // namespace om

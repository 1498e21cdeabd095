// Display names of the biomes.
#include "OstrelCore/World/Terrain/Biome.hpp"

namespace om {

std::string_view name(Biome b) {
    static constexpr std::array<std::string_view, enumCount<Biome>> names{
        "Deep water", "Water", "Shore", "Meadow", "Forest floor", "Rocky ground", "Mountain"};
    const std::size_t i = enumIndex(b);
    return i < names.size() ? names[i] : std::string_view{};
}

} // namespace om

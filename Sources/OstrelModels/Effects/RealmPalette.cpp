// The colours realms are drawn in: their seat colour, else the palette colour of their number.
#include "OstrelModels/Effects/RealmPalette.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::RealmPalette {

std::optional<RealmColour> seatColour(const Simulation& realm) {
    return realm.state.realm ? realm.state.realm->colour : std::nullopt;
}

Float3 color(const Simulation& realm, std::int64_t index) {
    const std::optional<RealmColour> own = seatColour(realm);
    return own ? color(*own) : color(index);
}

Float4 buildingTint(const Simulation& realm, std::int64_t index) { return tint(color(realm, index)); }

} // namespace om::RealmPalette

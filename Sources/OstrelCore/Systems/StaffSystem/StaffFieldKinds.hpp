// The kinds of field work a staffed building does out of doors: where each kind looks for work,
// what its worker does on arrival and what the work yields; the trip itself is StaffFieldWork's.
#pragma once

#include "OstrelCore/Buildings/BuildingStatus.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Workers/Activity.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace om {

class Simulation;
struct Building;
struct Worker;

namespace StaffFieldKinds {

// A place to work: the tile worked and the tile the worker walks to (the same but for the fisher,
// who stands on the bank). The worked tile is reserved for the trip unless `reserve` is false.
struct Spot {
    Tile work;
    Tile stand;
    bool reserve = true;
    std::string walkIntent;
};

// Where the building's worker may go next, best first, and the status shown when none of it can
// be reached.
struct Search {
    std::vector<Spot> spots;
    BuildingStatus none;
};

// The work done at the spot.
struct Work {
    std::int64_t ticks = 0;
    Activity activity = Activity::hammer;
    std::string intent;
};

// What a field worker finds none of within his building's reach; the status shown then is the reason's
// text followed by " within <radius> tiles".
enum class NoneInReach : std::uint8_t {
    matureTrees,
    boulders,
    plantingGround,
    fieldMeadow,
    water,
    waterBank,
    deer
};
constexpr std::string_view text(NoneInReach reason) {
    switch (reason) {
    case NoneInReach::matureTrees:
        return "No mature trees";
    case NoneInReach::boulders:
        return "No boulders left";
    case NoneInReach::plantingGround:
        return "No free ground to plant";
    case NoneInReach::fieldMeadow:
        return "No free meadow for fields";
    case NoneInReach::water:
        return "No water";
    case NoneInReach::waterBank:
        return "No bank of water";
    case NoneInReach::deer:
        return "No deer";
    }
    return {};
}
// Whether the status is the one shown for the reason.
bool shows(const BuildingStatus& status, NoneInReach reason);

// Whether the building's trips out are field work of the kinds below (paving and walling included).
bool isFieldKind(const Building& building);

// The spots of gatherers, foresters, farms, fishers, clay diggers and hunters; for a paver or mason
// the road or wall tile its planner claims for the worker.
Search search(Simulation& sim, Worker& worker, Building& building);
// Gives up what the planner claimed for a paver's or mason's trip that cannot set off.
void abandon(Simulation& sim, Worker& worker, Building& building);

// The work to do once the worker stands at its spot; none when nothing is there to work.
std::optional<Work> arrive(Simulation& sim, Worker& worker, Building& building);

// Ends the work at the worker's spot and gives the goods it yields (none, one, or two for the hunter).
std::vector<Good> finish(Simulation& sim, Worker& worker, Building& building);

// The fields a farm may have: 8, twice as many once enlarged.
std::int64_t fieldLimit(const Building& farm);

} // namespace StaffFieldKinds
} // namespace om

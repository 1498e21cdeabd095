// BrainGround: where the AI puts things on the ground: the site for each type, its food, towers,
// surveys and mines, road improvement, growth beyond the plan and while saving, and core walls.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrainState.hpp"
#include "OstrelCore/Roads/RoadNetwork/RoadLevel.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace om {

class RivalHand;

namespace RivalBrain {

// The anchor for the next building of the type; none when the feature it needs is out of reach.
std::optional<Tile> site(BuildingType type, RivalHand& hand, Tile hall);
// How a quarry site is scored: by the stone in its reach that no other quarry of the realm works.
std::function<double(Tile)> quarryScore(const RivalHand& hand);
// The meadow a new farm goes to: the best near the hall, else, while the stores hold less than a minute
// of meals, the best a little farther off; none when no such meadow has room for a farm's fields.
std::optional<Tile> farmMeadow(RivalHand& hand, Tile hall);
// Places one farm, or else a fishery; whether one was placed.
bool buildFood(RivalHand& hand, RivalBrainState& memory, Tile hall);
// Once the realm has a soldier (its muster's tools come first), where no farm can get a scythe and it has
// no fishery and no shore in reach for one, cheese feeds it: places one cattle pasture (at most two); and,
// once a pasture stands, its dairy, whatever has come since. A pasture only when the stores pay for it and
// keep their reserve of planks and stone, a dairy as soon as they pay for it; whether one was placed.
bool buildCheese(RivalHand& hand, RivalBrainState& memory, Tile hall);
// Places one lookout tower at the frontier toward the goal; `checked` when the caller already knows one
// may be built.
bool buildTower(RivalHand& hand, RivalBrainState& memory, std::optional<Tile> toward, bool checked);
// At war with no enemy land within a raid's reach (none known yet, or all of it too far), or the enemy's
// hall too far beyond the border for a siege (`hallInSiegeReach`): places one
// more lookout tower at the frontier toward the enemy, beyond the level's count of towers up to the push's
// bound (`pushTowerBound`), so that the realm's land grows until its soldiers can reach the enemy's;
// whether one was placed.
bool pushFrontier(RivalHand& hand, RivalBrainState& memory);
// A push whose spot lies in a wood (`woodTrees` trees within `woodReach` tiles), where no road finds a
// way, sends a woodcutter to the end of the roads nearest the spot, on its side: he fells the trees
// nearest him first and the roads follow him in. One at a time (none while a woodcutter is being built),
// none where one already fells, and only with its axe and goods to spare; whether one was placed.
bool clearTheWay(RivalHand& hand, RivalBrainState& memory, Tile spot);
// What holds the frontier push back; `none` when it would place a tower.
enum class PushHold : std::uint8_t {
    none,
    notAtWar,
    towerUnderWay,
    atBound,
    inReach,
    shortOfHands,
    shortOfGoods,
    placementWaiting,
};
// The hold in a few words, as the realm's diary shows it: "not at war yet", "a tower is being built", "at its
// bound", "in reach", "short of hands", "short of goods", "placement failed, waiting"; empty for `none`.
constexpr std::string_view text(PushHold hold) {
    switch (hold) {
    case PushHold::none:
        return {};
    case PushHold::notAtWar:
        return "not at war yet";
    case PushHold::towerUnderWay:
        return "a tower is being built";
    case PushHold::atBound:
        return "at its bound";
    case PushHold::inReach:
        return "in reach";
    case PushHold::shortOfHands:
        return "short of hands";
    case PushHold::shortOfGoods:
        return "short of goods";
    case PushHold::placementWaiting:
        return "placement failed, waiting";
    }
    return {};
}
// What holds the frontier push back now.
PushHold pushHeldBy(RivalHand& hand, const RivalBrainState& memory);
// While a lookout tower holds the push: pulls down every lookout tower site placed more than a game day ago
// (two days once goods have reached it) though the stores hold all a tower is built of (its goods are not
// coming: a flag cut off, goods going round in circles), and passes its spot, so that the push goes on
// elsewhere along the front instead of standing still behind it; whether one was pulled down.
bool giveUpStalledPush(RivalHand& hand, RivalBrainState& memory);
// While the push can place no tower (at its bound, or its last placement failed and it waits) and no
// lookout tower is being built or enlarged: enlarges the front tower (the finished tower nearest the aim)
// in stone, which widens its land all round without adding to the towers the bound counts; only while the
// stores keep the next push tower's goods and the plank reserve beside it; whether one started.
bool enlargeFrontTower(RivalHand& hand, const RivalBrainState& memory);
// Places the tower near the spot, pausing the type when it cannot; false without a spot.
bool placeTower(RivalHand& hand, RivalBrainState& memory, std::optional<Tile> spot);
// Sends one geologist to an unsurveyed rock tile.
void survey(RivalHand& hand, RivalBrainState& memory, Tile near, std::int64_t radius, bool ownedOnly);
// Places a mine of the type on one of the seams, in their order; whether one was placed.
bool buildMine(BuildingType type, const std::vector<Tile>& seams, RivalHand& hand);
// Rebuilds one jammed trail, or sets the pavers' level and orders the upgrade most needed.
void improveRoads(RivalHand& hand);
// The level pavers upgrade to of their own accord with that much stone to spare.
RoadLevel autoPaveLevel(std::int64_t spare, bool highRoads);
// Grows a settled realm beyond the plan; at most one building per call.
bool expand(RivalHand& hand, RivalBrainState& memory, Tile hall);
// Keeps a homestead realm growing while it saves for the crafts chapter.
bool growWhileSaving(RivalHand& hand, RivalBrainState& memory, Tile hall);
// The timber makers a realm has, finished or not.
struct TimberMakers {
    std::int64_t sawmills = 0;
    std::int64_t woodcutters = 0;
    std::int64_t foresters = 0;
    std::int64_t burners = 0;
};
// Settlers to each sawmill beyond the first.
inline constexpr std::int64_t settlersPerSawmill = 60;
// The timber makers due in a realm of the population, in the order they are tried: a woodcutter while
// the sawmills due for the population (or the more that stand) lack two and the burners one, a sawmill
// for every 60 settlers once the standing ones have their woodcutters, a forester to every two woodcutters.
std::vector<BuildingType> timberDue(std::int64_t population, const TimberMakers& have);
TimberMakers timberMakersOf(const RivalHand& hand);
// The tools the realm's growth waits for, none of them spare, once the plan's first timber makers stand
// and the realm has raised a soldier: axes and saws for due timber makers, scythes while its fields are fewer
// than its people want.
std::vector<Good> toolsWanted(const RivalHand& hand);
// Once the plan's first timber makers stand and the realm has a soldier, adds the first due timber maker
// that can be placed (its tool spare, its planks not yet needed in store), one site of each type at a
// time, and hurries the materials to timber sites; whether one was placed.
bool growTimber(RivalHand& hand, RivalBrainState& memory, Tile hall, std::int64_t& open,
                std::int64_t maxOpen);
// The tools of the kind that the due woodcutter or sawmill of a realm whose timber grows waits for: one, or
// none.
std::int64_t toolsForTimber(const RivalHand& hand, Good tool);
// A woodcutter waiting for want of grown trees while no axe lies free moves to where a woodcutter reaches
// at least `grownWood` of them: a new woodcutter's site there, at high priority, and the bare one pulled
// down, its axe handed back for the new one; one at a time (none while a woodcutter is being built), and
// none where no such ground is found. In a realm whose first axes all went to work, the woodcutter that
// felled the trees round the hall stood idle while its sawmills waited for logs; whether one moved.
bool moveBareWoodcutter(RivalHand& hand, RivalBrainState& memory, Tile hall, std::int64_t& open,
                        std::int64_t maxOpen);
// An armed realm whose woodcutters felled their woods bare with no forester at work behind them: the
// forester as soon as an axe lies free in the hall (before the tool chain's axe), and while none does, a
// woodcutter waiting for want of trees hands its axe back (also to a finished forester that waits for
// one); whether a forester was placed.
bool plantBareWoods(RivalHand& hand, RivalBrainState& memory, Tile hall, std::int64_t& open,
                    std::int64_t maxOpen);
// Once the timber grows, a timber maker's site stands unbuilt: homes and the scaling wait for its planks.
bool timberBuilding(const RivalHand& hand);
// Whether homes wait for that timber site: not while the frontier push waits for hands (a realm at its cap
// with no settler idle or to come past the one the hall keeps) and every such site has its goods built in
// or on their way. Such a site waits only for carriers and builders too, and only a new home brings them.
bool timberHoldsHomes(RivalHand& hand, const RivalBrainState& memory);
// Once an armed realm's smelter stands with iron ore piled up and next to no coal while its growth waits
// for tools, and the stores hold the mine's cost with the armed plank floor beyond it, places a coal mine
// on a known seam of its own land, before the plan's growth reaches one; whether one was placed.
bool digCoalForTools(RivalHand& hand, RivalBrainState& memory, Tile hall);
// The type may be added now and paid from the stores, leaving the crafts chapter's goods untouched
// unless `fromSavings`.
bool payable(BuildingType type, bool fromSavings, const RivalHand& hand, const RivalBrainState& memory);
// Places the masonry for the core wall, or plans the wall on the free ring tiles once it works.
void planCoreWalls(RivalHand& hand, RivalBrainState& memory);
// A settled realm at rest and fed, whose sawmill, quarry and bakery run.
bool wallsWarranted(const RivalHand& hand);

} // namespace RivalBrain
} // namespace om

// EconomyScaling: the AI's watch over its realm's economy. Once every sample period it records the
// goods its workplaces starve for and its stocks, picks the goods short in most recent samples, traces
// each to one cause and remedies it with at most one new site; it also keeps hands, homes, stores,
// pavers and raw-goods makers in balance.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrainState.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace om {

class RivalHand;

namespace EconomyScaling {

// Ticks between samples; a pass is a sample pass in the first 100 ticks of each period.
inline constexpr std::int64_t sampleEvery = 600;
// Samples kept in the starved and stock logs.
inline constexpr std::size_t logLength = 6;

// A raw good and the stock at which the realm has plenty of it.
struct Plenty {
    Good good;
    std::int64_t threshold;
};
inline constexpr std::array<Plenty, 4> plenty{
    {{Good::stone, 60}, {Good::log, 40}, {Good::plank, 60}, {Good::coal, 30}}};

// A food workplace that may rest, its good and the stock cap above which it may.
struct Restable {
    BuildingType type;
    Good good;
    std::int64_t cap;
};
inline constexpr std::array<Restable, 3> restable{{{BuildingType::fishery, Good::fish, 30},
                                                   {BuildingType::bakery, Good::bread, 30},
                                                   {BuildingType::windmill, Good::flour, 12}}};
// The goods whose last maker other than a mine may be retired.
inline constexpr std::array<Good, 1> lastMayGo{Good::coal};
// Where homes go around the hall, as offsets (x, y) scaled with the number of homes.
inline constexpr std::array<Tile, 6> homeOffsets{{{-6, 4}, {6, 6}, {-6, -6}, {7, -3}, {0, -7}, {1, 8}}};

// Why a good is short, and so what remedies it.
struct Cause {
    struct Build {
        BuildingType type;
        friend bool operator==(const Build&, const Build&) = default;
    };
    struct Pave {
        std::int64_t road;
        friend bool operator==(const Pave&, const Pave&) = default;
    };
    struct Homes {
        friend bool operator==(const Homes&, const Homes&) = default;
    };
    struct NoRemedy {
        friend bool operator==(const NoRemedy&, const NoRemedy&) = default;
    };
    std::variant<NoRemedy, Build, Pave, Homes> value;
    friend bool operator==(const Cause&, const Cause&) = default;
};

// ---- Sampling and diagnosis ----

bool isSamplePass(const RivalHand& hand);
// Appends one sample of the starved goods and the stocks to the logs (each kept to its last six).
void sampleEconomy(const RivalHand& hand, RivalBrainState& memory);
// The goods to diagnose, in order; empty until six samples are logged.
std::vector<Good> shortGoods(const RivalHand& hand, const RivalBrainState& memory);
// The good's stock did not rise across the stock log.
bool flat(Good good, const RivalBrainState& memory);
Cause diagnose(Good good, const RivalHand& hand, std::int64_t depth);
// The buildable types that make the good, in catalog order.
const std::vector<BuildingType>& makers(Good good);
// One more of a type the realm has that works the good up; none when none may be added.
std::optional<BuildingType> converter(Good good, const RivalHand& hand);
bool oversupplied(BuildingType type, const RivalHand& hand);
std::int64_t scaleCap(const RivalHand& hand);
bool handsShort(const RivalHand& hand);
bool handsForHighRoads(const RivalHand& hand);
std::int64_t homeHeadroom(const RivalHand& hand);
bool stuckSaving(const RivalHand& hand, const RivalBrainState& memory);
std::int64_t paverBuffer();
// Drops log entries beyond the last six and building ids that are not positive, sorted and unique;
// memory read from a save or a co-op host passes through here.
void bound(RivalBrainState& memory);

// ---- The scaling pass and remedies ----

// On a sample pass: samples, then remedies the first short good that can be, else adds a converter for
// a raw good in plenty. Opens at most one site (raising `open`), never while `open` reaches `maxOpen`.
void scaleEconomy(RivalHand& hand, RivalBrainState& memory, Tile hall, std::int64_t& open,
                  std::int64_t maxOpen);
bool act(const Cause& cause, RivalHand& hand, RivalBrainState& memory, Tile hall, std::int64_t& open,
         std::int64_t maxOpen);
bool place(BuildingType type, RivalHand& hand, RivalBrainState& memory, Tile hall);
// The site of a building placed on the ground `RivalBrain::site` picks (no farm, fishery or mine); none,
// and the type is retried later, when it finds no place.
std::optional<std::int64_t> placeSite(BuildingType type, RivalHand& hand, RivalBrainState& memory, Tile hall);
bool buildHome(RivalHand& hand, RivalBrainState& memory, Tile hall, std::int64_t& open, std::int64_t maxOpen);
bool placeHome(BuildingType home, RivalHand& hand, Tile hall);
std::vector<Tile> homeSpots(const RivalHand& hand, Tile hall);
void relieveHands(RivalHand& hand, RivalBrainState& memory);
// Rests the pavers while the stone they would take is wanted elsewhere: for the chapter the realm saves
// for, for good once the realm has no stone source left (`stoneSourceGone`), and while the frontier push
// goes on, below the stone it keeps (`pushStoneKept`); starts them again once that stone is in store.
void restPaverForChapter(RivalHand& hand, const RivalBrainState& memory);
// Whether the realm has no stone source left: no granite mine at work and little rock left to quarry.
bool stoneSourceGone(const RivalHand& hand);
// The stone the pavers leave in the hall for the frontier push: none unless the realm pushes toward an
// enemy out of reach.
std::int64_t pushStoneKept(RivalHand& hand, const RivalBrainState& memory);
void retireSurplusMaker(RivalHand& hand);
void relieveStores(RivalHand& hand, RivalBrainState& memory, std::int64_t& open, std::int64_t maxOpen,
                   bool stuck);
void buildDonkeyFarm(RivalHand& hand, RivalBrainState& memory, Tile hall, std::int64_t& open,
                     std::int64_t maxOpen);

} // namespace EconomyScaling
} // namespace om

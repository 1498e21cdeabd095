// Where the AI wants its next building of a type: wood work by the densest trees, the quarry by rock,
// food and crafts in clusters beside the buildings that feed them, muster buildings round the hunter's
// camp, and the rest at fixed offsets from the hall. Only an anchor for the site finder; nothing is placed.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Rival/EconomyScaling/EconomyScaling.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <span>

namespace om::RivalBrain {
namespace {

using T = BuildingType;

// By the number of storehouses the realm has, modulo 4.
constexpr std::array<Tile, 4> storehouseOffsets{{{-5, 1}, {5, 5}, {-4, -6}, {6, -4}}};

Tile musterOffset(BuildingType type) {
    switch (type) {
    case T::brewery:
        return {3, 0};
    case T::leatherworks:
        return {-3, 0};
    case T::bowyer:
        return {0, -3};
    case T::barracks:
        return {0, 3};
    default:
        return {0, 0};
    }
}

// The tile k − 1 parts of the way from b to a in k, on the offset coordinates.
Tile mid(Tile a, Tile b, std::int64_t k) { return {(a.x * (k - 1) + b.x) / k, (a.y * (k - 1) + b.y) / k}; }

// The first site of the type in site order; with `finished`, the first finished one.
std::optional<Tile> firstSite(std::span<const RivalHand::Site> sites, BuildingType type,
                              bool finished = false) {
    const auto found = std::find_if(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
        return s.type == type && (!finished || s.constructed);
    });
    if (found == sites.end()) return std::nullopt;
    return found->tile;
}

std::vector<Tile> siteTiles(std::span<const RivalHand::Site> sites, BuildingType type) {
    std::vector<Tile> tiles;
    for (const RivalHand::Site& s : sites)
        if (s.type == type) tiles.push_back(s.tile);
    return tiles;
}

// The windmill or bakery: the first by the hall, later ones by the grain store or amid the farms.
Tile breadCluster(BuildingType type, const RivalHand& hand, std::span<const RivalHand::Site> sites, Tile hall,
                  std::int64_t n) {
    const std::int64_t dy = type == T::windmill ? -2 : 2;
    const Tile first = hall + Tile{-3, type == T::windmill ? -3 : 3};
    if (n == 0) return first;
    if (hand.stored(Good::grain) >= 20)
        if (const auto store = firstSite(sites, T::storehouse, true)) return *store + Tile{2, dy};
    const std::vector<Tile> farms = siteTiles(sites, T::farm);
    if (farms.empty()) return first;
    std::int64_t sx = 0;
    std::int64_t sy = 0;
    for (const Tile& f : farms) {
        sx += f.x;
        sy += f.y;
    }
    const auto count = static_cast<std::int64_t>(farms.size());
    return Tile{sx / count, sy / count} + Tile{0, dy};
}

// Half the side of the forage search's square of candidates, in offsets from the hall.
constexpr std::int64_t forageReach = 14;

// The forage of one type at the candidates round the hall, as RivalHand::forage counts it. The tiles
// that count are tested once over a box holding every candidate's work disc and summed up each column;
// a candidate then adds up its disc column by column.
class ForageField {
  public:
    ForageField(const Simulation& sim, BuildingType type, Tile hall)
        : sim_(sim), apiary_(type == T::apiary),
          disc_(HexGrid::disc(BuildingCatalog::spec(type).workRadius)) {
        const std::int64_t radius = BuildingCatalog::spec(type).workRadius;
        for (std::int64_t parity = 0; parity < 2; ++parity)
            columns_[static_cast<std::size_t>(parity)] = discColumns(Tile{parity, 0});
        // Candidates lie within the reach in columns and one row more (the axial sum moves a row with
        // the column's parity); a disc reaches its radius in columns and one row more.
        corner_ = Tile{hall.x - forageReach - radius - 1, hall.y - forageReach - radius - 3};
        width_ = 2 * (forageReach + radius + 1) + 1;
        height_ = 2 * (forageReach + radius + 3) + 1;
        sums_.assign(static_cast<std::size_t>(width_ * (height_ + 1)), 0);
        const WorldState& s = sim.state;
        for (std::int64_t x = 0; x < width_; ++x) {
            for (std::int64_t y = 0; y < height_; ++y) {
                const Tile t{corner_.x + x, corner_.y + y};
                const auto i = s.tileIndex(t);
                const bool counts = i && *i < s.flora.size() && test(t, *i);
                sums_[slot(x, y + 1)] = sums_[slot(x, y)] + (counts ? 1 : 0);
            }
        }
    }

    std::int64_t at(Tile candidate) const {
        const std::vector<Column>& columns = columns_[static_cast<std::size_t>(candidate.x & 1)];
        if (columns.empty()) return counted(candidate);
        std::int64_t count = 0;
        for (const Column& c : columns) {
            const std::int64_t x = candidate.x + c.dx - corner_.x;
            const std::int64_t low = candidate.y + c.low - corner_.y;
            const std::int64_t high = candidate.y + c.high - corner_.y;
            if (columns.empty() || x < 0 || x >= width_ || low < 0 || high >= height_)
                return counted(candidate);
            count += sums_[slot(x, high + 1)] - sums_[slot(x, low)];
        }
        return count;
    }

  private:
    // The rows a disc round a tile covers in one of its columns, relative to the tile.
    struct Column {
        std::int64_t dx;
        std::int64_t low;
        std::int64_t high;
    };

    // The disc's columns round the tile; empty when a column's rows do not run unbroken.
    std::vector<Column> discColumns(Tile centre) const {
        std::map<std::int64_t, std::vector<std::int64_t>> rows;
        for (const DiscEntry& e : disc_) {
            const Tile t = centre + e.off;
            rows[t.x - centre.x].push_back(t.y - centre.y);
        }
        std::vector<Column> columns;
        for (const auto& [dx, ys] : rows) {
            const auto [low, high] = std::minmax_element(ys.begin(), ys.end());
            if (*high - *low + 1 != static_cast<std::int64_t>(ys.size())) return {};
            columns.push_back({dx, *low, *high});
        }
        return columns;
    }

    // Tile by tile, for a disc that leaves the box.
    std::int64_t counted(Tile candidate) const {
        const WorldState& s = sim_.state;
        std::int64_t count = 0;
        for (const DiscEntry& e : disc_) {
            const Tile t = candidate + e.off;
            const auto i = s.tileIndex(t);
            if (i && *i < s.flora.size() && test(t, *i)) ++count;
        }
        return count;
    }

    bool test(Tile t, std::size_t index) const {
        return apiary_ ? StaffSystem::blooms(sim_, t, index) : StaffSystem::grazes(sim_, t, index);
    }
    std::size_t slot(std::int64_t x, std::int64_t y) const {
        return static_cast<std::size_t>(x * (height_ + 1) + y);
    }

    const Simulation& sim_;
    const bool apiary_;
    const DiscView disc_;
    std::array<std::vector<Column>, 2> columns_;
    Tile corner_;
    std::int64_t width_ = 0;
    std::int64_t height_ = 0;
    std::vector<std::int32_t> sums_; // by column: the count of tiles that count above each row
};

// The owned tile of a square of 29 × 29 offsets round the hall with the best forage less half its
// distance from the hall; the first met on a tie.
std::optional<Tile> forageSpot(BuildingType type, const RivalHand& hand, Tile hall, std::int64_t minimum) {
    ForageField field(hand.sim, type, hall);
    std::optional<Tile> best;
    double bestScore = 0;
    for (std::int64_t dy = -forageReach; dy <= forageReach; ++dy) {
        for (std::int64_t dx = -forageReach; dx <= forageReach; ++dx) {
            const Tile t = hall + Tile{dx, dy};
            if (!hand.isOwned(t)) continue;
            const std::optional<Biome> b = hand.biome(t);
            if (!b ||
                (*b != Biome::shore && *b != Biome::meadow && *b != Biome::forest && *b != Biome::rocky))
                continue;
            const std::int64_t forage = field.at(t);
            if (forage < minimum) continue;
            const double score = static_cast<double>(forage) - 0.5 * static_cast<double>(hall.hexDistance(t));
            if (!best || score > bestScore) {
                best = t;
                bestScore = score;
            }
        }
    }
    return best;
}

// A tile `units` world units from `from` along `v` (or `from` itself when v is nil).
Tile stepAlong(Tile from, Vec2 v, double units) {
    return (from.center() + v * (units / std::max(v.length(), 1.0))).tile();
}

} // namespace

RivalHand::Score quarryScore(const RivalHand& hand) {
    return [free = hand.freeStoneInReach()](Tile at) { return free(at) / 1.5 / 5.0; };
}

std::optional<Tile> site(BuildingType type, RivalHand& hand, Tile hall) {
    // The densest trees near the hall, sought only for the types that go by them.
    const auto forest = [&] { return hand.densestTrees(hall, 10).value_or(hall + Tile{5, 0}); };
    const std::int64_t n = hand.count(type);
    const auto sites = hand.sites();
    const auto followOrHall = [&](BuildingType source) { return firstSite(sites, source).value_or(hall); };

    switch (type) {
    case T::storehouse:
        return hall + storehouseOffsets[static_cast<std::size_t>(n % 4)];
    case T::cottage:
    case T::longhouse:
        return EconomyScaling::homeSpots(hand, hall).front();
    case T::woodcutter: {
        std::optional<Tile> spot =
            n == 0 ? forest() : hand.densestTrees(hall + Tile{4 * n - 6, 5 - 3 * n}, 8);
        if (!spot) spot = forest();
        return mid(*spot, hall, 4);
    }
    case T::forester: {
        const std::vector<Tile> cutters = siteTiles(sites, T::woodcutter);
        const Tile c = cutters.empty()
                           ? forest()
                           : cutters[static_cast<std::size_t>(n % static_cast<std::int64_t>(cutters.size()))];
        return stepAlong(c, c.center() - hall.center(), 3.0);
    }
    case T::sawmill: {
        // The first by the hall; later ones halfway out to the woodcutters that are to feed them (two to a
        // sawmill), so that a crowded core round the hall does not turn every try away.
        if (n == 0) return hall + Tile{4, -1};
        const std::vector<Tile> cutters = siteTiles(sites, T::woodcutter);
        const Tile wood =
            cutters.empty()
                ? forest()
                : cutters[static_cast<std::size_t>((2 * n) % static_cast<std::int64_t>(cutters.size()))];
        return mid(wood, hall, 2);
    }
    case T::quarry: {
        // A further quarry goes by rock no quarry works yet, so that two do not share one rock and run dry
        // together.
        std::optional<Tile> rock;
        if (n > 0) rock = hand.nearestFreeRock(hall + Tile{3 * n, -3 * n}, 12);
        if (n > 0 && !rock) rock = hand.nearestFreeRock(hall, 22);
        if (!rock) rock = hand.nearestRock(hall + Tile{3 * n, -3 * n}, 12);
        if (!rock) rock = hand.nearestRock(hall, 22);
        if (!rock) rock = farRock(hand, hall);
        if (!rock) return std::nullopt;
        return mid(*rock, hall, 4);
    }
    case T::farm: {
        const Vec2 away = hall.center() - forest().center();
        const Vec2 dir = away * (1.0 / std::max(away.length(), 1.0));
        const Vec2 side = n % 4 == 1 ? Vec2{-dir.y, dir.x} : n % 4 == 2 ? Vec2{dir.y, -dir.x} : Vec2{0, 0};
        return (hall.center() + dir * 5.0 + side * 5.0).tile();
    }
    case T::windmill:
    case T::bakery:
        return breadCluster(type, hand, sites, hall, n);
    case T::fishery:
        return hand.shore(hall + Tile{3 * n, 2 * n}, 14);
    case T::pigFarm:
    case T::donkeyFarm:
        return firstSite(sites, T::well, true).value_or(hall);
    case T::butcher:
        return followOrHall(T::pigFarm);
    case T::cattlePasture:
    case T::sheepfold:
        return forageSpot(type, hand, hall, StaffSystem::pastureMinGrazing(type));
    case T::apiary:
        return forageSpot(type, hand, hall, 4);
    case T::dairy:
        return followOrHall(T::cattlePasture);
    case T::smelter:
        return hall + Tile{-2, -6};
    case T::goldsmith:
    case T::weaponsmith:
    case T::paver:
        return hall + Tile{2, -4};
    case T::toolmaker:
        return hall + Tile{4, -5};
    case T::clayPit:
    case T::shipwright:
        return hand.shore(hall, 18);
    case T::brickKiln:
    case T::potter:
        return followOrHall(T::clayPit);
    case T::charcoalBurner:
        return mid(hall, forest(), 2) + Tile{2, 2};
    case T::meadery:
        return followOrHall(T::apiary);
    case T::weaver:
        return followOrHall(T::sheepfold);
    case T::orchard:
        return hand.bestMeadow(hall, 16, 5.0);
    case T::cidery:
        return followOrHall(T::orchard);
    case T::well: {
        const std::vector<Tile> bakeries = siteTiles(sites, T::bakery);
        if (n < static_cast<std::int64_t>(bakeries.size()))
            return bakeries[static_cast<std::size_t>(n)] + Tile{-2, 0};
        return hall + Tile{-5, 3};
    }
    case T::hunterCamp:
        return hand.densestTrees(n > 0 ? hall + Tile{-6, 6} : hall, 12);
    case T::brewery:
    case T::bowyer:
    case T::leatherworks:
    case T::barracks: {
        const Tile camp = firstSite(sites, T::hunterCamp).value_or(hall + Tile{0, 6});
        return mid(camp, hall, 2) + musterOffset(type);
    }
    default:
        return hall + Tile{3, 3};
    }
}

} // namespace om::RivalBrain

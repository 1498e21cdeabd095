// RoadSegment: a road between two flags, a chain of neighbouring tiles from flag a to flag b,
// with its level, carriers, traffic and settings, and what follows from them.
#pragma once

#include "OstrelCore/Buildings/BuildVocabulary.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Roads/RoadNetwork/RoadLevel.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace om {

struct RoadSegment {
    std::int64_t id = 0;
    std::int64_t a = 0;      // the flag at the first tile
    std::int64_t b = 0;      // the flag at the last tile
    std::vector<Tile> tiles; // from a's tile to b's tile, both included
    RoadLevel level = RoadLevel::trail;
    std::vector<std::int64_t> carriers; // worker ids of the carriers posted here
    double traffic = 0.0;               // one per trip, decaying over time
    std::int64_t trips = 0;
    std::int64_t waiting = 0; // goods at flags whose next hop is this segment
    std::int64_t createdTick = 0;
    std::optional<bool> upgradeOrdered;
    std::optional<std::int64_t> paver;      // worker id of the paver at work on it
    std::optional<std::int64_t> oneWayFrom; // the end flag a one-way road is entered from
    std::optional<bool> waterway;
    std::optional<WorkPriority> workPrioritySetting;

    static constexpr double waterwaySpeed = 1.2;
    static constexpr double oneWaySpeedFactor = 1.2;

    bool isWaterway() const { return waterway.value_or(false); }
    bool isOneWay() const { return oneWayFrom.has_value(); }
    // Whether goods may enter the segment from this end flag: always on a two-way road, only from
    // `oneWayFrom` on a one-way road.
    bool allows(std::int64_t from) const { return !oneWayFrom || *oneWayFrom == from; }
    // The far end seen from a flag: b from a, a from anything else.
    std::int64_t other(std::int64_t flag) const { return flag == a ? b : a; }
    // Steps along the road: one less than its tiles.
    std::int64_t length() const { return static_cast<std::int64_t>(tiles.size()) - 1; }
    // The factor on a walker's pace: 1.2 on a waterway, else the level's, × 1.2 when one-way.
    double speed() const;
    // Carriers the road takes: 1 on a waterway, else the level's, + 1 when one-way.
    std::int64_t carrierSlots() const;
    WorkPriority workPriority() const { return workPrioritySetting.value_or(WorkPriority::normal); }
    // Whether the road can be raised a level: trails and roads always, paved roads of at most
    // 12 steps, never a high road or a waterway.
    bool canUpgrade() const;
    // The stone the next upgrade needs: the level's factor × ⌈length / 3⌉, at least the factor.
    std::int64_t upgradeStone() const;

    // The tiles seen from an end flag: `tiles` from a, reversed from any other flag.
    std::vector<Tile> tilesFrom(std::int64_t flag) const;
    // The `k`th of those tiles, read in place.
    Tile tileFrom(std::int64_t flag, std::size_t k) const {
        return flag == a ? tiles[k] : tiles[tiles.size() - 1 - k];
    }
    // Every tile but the two flag tiles; its first element is tiles[1]. Empty below 3 tiles.
    std::span<const Tile> interior() const;
    // Where a walker on lane `lane` stands at tile k: the tile centre, or on a high road `width` to
    // the side of it (lane 1 to one side, lane 0 to the other).
    Vec2 lanePoint(std::int64_t k, std::int64_t lane, double width) const;
    // The lane points of the tile indices from `from` to `to`, both included, in either direction.
    std::vector<Vec2> lanePath(std::int64_t from, std::int64_t to, std::int64_t lane, double width) const;
    // The same written into `points` (its storage reused).
    void lanePathInto(std::vector<Vec2>& points, std::int64_t from, std::int64_t to, std::int64_t lane,
                      double width) const;

    friend bool operator==(const RoadSegment&, const RoadSegment&) = default;

    static constexpr auto jsonFields() {
        using S = RoadSegment;
        return json::Fields{json::field("id", &S::id),
                            json::field("a", &S::a),
                            json::field("b", &S::b),
                            json::field("tiles", &S::tiles),
                            json::field("level", &S::level),
                            json::field("carriers", &S::carriers),
                            json::field("traffic", &S::traffic),
                            json::field("trips", &S::trips),
                            json::field("waiting", &S::waiting),
                            json::field("createdTick", &S::createdTick),
                            json::field("upgradeOrdered", &S::upgradeOrdered),
                            json::field("paver", &S::paver),
                            json::field("oneWayFrom", &S::oneWayFrom),
                            json::field("waterway", &S::waterway),
                            json::field("workPrioritySetting", &S::workPrioritySetting)};
    }
};

} // namespace om

// PackDonkey: one pack donkey out on the roads (working a segment, walking to a job or walking
// home), and the constants of the donkey herds and trips.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Roads/RoadNetwork/RoadLevel.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace om {

struct PackDonkey {
    std::int64_t id = 0;
    std::int64_t segment = 0;       // the road it is on, 0 when none
    std::int64_t lane = 0;          // 0 on a paved road, 0 or 1 on a high road
    std::int64_t from = 0;          // the flag the current leg starts at
    std::int64_t to = 0;            // the flag the current leg ends at
    std::vector<std::int64_t> load; // ids of the goods it carries
    double progress = 0.0;          // tiles walked along the leg from `from`
    std::int64_t idleTicks = 0;
    std::optional<bool> post; // true while it walks to or waits at the middle of its segment
    Vec2 pos;
    Vec2 prevPos;
    std::optional<std::int64_t> home; // its donkey farm; none for a stray
    std::optional<std::int64_t> goal; // the flag it walks to; none while it works a segment
    std::optional<std::int64_t> job;  // the segment it walks to in order to work there
    std::optional<bool> homeward;     // true while it walks home

    bool isPosted() const { return post.value_or(false); }
    bool isHomeward() const { return homeward.value_or(false); }

    friend bool operator==(const PackDonkey&, const PackDonkey&) = default;

    static constexpr auto jsonFields() {
        using D = PackDonkey;
        return json::Fields{json::field("id", &D::id),
                            json::field("segment", &D::segment),
                            json::field("lane", &D::lane),
                            json::field("from", &D::from),
                            json::field("to", &D::to),
                            json::field("load", &D::load),
                            json::field("progress", &D::progress),
                            json::field("idleTicks", &D::idleTicks),
                            json::field("post", &D::post),
                            json::field("pos", &D::pos),
                            json::field("prevPos", &D::prevPos),
                            json::field("home", &D::home),
                            json::field("goal", &D::goal),
                            json::field("job", &D::job),
                            json::field("homeward", &D::homeward)};
    }
};

namespace DonkeySystem {

// The largest herd a farm raises: its stalled donkeys and those out whose home it is.
inline constexpr std::int64_t perFarm = 25;
// Foals one work cycle adds while the herd is short.
inline constexpr std::int64_t perCycle = 5;
// Meals one work cycle puts into the trough.
inline constexpr std::int64_t mealsPerFeed = 5;
// The most meals a trough holds.
inline constexpr std::int64_t troughCap = 25;
// Goods a donkey loads at once.
inline constexpr std::int64_t tripCapacity = 2;
// The sideways offset of a donkey's lane on its road, in world units.
inline constexpr double laneWidth = 0.32;
// The idle count above which a working donkey leaves its road.
inline constexpr std::int64_t idleTicks = 800;

// Whether donkeys work roads of this level: paved roads and high roads only.
constexpr bool walks(RoadLevel on) { return on == RoadLevel::paved || on == RoadLevel::highRoad; }

} // namespace DonkeySystem
} // namespace om

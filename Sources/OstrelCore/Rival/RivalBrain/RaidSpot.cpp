// Where a raid party goes: the spot beside a known enemy structure or tile that lies least far beyond
// the realm's border, found with one stand field per search instead of a ring search per candidate.
#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"
#include "OstrelCore/Rival/RivalBrain/StandField.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Muster/OwnStand.hpp"

#include <algorithm>
#include <cmath>

namespace om::RivalBrain {
namespace {

// The rings the hand's nearest-stand search looks through.
constexpr std::int64_t standSearchRings = 90;
// The rings round the hall that hold every tile within `siegeStand` of its centre.
constexpr std::int64_t siegeStandRings = 5;

// Keeps the first spot of the least distance within the reach.
struct NearestSpot {
    explicit NearestSpot(double reach_) : reach(reach_) {}
    double reach;
    std::optional<Tile> spot;
    double distance = 0;

    void offer(Tile at, double d) {
        if (d > reach || (spot && d >= distance)) return;
        spot = at;
        distance = d;
    }
    bool unbeatable() const { return spot && distance <= 0; }
};

} // namespace

std::optional<Tile> standBeside(const RivalHand& hand, Tile t) {
    if (hand.canStand(t)) return t;
    for (const Tile n : t.neighbors())
        if (hand.canStand(n)) return n;
    return std::nullopt;
}

std::optional<Tile> knownRaidSpot(const RivalHand& hand, const std::vector<Tile>& land, double reach) {
    const std::vector<Tile> structures = hand.knownEnemyStructures();
    if (const std::optional<Tile> spot = raidSpot(hand, structures, reach)) return spot;
    return raidSpot(hand, land, reach);
}

std::optional<Tile> raidSpot(const RivalHand& hand, const std::vector<Tile>& candidates, double reach) {
    NearestSpot nearest{reach};
    if (candidates.empty() || !(reach >= 0)) return std::nullopt;
    // Centres n rings apart lie at least n × colPitch apart, so a stand past this ring is out of reach.
    const auto lastRing = std::min<std::int64_t>(
        standSearchRings, static_cast<std::int64_t>(std::floor(reach / HexGrid::colPitch)) + 2);
    const StandField field(hand.sim, lastRing);
    // A spot lies within a ring of its candidate, so a candidate off the own land past the rings cannot
    // be in reach and one too far out cannot beat the best spot so far (an exact bound: the same choice).
    const auto beaten = [&](std::int64_t ring) {
        return nearest.spot && static_cast<double>(ring) * HexGrid::colPitch - 1e-9 > nearest.distance;
    };
    for (const Tile candidate : candidates) {
        const bool onMap = candidate.x >= 0 && candidate.x < hand.mapWidth() && candidate.y >= 0 &&
                           candidate.y < hand.mapHeight();
        if (field.spreads() && onMap && !hand.isOwned(candidate)) {
            const std::optional<std::int64_t> around = field.rings(candidate);
            if (!around || beaten(*around - 1)) continue;
        }
        const std::optional<Tile> spot = standBeside(hand, candidate);
        if (!spot) continue;
        const std::optional<std::int64_t> ring = field.rings(*spot);
        if (!ring) continue;
        // A stand on that ring lies no nearer than this: such a spot cannot beat the best one.
        if (beaten(*ring)) continue;
        const std::optional<Tile> stand = OwnStand::onRing(hand.sim, *spot, *ring);
        if (!stand) continue;
        nearest.offer(*spot, spot->center().distance(stand->center()));
        if (nearest.unbeatable()) break;
    }
    return nearest.spot;
}

std::optional<Tile> siegeSpot(const RivalHand& hand) {
    const std::optional<Tile> hall = hand.enemyHallTile();
    if (!hall) return std::nullopt;
    const std::optional<Tile> own = hand.nearestOwnStand(*hall);
    if (!own) return std::nullopt;
    const Vec2 c = hall->center();
    const Vec2 from = own->center();
    std::optional<Tile> best;
    double nearest = 0;
    for (const Tile t : hall->within(siegeStandRings)) {
        if (t.center().distance(c) > siegeStand || !hand.canStand(t) || !hand.besiegesFrom(t)) continue;
        if (const double d = t.center().distance(from); !best || d < nearest) {
            best = t;
            nearest = d;
        }
    }
    return best;
}

std::optional<Tile> raidSpotRingByRing(const RivalHand& hand, const std::vector<Tile>& candidates,
                                       double reach) {
    NearestSpot nearest{reach};
    for (const Tile candidate : candidates)
        if (const std::optional<Tile> spot = standBeside(hand, candidate))
            nearest.offer(*spot, hand.beyondBorder(*spot));
    return nearest.spot;
}

} // namespace om::RivalBrain

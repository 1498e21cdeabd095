// Two realms that meet, for the conflict tests: a world realm (side A, seat 0) and one AI rival (side B,
// seat 1) on the same meadow, each owning its half, with soldiers put exactly where a test needs them.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Conflict/Contact.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include "../../Simulation/RealmFixture.hpp"
#include "Support/TwoRealmMatch.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace om::test {

inline constexpr std::int64_t pairWidth = 48;
inline constexpr std::int64_t pairHeight = 24;
inline constexpr Tile hallA{8, 12};
inline constexpr Tile hallB{38, 12};

struct TwoRealms {
    std::unique_ptr<Simulation> world;
    Simulation* rival = nullptr;

    Simulation& a() { return *world; }
    Simulation& b() { return *rival; }
    Frontier::Sides sims() { return {world.get(), rival}; }
    FrontierState record() const { return *world->frontierState(0); }
    void setRecord(FrontierState fs) { world->setFrontierState(0, std::move(fs)); }
};

// Oakmere (A) owns the columns west of x = 24 with its hall at (8,12); Fernhollow (B, played by the AI)
// owns the rest with its hall at (38,12). With `diplomacy` the match keeps relations (all at peace).
// Neither realm sees foreign land until a test says so (linking the realms would share it at once), so
// a meeting notes a first sighting only where the test asks for one.
inline TwoRealms twoRealms(bool diplomacy = false) {
    TwoRealmMatch m = twoRealmMatch(pairWidth, pairHeight, hallA, hallB, diplomacy);
    m.world->state.foreign.reset();
    m.rival->state.foreign.reset();
    TwoRealms pair;
    pair.world = std::move(m.world);
    pair.rival = m.rival;
    return pair;
}

// Puts the worker exactly at the point, without a drawn walk.
inline std::int64_t standAt(Simulation& sim, std::int64_t worker, Vec2 at) {
    Worker& w = *sim.state.workers.find(worker);
    w.pos = at;
    w.prevPos = at;
    return worker;
}

// A soldier of the kind standing still exactly at the point.
inline std::int64_t soldierAt(Simulation& sim, Profession kind, Vec2 at) {
    return standAt(sim, sim.debugSpawnSoldier(kind, at.tile(), 0), at);
}

// The fighters of both sides, as a meeting gathers them.
inline std::vector<Frontier::Fighter> fightersOf(TwoRealms& pair) {
    std::vector<Frontier::Fighter> all;
    Frontier::gatherFighters(pair.a(), 0, all);
    Frontier::gatherFighters(pair.b(), 1, all);
    return all;
}

inline void builtWall(Simulation& sim, Tile at, WallKind kind = WallKind::palisade) {
    Walls::setWall(sim, sim.state.terrain.index(at), WallTile{kind, true, false});
}

// A finished lookout tower; with `staffed` someone is on its crew.
inline std::int64_t towerAt(Simulation& sim, Tile at, bool staffed) {
    const std::int64_t id = sim.placeBuildingUnchecked(BuildingType::watchtower, at, true, Facing::south);
    if (staffed) sim.state.buildings.find(id)->workers.push_back(999);
    return id;
}

// The texts of the record's notes, oldest first, and of its mirrored lines.
inline std::vector<std::string> texts(const std::vector<FrontierNote>& notes) {
    std::vector<std::string> out;
    for (const FrontierNote& n : notes)
        out.push_back(n.text);
    return out;
}
inline std::vector<std::string> mirroredTexts(const FrontierState& fs) {
    return fs.mirrored ? texts(*fs.mirrored) : std::vector<std::string>{};
}

} // namespace om::test

// Fixtures for the rival brain's military tests: the two realms of the conflict tests (the player's
// Oakmere west of x = 24, the AI's Fernhollow east of it), the AI's hand against Oakmere, soldiers put
// where a test needs them, what the AI knows of the enemy, and the relation between the two.
#pragma once

#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCoreTests/Systems/Conflict/ConflictFixture.hpp"

#include <cstdint>
#include <vector>

namespace om::test {

struct BrainMatch {
    TwoRealms pair = twoRealms(true);

    Simulation& ai() { return pair.b(); }
    Simulation& player() { return pair.a(); }
    RivalHand hand() { return RivalHand(ai(), player()); }

    // Both realms at the tick (day 1 runs to tick 14399).
    void at(std::int64_t tick) {
        ai().state.tick = tick;
        player().state.tick = tick;
    }
    void relation(DiploStatus status, std::int64_t since) {
        player().state.diplomacy->relations[DiplomacyState::key(0, 1)] =
            DiploRelation{status, since, std::nullopt};
    }
    void relationsOff() { player().state.diplomacy.reset(); }

    // The AI knows the player's land (every tile west of the border), and with `structures` also the tiles
    // of the player's buildings.
    void knowEnemyLand(bool structures = false) {
        auto& foreign = ai().state.foreign.emplace(ai().state.tileCount(), 0);
        for (std::size_t i = 0; i < foreign.size(); ++i) {
            const std::size_t x = i % static_cast<std::size_t>(pairWidth);
            foreign[i] = x < static_cast<std::size_t>(pairWidth / 2) ? 1 : 0;
            if (structures && player().state.buildingAt[i] != 0) foreign[i] |= 2;
        }
    }

    std::int64_t aiSoldier(Profession kind, Tile at) { return soldierAt(ai(), kind, at.center()); }
    std::int64_t playerSoldier(Tile at) { return soldierAt(player(), Profession::swordsman, at.center()); }
    Worker& worker(std::int64_t id) { return *ai().state.workers.find(id); }
    // The tile the soldier was sent to, none when he has no walk.
    std::optional<Tile> goal(std::int64_t id) {
        const Worker& w = worker(id);
        return w.path.empty() ? std::nullopt : std::optional(w.path.back().tile());
    }
};

} // namespace om::test

// Developer spawns: what they put into the hall, how the goods are marked, and when they refuse.
#include "OstrelCore/DebugCheats/DebugCheats.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/FlatMeadow.hpp"

#include <gtest/gtest.h>

#include <map>

namespace om {
namespace {

std::map<Good, std::int64_t> spawned(const Simulation& sim) {
    std::map<Good, std::int64_t> counts;
    const Building hall = *sim.hall();
    for (const std::int64_t id : hall.storage) {
        const Item& item = *sim.state.items.find(id);
        if (item.history.empty() || item.history.back().text != "Debug spawn") continue;
        EXPECT_EQ(item.location, ItemLocation::building(sim.state.hall, ItemSlot::storage));
        ++counts[item.good];
    }
    return counts;
}

TEST(DebugCheats, SpawnsIntoTheHallMarkedAsDebug) {
    const auto sim = test::flatMeadowRealm(24, 24, {12, 12}, 3, true);
    const std::size_t before = sim->hall()->storage.size();
    EXPECT_FALSE(DebugCheats::debugSpawnIntoHall(*sim, Good::gold, 0));
    EXPECT_FALSE(DebugCheats::debugSpawnIntoHall(*sim, Good::gold, -3));
    EXPECT_EQ(sim->hall()->storage.size(), before);
    EXPECT_TRUE(DebugCheats::debugSpawnIntoHall(*sim, Good::gold, 3));
    EXPECT_EQ(spawned(*sim), (std::map<Good, std::int64_t>{{Good::gold, 3}}));
    std::int64_t debugEntries = 0;
    for (const ItemLedger::Entry& e : sim->ledger->entries)
        debugEntries += e.source == ItemSource::debug;
    EXPECT_EQ(debugEntries, 3);

    const auto kit = test::flatMeadowRealm(24, 24, {12, 12}, 3);
    EXPECT_TRUE(DebugCheats::debugSpawnSoftLockKit(*kit));
    std::int64_t tools = 0;
    std::int64_t total = 0;
    for (const auto& [good, n] : spawned(*kit)) {
        total += n;
        if (good == Good::weapons || isTool(good)) tools += n;
    }
    EXPECT_EQ(tools, 45);
    EXPECT_EQ(total, 133);
    EXPECT_TRUE(DebugCheats::debugSpawnToolsKit(*kit, 2));
    EXPECT_EQ(spawned(*kit)[Good::saw], 7);

    kit->state.hall = 0;
    EXPECT_FALSE(DebugCheats::debugSpawnToolsKit(*kit, 1));
    EXPECT_FALSE(DebugCheats::debugSpawnSoftLockKit(*kit));
    EXPECT_FALSE(DebugCheats::debugSpawnIntoHall(*kit, Good::log, 1));
}

} // namespace
} // namespace om

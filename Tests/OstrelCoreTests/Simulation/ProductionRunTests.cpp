// The whole economy at work: a small village left to itself for half an hour of game time fells,
// saws, quarries, fishes, farms, mills and bakes into its stores; every good is accounted for, and the
// run plays out the same twice and across a save half-way.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Simulation/WorldStateLoading.hpp"
#include "Support/ProductionVillage.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

constexpr std::int64_t halfAnHour = 30 * 60 * 20;

// Produced goods of the good lying in the storage of a storage building.
std::int64_t producedInStore(const Simulation& sim, Good good) {
    std::int64_t n = 0;
    for (const std::int64_t id : sim.state.buildings.liveIds()) {
        const Building& b = *sim.state.buildings.find(id);
        for (const std::int64_t itemId : b.storage) {
            const Item* item = sim.state.items.find(itemId);
            if (item && item->good == good && item->origin && *item->origin != sim.state.hall) n += 1;
        }
    }
    return n;
}

TEST(ProductionRun, AVillageLeftToItselfFillsItsStores) {
    test::ProductionVillage village = test::productionVillage();
    Simulation& sim = *village.sim;
    // No rations are issued, so that the bread and fish made stay in store to be counted.
    sim.setRations(Rations::none);
    sim.run(halfAnHour);

    for (const std::int64_t id : village.workplaces)
        EXPECT_FALSE(sim.state.buildings.find(id)->workers.empty()) << sim.state.buildings.find(id)->name();
    const auto produced = [&](Good g) {
        const auto it = sim.state.counters.produced.find(std::string(caseName(g)));
        return it == sim.state.counters.produced.end() ? 0 : it->second;
    };
    for (const Good g : {Good::log, Good::plank, Good::stone, Good::fish, Good::grain, Good::flour,
                         Good::water, Good::bread})
        EXPECT_GT(produced(g), 0) << caseName(g);
    for (const Good g : {Good::plank, Good::stone, Good::bread, Good::fish})
        EXPECT_GT(producedInStore(sim, g), 0) << caseName(g);

    // Every good is accounted for: what was made less what was used up is what is left.
    ASSERT_TRUE(sim.ledger);
    for (const auto& [good, books] : sim.ledger->audit(sim))
        EXPECT_EQ(books.created - books.consumed, books.live) << caseName(good);
}

TEST(ProductionRun, HalfAnHourPlaysOutTheSameTwiceAndAcrossASave) {
    auto first = test::productionVillage().sim;
    auto second = test::productionVillage().sim;
    first->run(halfAnHour / 2);
    second->run(halfAnHour / 2);
    ASSERT_EQ(first->fingerprint(), second->fingerprint());

    const std::string saved = json::write(json::toJson(second->saveState()));
    auto loaded = Simulation::load(WorldStateLoading::decode(saved));
    first->run(halfAnHour / 2);
    second->run(halfAnHour / 2);
    loaded->run(halfAnHour / 2);
    EXPECT_EQ(second->fingerprint(), first->fingerprint());
    EXPECT_EQ(loaded->fingerprint(), first->fingerprint());
    EXPECT_EQ(loaded->canonicalState(), first->canonicalState());
}

} // namespace
} // namespace om

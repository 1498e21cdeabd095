// A keep and a roadwatch lodge raised, staffed and stocked by the ordinary economy; soldiers posted
// there eat and drink from them, and the run plays out the same twice and across a save.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Simulation/WorldStateLoading.hpp"
#include "OstrelCore/Systems/Lodge/Lodge.hpp"
#include "OstrelCoreTests/Economy/EconomyFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using namespace test;

struct Outpost {
    std::shared_ptr<Simulation> sim;
    std::int64_t keep = 0;
    std::int64_t lodge = 0;
    std::vector<std::int64_t> soldiers; // two in the keep, one at the lodge
};

void stockHall(Simulation& sim, std::initializer_list<std::pair<Good, int>> goods) {
    for (const auto& [good, count] : goods)
        for (int k = 0; k < count; ++k)
            stockItem(sim, sim.state.hall, good, ItemSlot::storage);
}

// The keep and the lodge as sites on the hall's road, with their materials in the hall.
Outpost outpost() {
    Outpost o;
    o.sim = meadowRealm(48, 40, {12, 12});
    Simulation& sim = *o.sim;
    o.keep = place(sim, BuildingType::ostrelwardKeep, {20, 12}, false);
    o.lodge = place(sim, BuildingType::roadwatchLodge, {26, 12}, false);
    lay(sim, rowTiles(13, 12, 20));
    lay(sim, rowTiles(13, 20, 26));
    stockHall(sim,
              {{Good::stone, 32}, {Good::plank, 20}, {Good::bricks, 8}, {Good::iron, 2}, {Good::cloth, 2}});
    return o;
}

// Runs until the keep stands and the lodge has its keeper, brings meals and beer to the hall and lets
// the lodge stock up, then posts three soldiers whose drink falls due soon.
void raiseAndMan(Outpost& o) {
    Simulation& sim = *o.sim;
    const auto ready = [&] {
        const Building& keep = building(sim, o.keep);
        const Building& lodge = building(sim, o.lodge);
        return !keep.construction && !lodge.construction && !lodge.workers.empty();
    };
    while (sim.state.tick < 30000 && !ready())
        sim.step();
    ASSERT_TRUE(ready()) << "keep or lodge not raised and staffed by tick " << sim.state.tick;
    stockHall(sim, {{Good::bread, 40}, {Good::beer, 20}});
    // The keeper's own cycle eats nothing of the lodge's stock: only its garrison does.
    const auto meals = [&] { return sim.units(building(sim, o.lodge).inputs, Goods::meals); };
    const std::int64_t until = sim.state.tick + 6000;
    while (sim.state.tick < until && meals() == 0)
        sim.step();
    const std::int64_t stocked = meals();
    ASSERT_GT(stocked, 0);
    sim.run(1200);
    EXPECT_GE(meals(), stocked);
    for (const Tile at : {Tile{16, 16}, Tile{17, 16}, Tile{30, 16}}) {
        const std::int64_t id = sim.debugSpawnSoldier(Profession::swordsman, at, 0);
        sim.state.workers.find(id)->soldier->beerDue = sim.state.tick + 400;
        o.soldiers.push_back(id);
    }
    EXPECT_EQ(sim.garrisonKeep({o.soldiers[0], o.soldiers[1]}, o.keep).moving.size(), 2u);
    EXPECT_EQ(sim.postToLodge({o.soldiers[2]}, o.lodge).posted.size(), 1u);
}

TEST(OutpostRun, KeepAndLodgeFeedTheirSoldiersTheSameTwiceAndAcrossASave) {
    Outpost first = outpost();
    Outpost second = outpost();
    raiseAndMan(first);
    raiseAndMan(second);
    ASSERT_EQ(first.sim->fingerprint(), second.sim->fingerprint());
    first.sim->run(1500);
    second.sim->run(1500);
    ASSERT_EQ(first.sim->fingerprint(), second.sim->fingerprint());

    const std::string saved = json::write(json::toJson(second.sim->saveState()));
    auto loaded = Simulation::load(WorldStateLoading::decode(saved));
    for (Simulation* sim : {first.sim.get(), second.sim.get(), loaded.get()})
        sim->run(3000);
    EXPECT_EQ(second.sim->fingerprint(), first.sim->fingerprint());
    EXPECT_EQ(loaded->fingerprint(), first.sim->fingerprint());
    EXPECT_EQ(loaded->canonicalState(), first.sim->canonicalState());

    // Both fed their garrison every minute and poured each soldier his drink.
    Simulation& sim = *first.sim;
    const Building& keep = building(sim, first.keep);
    const Building& lodge = building(sim, first.lodge);
    EXPECT_GE(keep.keep->mealsEaten.value_or(0), 3);
    EXPECT_GE(lodge.lodge->mealsServed.value_or(0), 3);
    EXPECT_EQ(sim.keepService(first.keep), KeepService::of(KeepService::Kind::supplied));
    EXPECT_EQ(Lodge::service(sim, lodge), Lodge::Service::of(Lodge::Service::Kind::supplied));
    EXPECT_EQ(Lodge::statusLine(sim, lodge).en, "Garrison 1/2 · supplied");
    for (const std::int64_t id : first.soldiers) {
        const SoldierState& s = *sim.state.workers.find(id)->soldier;
        EXPECT_TRUE(s.lastBeerTick) << id;
        EXPECT_FALSE(s.thirsty) << id;
    }
    EXPECT_EQ(sim.keepGarrison(first.keep), (std::vector{first.soldiers[0], first.soldiers[1]}));
    EXPECT_GE(sim.state.counters.eaten["beer"], 3);
}

} // namespace
} // namespace om

// A six-realm huge match with heavy logistics, as a strong player's late settlement would be: every
// realm on the mid-game estate with a denser grid (a joining road at every other flag column) and six
// storehouses, each sending away large stocks it does not accept, so that thousands of goods are bound
// somewhere at once.
#pragma once

#include "Support/MidGameMatch.hpp"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace om::test {

namespace heavy {

inline midgame::EstateShape estateShape() {
    midgame::EstateShape shape;
    shape.joinEvery = 2;
    shape.freeSettlers = 170;
    shape.stockStores = false;
    shape.plan = {{BuildingType::storehouse, 6, true}, {BuildingType::sawmill, 10, true},
                  {BuildingType::windmill, 10, true},  {BuildingType::butcher, 8, true},
                  {BuildingType::cottage, 16, true},   {BuildingType::cottage, 1, false},
                  {BuildingType::longhouse, 1, false}, {BuildingType::statue, 2, false}};
    return shape;
}

// What one storehouse holds at the start and what it does not accept.
struct StoreStock {
    std::vector<std::pair<Good, std::int64_t>> goods;
    std::vector<Good> rejected;
};

// Lays out one realm's estate. The first three storehouses send away their logs, grain and pigs, the
// fourth its stone, and the last two everything they hold.
inline void buildEstate(Simulation& sim) {
    midgame::buildEstate(sim, estateShape());
    std::vector<std::int64_t> stores;
    for (const std::int64_t id : sim.state.buildings.ids())
        if (sim.state.buildings.find(id)->type == BuildingType::storehouse) stores.push_back(id);
    using G = Good;
    const StoreStock stocks[] = {
        {{{G::log, 300}, {G::bread, 50}, {G::plank, 40}}, {G::log}},
        {{{G::grain, 300}, {G::fish, 50}}, {G::grain}},
        {{{G::pig, 200}, {G::bread, 50}}, {G::pig}},
        {{{G::stone, 1300}, {G::fish, 50}, {G::log, 60}}, {G::stone}},
        {{{G::log, 250}, {G::grain, 200}, {G::bread, 100}, {G::fish, 100}},
         {G::log, G::grain, G::bread, G::fish}},
        {{{G::log, 250}, {G::grain, 200}, {G::pig, 100}, {G::bread, 100}},
         {G::log, G::grain, G::pig, G::bread}},
    };
    for (std::size_t k = 0; k < stores.size() && k < std::size(stocks); ++k) {
        for (const auto& [good, count] : stocks[k].goods)
            midgame::stock(sim, stores[k], good, count);
        Building& store = *sim.state.buildings.find(stores[k]);
        for (const Good good : stocks[k].rejected)
            store.policies[std::string(caseName(good))] = StoragePolicy::reject;
    }
}

} // namespace heavy

// The heavy-logistics match with every realm's estate laid out, stepped `warmUp` ticks.
inline std::shared_ptr<Simulation> heavyLogisticsMatch(std::int64_t warmUp) {
    return estateMatch(warmUp, [](Simulation& realm) { heavy::buildEstate(realm); });
}

} // namespace om::test

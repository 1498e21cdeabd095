// Developer spawns into the hall, with their two goods tables.
#include "OstrelCore/DebugCheats/DebugCheats.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::DebugCheats {

const std::vector<Good>& toolGoods() {
    static const std::vector<Good> goods = [] {
        std::vector<Good> list(Goods::toolKinds.begin(), Goods::toolKinds.end());
        list.push_back(Good::weapons);
        return list;
    }();
    return goods;
}

const std::vector<std::pair<Good, std::int64_t>>& softLockKit() {
    static const std::vector<std::pair<Good, std::int64_t>> kit = [] {
        std::vector<std::pair<Good, std::int64_t>> list;
        for (const Good g : toolGoods())
            list.emplace_back(g, 5);
        list.insert(list.end(), {{Good::bread, 10},
                                 {Good::fish, 10},
                                 {Good::meat, 10},
                                 {Good::iron, 6},
                                 {Good::ironOre, 6},
                                 {Good::coal, 6},
                                 {Good::plank, 20},
                                 {Good::stone, 20}});
        return list;
    }();
    return kit;
}

bool debugSpawnIntoHall(Simulation& sim, Good good, std::int64_t count) {
    const std::int64_t hall = sim.state.hall;
    if (!sim.state.buildings.find(hall)) return false;
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t id = sim.createItem(
            good, std::nullopt, ItemLocation::building(hall, ItemSlot::storage), ItemSource::debug);
        sim.state.items.find(id)->log(sim.state.tick, "Debug spawn");
        listItem(sim, *sim.state.buildings.find(hall), StockList::storage, id);
    }
    return count >= 1;
}

bool debugSpawnToolsKit(Simulation& sim, std::int64_t countPerKind) {
    if (!sim.state.buildings.find(sim.state.hall)) return false;
    for (const Good g : toolGoods())
        debugSpawnIntoHall(sim, g, countPerKind);
    return true;
}

bool debugSpawnSoftLockKit(Simulation& sim) {
    if (!sim.state.buildings.find(sim.state.hall)) return false;
    for (const auto& [good, count] : softLockKit())
        debugSpawnIntoHall(sim, good, count);
    return true;
}

} // namespace om::DebugCheats

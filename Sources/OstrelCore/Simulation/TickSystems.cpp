// The standard table of the systems one tick calls, and the schedule of the periodic ones.
#include "OstrelCore/Simulation/TickSystems.hpp"

#include "OstrelCore/Coop/SeatOrder/SeatOrder.hpp"
#include "OstrelCore/Economy/Trade/TradeSystem.hpp"
#include "OstrelCore/Rival/Diplomacy/Diplomacy.hpp"
#include "OstrelCore/Rival/Frontier/Frontier.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Chronicle/Chronicle.hpp"
#include "OstrelCore/Systems/Contentment/Contentment.hpp"
#include "OstrelCore/Systems/DeerSystem/DeerSystem.hpp"
#include "OstrelCore/Systems/DonkeySystem/DonkeySystem.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCore/Systems/Lodge/Lodge.hpp"
#include "OstrelCore/Systems/NeedsSystem/NeedsSystem.hpp"
#include "OstrelCore/Systems/OstrelwardKeep/KeepSystem.hpp"
#include "OstrelCore/Systems/Residency/Residency.hpp"
#include "OstrelCore/Systems/TomorrowsPromise/TomorrowsPromise.hpp"
#include "OstrelCore/Systems/WolfSystem/WolfSystem.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"
#include "OstrelCore/Systems/WorldSystems/FloraSystem.hpp"
#include "OstrelCore/Systems/WorldSystems/TerritorySystem.hpp"

namespace om {

const TickSystems& TickSystems::standard() {
    static const TickSystems table{
        .applyDueSeatOrders = &SeatOrder::applyDue,
        .validateRoutes = &EconomySystem::validateRoutes,
        .dispatch = &EconomySystem::dispatch,
        .assignWorkers = &EconomySystem::assignWorkers,
        .residency = &Residency::update,
        .workers = &WorkerSystem::update,
        .donkeys = &DonkeySystem::update,
        .finishFlagRemovals = [](Simulation& sim) { sim.finishFlagRemovals(); },
        .trade = &TradeSystem::update,
        .lodges = &Lodge::update,
        .fallingTrees = &FloraSystem::updateFalling,
        .growPlants = &FloraSystem::grow,
        .decayTraffic = &EconomySystem::decayTraffic,
        .exploreAroundWorkers = &TerritorySystem::exploreAroundWorkers,
        .growPopulation = &EconomySystem::growPopulation,
        .chronicle = &Chronicle::update,
        .eat = &Contentment::eat,
        .drinkAtHome = &Contentment::drinkAtHome,
        .checkPromise = &TomorrowsPromise::check,
        .wearPottery = &Contentment::wearPottery,
        .collectTithe = &Contentment::collectTithe,
        .targetPopularity = &Contentment::targetPopularity,
        .needs = &NeedsSystem::update,
        .serveKeep = &KeepSystem::serve,
        .wolves = &WolfSystem::update,
        .deer = &DeerSystem::update,
        .diplomacy = &Diplomacy::update,
        .frontier = &Frontier::update,
    };
    return table;
}

const TickSchedule& TickSchedule::standard() {
    static const TickSchedule schedule{
        .dispatch = {10, 0},
        .assignWorkers = {20, 5},
        .residency = {100, 41},
        .lodges = {20, 7},
        .plants = {20, 11},
        .exploreAroundWorkers = {20, 13},
        .growPopulation = {EconomySystem::growthTicks, 17},
        .chronicle = {40, 23},
        .contentment = {Contentment::periodTicks, 29},
        .needs = {NeedsSystem::periodTicks, 3},
        .serveKeep = {20, 7},
    };
    return schedule;
}

} // namespace om

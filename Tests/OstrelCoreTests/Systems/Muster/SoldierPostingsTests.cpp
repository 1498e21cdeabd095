// The posting index (tower, hold, lodge and keep → soldiers) against a scan of every soldier after each
// step of a run of orders, deaths, dismissals and posts that lapse by themselves.
#include "OstrelCore/Systems/Lodge/Lodge.hpp"
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"

#include "MusterFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using P = Profession;

// The soldiers whose state names the key, ascending, by a scan of the realm's soldiers.
template <class Field, class Key>
std::vector<std::int64_t> scan(const Simulation& sim, Field field, const Key& key) {
    std::vector<std::int64_t> ids;
    for (const std::int64_t id : sim.soldierIDs())
        if ((*sim.state.workers.find(id)->soldier).*field == key) ids.push_back(id);
    return ids;
}

TEST(SoldierPostings, EveryAnswerEqualsAScanAfterEveryStep) {
    auto sim = test::meadowRealm(64, 64, {20, 20});
    const std::int64_t barracks = test::barracksAt(*sim, {24, 20});
    const std::int64_t tower =
        sim->placeBuildingUnchecked(BuildingType::watchtower, {30, 30}, true, Facing::south);
    const std::int64_t keep =
        sim->placeBuildingUnchecked(BuildingType::ostrelwardKeep, {40, 30}, true, Facing::south);
    const std::int64_t lodge =
        sim->placeBuildingUnchecked(BuildingType::roadwatchLodge, {30, 40}, true, Facing::south);
    std::vector<std::int64_t> ids;
    for (int k = 0; k < 8; ++k)
        ids.push_back(sim->debugSpawnSoldier(k % 2 ? P::archer : P::spearman, {34 + k, 20}, barracks));

    const auto check = [&](const char* step) {
        EXPECT_EQ(sim->towerGarrison(tower), scan(*sim, &SoldierState::tower, tower)) << step;
        EXPECT_EQ(sim->keepGarrison(keep), scan(*sim, &SoldierState::keep, keep)) << step;
        EXPECT_EQ(Lodge::posted(*sim, lodge), scan(*sim, &SoldierState::lodge, lodge)) << step;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"archers up", [&] { sim->garrisonTower(ids, tower); }},
        {"keep posted", [&] { sim->garrisonKeep(ids, keep); }},
        {"lodge posted",
         [&] {
             sim->postToLodge({ids[0], ids[2], ids[4]}, lodge);
         }},
        {"a march",
         [&] {
             sim->orderSoldiers({ids[1], ids[0]}, {50, 50});
         }},
        {"a fall", [&] { sim->soldierFalls(ids[3]); }},
        {"a dismissal", [&] { sim->dismissSoldier(ids[2]); }},
        {"new soldiers",
         [&] {
             ids.push_back(sim->debugSpawnSoldier(P::archer, {30, 31}, barracks));
             sim->state.workers.find(ids.back())->soldier->tower = tower;
         }},
        {"ticks",
         [&] {
             for (int t = 0; t < 40; ++t)
                 for (const std::int64_t id : sim->soldierIDs())
                     SoldierSystem::update(*sim, id, barracks);
         }},
        {"posts again",
         [&] {
             sim->garrisonTower(ids, tower);
             sim->garrisonKeep(ids, keep);
         }},
        {"stood down",
         [&] {
             sim->standDownTower(tower);
             sim->standDownKeep(keep);
             sim->releaseLodge(lodge);
         }},
    };
    for (const auto& [name, step] : steps) {
        step();
        check(name);
    }
}

} // namespace
} // namespace om

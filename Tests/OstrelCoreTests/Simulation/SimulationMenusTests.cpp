// The build menu a realm offers and the names it gives the seats of its match.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Rival/Frontier/Frontier.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace om {
namespace {

using namespace test;

TEST(SimulationMenus, BuildMenuOffersTheTradePostOnlyWithTrade) {
    const auto sim = meadowRealm();
    const std::vector<BuildingType>& all = BuildingCatalog::buildable();
    ASSERT_NE(std::find(all.begin(), all.end(), BuildingType::tradePost), all.end());

    std::vector<BuildingType> withoutPost = all;
    std::erase(withoutPost, BuildingType::tradePost);
    const auto menu = [&] {
        return std::vector<BuildingType>(sim->buildMenu().begin(), sim->buildMenu().end());
    };
    EXPECT_EQ(menu(), withoutPost);

    sim->state.trade = TradeState{};
    EXPECT_EQ(menu(), all);
}

TEST(SimulationMenus, RealmNameOfASoloRealm) {
    const auto sim = meadowRealm();
    EXPECT_EQ(sim->realmName(0), "Realm 0");
    EXPECT_EQ(sim->realmName(1), "Realm 1");
    EXPECT_EQ(sim->realmName(-1), "Realm -1");
    sim->state.playerName = "Ada";
    EXPECT_EQ(sim->realmName(0), "Ada");
    EXPECT_EQ(sim->realmName(1), "Realm 1");
}

TEST(SimulationMenus, RealmNameFallsBackFromTheRealmToThePlayerToTheSeat) {
    const auto world = meadowRealm();
    std::vector<std::unique_ptr<Simulation>> rivals;
    rivals.push_back(meadowRealm());
    rivals.push_back(meadowRealm());
    Simulation& first = *rivals[0];
    Simulation& second = *rivals[1];
    Frontier::attach(*world, std::move(rivals));
    world->state.playerName = "Ada";
    first.state.realm =
        RealmInfo{"Fernhollow", true, RivalDifficulty::steady, std::nullopt, std::nullopt, std::nullopt};
    second.state.playerName = "Bo"; // only seat 0 goes by its player's name

    for (const Simulation* asker : {world.get(), &first, &second}) {
        EXPECT_EQ(asker->realmName(0), "Ada");
        EXPECT_EQ(asker->realmName(1), "Fernhollow");
        EXPECT_EQ(asker->realmName(2), "Realm 2");
        EXPECT_EQ(asker->realmName(3), "Realm 3");
    }
    world->state.realm = RealmInfo{"Oakmere", false, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(second.realmName(0), "Oakmere");
}

} // namespace
} // namespace om

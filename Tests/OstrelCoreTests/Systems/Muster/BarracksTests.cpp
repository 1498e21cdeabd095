// The barracks: kits and kegs, what is lacking, why a hire is refused, the drillmaster's step, the
// end of a drill, the input caps and the barracks orders.
#include "OstrelCore/Systems/Muster/Barracks.hpp"

#include "MusterFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using P = Profession;
using G = Good;

class BarracksRules : public ::testing::Test {
  protected:
    std::unique_ptr<Simulation> sim = test::meadowRealm();
    std::int64_t id = test::barracksAt(*sim, {14, 8});
    Building& b() { return *sim->state.buildings.find(id); }
    void soldiers(int n, std::int64_t tier = 0) {
        for (int i = 0; i < n; ++i) {
            const std::int64_t s = sim->debugSpawnSoldier(P::archer, {10, 12}, id);
            if (tier > 0) sim->state.workers.find(s)->soldier->tier = tier;
        }
    }
    Worker drillmaster() {
        Worker w;
        w.id = 999;
        w.phase = WorkerPhase::inside;
        return w;
    }
    std::string work() {
        Worker w = drillmaster();
        Barracks::work(*sim, w, b());
        return b().status.detail;
    }
};

TEST_F(BarracksRules, KegsCountABeerOrTwoCiders) {
    struct Case {
        std::initializer_list<G> goods;
        std::int64_t kegs;
        std::vector<std::string> lacking;
    };
    const Case cases[] = {
        {{G::bow, G::leatherArmor, G::cider}, 0, {"beer or 2 cider"}},
        {{G::bow, G::leatherArmor, G::cider, G::cider}, 1, {}},
        {{G::cider, G::beer}, 1, {"bow", "leather armour"}},
        {{}, 0, {"bow", "leather armour", "beer or 2 cider"}},
    };
    for (const Case& c : cases) {
        auto fresh = test::meadowRealm();
        const std::int64_t at = test::barracksAt(*fresh, {14, 8});
        test::stock(*fresh, at, c.goods);
        const Building& building = *fresh->state.buildings.find(at);
        EXPECT_EQ(Barracks::kegs(*fresh, building), c.kegs);
        EXPECT_EQ(Barracks::lacking(*fresh, building, P::archer), c.lacking);
    }
}

TEST_F(BarracksRules, AKitTakesTheBeerOrBothCiders) {
    test::stock(*sim, id, {G::cider, G::bow, G::beer, G::leatherArmor});
    const std::vector<std::int64_t> items = *Barracks::kitItems(*sim, b(), P::archer);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(sim->state.items.find(items[2])->good, G::beer);

    auto ciders = test::meadowRealm();
    const std::int64_t at = test::barracksAt(*ciders, {14, 8});
    test::stock(*ciders, at, {G::cider, G::bow, G::cider, G::leatherArmor});
    EXPECT_EQ(Barracks::kitItems(*ciders, *ciders->state.buildings.find(at), P::archer)->size(), 4u);
}

TEST_F(BarracksRules, AnOstrelguardNeedsTwoCoins) {
    test::stock(*sim, id, {G::sword, G::armor, G::coin, G::beer});
    EXPECT_EQ(Barracks::kitsReady(*sim, b(), P::ostrelguard), 0);
    EXPECT_EQ(Barracks::lacking(*sim, b(), P::ostrelguard), (std::vector<std::string>{"gold coins"}));
    EXPECT_FALSE(Barracks::kitItems(*sim, b(), P::ostrelguard));
    test::stock(*sim, id, {G::coin});
    EXPECT_EQ(Barracks::kitsReady(*sim, b(), P::ostrelguard), 1);
    EXPECT_TRUE(Barracks::lacking(*sim, b(), P::ostrelguard).empty());
    EXPECT_EQ(Barracks::kitItems(*sim, b(), P::ostrelguard)->size(), 5u);
}

TEST_F(BarracksRules, HireBlockersInTheirOrder) {
    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::barracks, {20, 8}, false, Facing::south);
    EXPECT_EQ(sim->hireSoldier(4242, P::archer), "No building here");
    EXPECT_EQ(sim->hireSoldier(id, P::carrier), "Only a Barracks hires soldiers");
    EXPECT_EQ(sim->hireSoldier(sim->state.hall, P::archer), "Only a Barracks hires soldiers");
    EXPECT_EQ(sim->hireSoldier(site, P::archer), "The Barracks isn't built yet");
    b().workStopped = true;
    EXPECT_EQ(sim->hireSoldier(id, P::archer), "Work is stopped here — resume it to hire");
    b().workStopped.reset();
    b().workers.clear();
    EXPECT_EQ(sim->hireSoldier(id, P::archer), "No drillmaster yet — one moves in from the Ostrel Hall");
    b().workers = {999};
    b().training = P::spearman;
    EXPECT_EQ(sim->hireSoldier(id, P::archer),
              "A new spearman is drilling — hire the next one once that drill is done");
    b().training.reset();
    b().hire = P::crossbowman;
    EXPECT_EQ(sim->hireSoldier(id, P::archer),
              "A crossbowman is already hired — waiting for the drillmaster");
    b().hire.reset();
    EXPECT_EQ(sim->hireSoldier(id, P::archer),
              "No archer's kit in the stockpile — needs bow, leather armour, beer or 2 cider");
    test::stock(*sim, id, {G::bow, G::leatherArmor, G::beer});
    sim->state.buildings.find(sim->state.hall)->population = 0;
    EXPECT_EQ(sim->hireSoldier(id, P::archer), "No free settler in the Ostrel Hall to recruit");
    soldiers(8);
    EXPECT_EQ(sim->hireSoldier(id, P::archer), "Full muster — 8 soldiers is all one barracks keeps in beer");
}

TEST_F(BarracksRules, AHireIsStoredForAnyKindWithAKit) {
    b().trains = std::vector{P::swordsman};
    test::stock(*sim, id, {G::bow, G::leatherArmor, G::beer});
    EXPECT_EQ(sim->hireSoldier(id, P::archer), std::nullopt);
    EXPECT_EQ(b().hire, P::archer);
}

TEST_F(BarracksRules, FullMusterDropsTheHire) {
    test::stock(*sim, id, {G::bow, G::leatherArmor, G::beer});
    b().hire = P::archer;
    soldiers(8);
    EXPECT_EQ(work(), "Full muster — 8 soldiers is all one barracks keeps in beer");
    EXPECT_FALSE(b().hire);
}

TEST_F(BarracksRules, BeerIsSavedForTheThirsty) {
    test::stock(*sim, id, {G::bow, G::leatherArmor, G::beer, G::beer});
    soldiers(2);
    for (const std::int64_t s : Barracks::soldiers(*sim, id))
        sim->state.workers.find(s)->soldier->thirsty = true;
    b().hire = P::archer;
    EXPECT_EQ(work(), "Saving the beer for 2 thirsty soldiers before drilling the hired archer");
    EXPECT_EQ(b().status.kind, BuildingStatus::Kind::waiting);
    sim->state.workers.find(Barracks::soldiers(*sim, id).front())->soldier->thirsty = false;
    Worker w = drillmaster();
    const std::int64_t population = sim->hall()->population;
    EXPECT_TRUE(Barracks::work(*sim, w, b()));
    EXPECT_EQ(b().training, P::archer);
    EXPECT_EQ(Barracks::kegs(*sim, b()), 1);
    EXPECT_EQ(sim->hall()->population, population - 1);
    EXPECT_EQ(w.phase, WorkerPhase::crafting);
    EXPECT_EQ(w.timer, 240);
    EXPECT_EQ(w.intent, "Drilling a recruit as an archer");
    EXPECT_EQ(sim->state.counters.eaten.at("beer"), 1);
}

TEST_F(BarracksRules, OneThirstyAndOneKegWait) {
    test::stock(*sim, id, {G::bow, G::leatherArmor, G::beer});
    soldiers(1);
    sim->state.workers.find(Barracks::soldiers(*sim, id).front())->soldier->thirsty = true;
    b().hire = P::archer;
    EXPECT_EQ(work(), "Saving the beer for 1 thirsty soldier before drilling the hired archer");
}

TEST_F(BarracksRules, NoFreeSettlerBlocksAndKeepsTheHire) {
    test::stock(*sim, id, {G::bow, G::leatherArmor, G::beer});
    sim->state.buildings.find(sim->state.hall)->population = 0;
    b().hire = P::archer;
    EXPECT_EQ(work(), "A archer is hired — but no free settler in the Ostrel Hall to recruit");
    EXPECT_EQ(b().status.kind, BuildingStatus::Kind::blocked);
    EXPECT_EQ(b().hire, P::archer);
}

TEST_F(BarracksRules, StatusListsReadyKitsOfEveryKindButStockpilesOnlyTheAllowed) {
    b().trains = std::vector{P::swordsman, P::archer};
    EXPECT_EQ(
        work(),
        "Stockpiling kits — swordsman: sword, iron armour, beer or 2 cider · archer: bow, leather armour, "
        "beer or 2 cider");
    test::stock(*sim, id, {G::spear, G::leatherArmor, G::beer});
    EXPECT_EQ(work(), "Kits ready (1 spearman) — hire a recruit to drill");
    EXPECT_EQ(b().status.kind, BuildingStatus::Kind::idle);
}

TEST_F(BarracksRules, TheDrillEndsWithANamedSoldierOnAFreePost) {
    soldiers(1);
    const Tile taken = *sim->state.workers.find(Barracks::soldiers(*sim, id).front())->soldier->post;
    sim->state.workers.find(Barracks::soldiers(*sim, id).front())->soldier->post = b().flagTile();
    b().training = P::spearman;
    sim->run(0);
    const std::int64_t tick = sim->state.tick;
    Barracks::finishTraining(*sim, b());
    const std::vector<std::int64_t> mine = Barracks::soldiers(*sim, id);
    ASSERT_EQ(mine.size(), 2u);
    const Worker& recruit = *sim->state.workers.find(mine.back());
    EXPECT_EQ(recruit.profession, P::spearman);
    EXPECT_FALSE(recruit.name.empty());
    EXPECT_EQ(recruit.speed, 0.0484);
    EXPECT_EQ(recruit.intent, "Mustering by the barracks flag");
    EXPECT_NE(recruit.soldier->post, b().flagTile());
    EXPECT_EQ(recruit.soldier->beerDue, tick + 14400);
    EXPECT_EQ(recruit.soldier->lastBeerTick, tick);
    EXPECT_FALSE(b().training);
    EXPECT_EQ(b().producedCount, 1);
    EXPECT_EQ(sim->state.counters.produced.at("spearman"), 1);
    (void)taken;
}

TEST_F(BarracksRules, InputCaps) {
    EXPECT_EQ(Barracks::inputCap(*sim, b(), G::beer), 3);
    EXPECT_EQ(Barracks::inputCap(*sim, b(), G::coin), 0);
    EXPECT_EQ(Barracks::inputCap(*sim, b(), G::sword), 4);
    soldiers(5);
    b().hire = P::archer;
    EXPECT_EQ(Barracks::inputCap(*sim, b(), G::sword), 2);
    EXPECT_EQ(Barracks::inputCap(*sim, b(), G::cider), 6);
    EXPECT_EQ(Barracks::inputCap(*sim, b(), G::coin), 4);
    for (const std::int64_t s : Barracks::soldiers(*sim, id))
        sim->state.workers.find(s)->soldier->tier = 2;
    EXPECT_EQ(Barracks::inputCap(*sim, b(), G::coin), 0);
    b().trains = std::vector{P::ostrelguard};
    EXPECT_EQ(Barracks::inputCap(*sim, b(), G::coin), 2);
    b().hire.reset();
    soldiers(3);
    EXPECT_EQ(Barracks::inputCap(*sim, b(), G::beer), 7);
    EXPECT_EQ(Barracks::inputCap(*sim, b(), G::sword), 0);
}

TEST_F(BarracksRules, SetTrainingKeepsSoldierKindsOnly) {
    sim->setTraining(id, std::vector{P::swordsman, P::carrier, P::swordsman});
    EXPECT_EQ(b().trains, (std::vector{P::swordsman, P::swordsman}));
    sim->setTraining(id, std::vector{P::carrier});
    EXPECT_FALSE(b().trains);
    sim->setTraining(id, std::vector<Profession>{});
    EXPECT_FALSE(b().trains);
    EXPECT_EQ(Barracks::allowed(b()), (std::vector{P::archer, P::swordsman, P::spearman, P::crossbowman}));
    sim->setTraining(sim->state.hall, std::vector{P::archer});
    EXPECT_FALSE(sim->hall()->trains);
}

} // namespace
} // namespace om

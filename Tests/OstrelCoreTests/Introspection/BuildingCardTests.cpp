// The building card against small golden fixtures: a construction site, workshops, the hall, a home,
// a barracks, the keep under construction and finished, a lodge, a lookout tower, a donkey farm, a
// village green and a trade post; texts, tones, links and highlights.
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCoreTests/Introspection/InspectorFixture.hpp"
#include "OstrelCoreTests/Roads/RoadFixture.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace om {
namespace {

using test::cardText;
using test::sectionText;
using test::stockItem;
using Lines = std::vector<std::string>;

std::string n(std::int64_t id) { return std::to_string(id); }

struct Village {
    std::unique_ptr<Simulation> sim = test::meadowRealm(40, 40, {8, 8});
    RouteReader routes;

    std::int64_t place(BuildingType type, Tile at, bool finished = true) {
        return sim->placeBuildingUnchecked(type, at, finished, Facing::south);
    }
    Building& building(std::int64_t id) { return *sim->state.buildings.find(id); }
    Worker& worker(std::int64_t id) { return *sim->state.workers.find(id); }
    // A settler on the building's staff, inside and at work.
    std::int64_t staff(std::int64_t at, Profession profession) {
        const std::int64_t id = test::settler(*sim, WorkerJob::staff(at), profession);
        worker(id).intent = "";
        building(at).workers.push_back(id);
        return id;
    }
    InspectorModel card(std::int64_t id) {
        std::optional<InspectorModel> model = Inspector::inspectBuilding(*sim, routes, id);
        EXPECT_TRUE(model);
        return model ? *model : InspectorModel{};
    }
    std::string name(std::int64_t worker) { return this->worker(worker).name; }
};

TEST(BuildingCard, MissingIdsGiveNoCard) {
    RouteReader routes;
    Village v;
    const std::int64_t gone = v.place(BuildingType::woodcutter, {14, 8});
    v.sim->demolishBuilding(gone);
    const auto slots = static_cast<std::int64_t>(v.sim->state.buildings.slotCount());
    for (const std::int64_t id : {std::int64_t{0}, std::int64_t{-3}, slots + 1, gone})
        EXPECT_FALSE(Inspector::inspectBuilding(*v.sim, routes, id)) << id;
}

TEST(BuildingCard, ConstructionSiteWithMaterialsOnTheWay) {
    Village v;
    const std::int64_t site = v.place(BuildingType::woodcutter, {14, 8}, false);
    v.building(site).construction->used = {{Good::plank, 1}};
    const std::int64_t plank = stockItem(*v.sim, site, Good::plank);
    // A stone is on its way from the hall's flag, with no road to bring it yet.
    const std::int64_t stone = v.sim->createItem(Good::stone, std::nullopt, ItemLocation::node(1));
    v.sim->state.items.find(stone)->destination = site;
    v.building(site).incoming.push_back(stone);
    const std::int64_t builder = test::settler(*v.sim, WorkerJob::builder(site), Profession::builder);
    v.building(site).construction->builder = builder;
    v.building(site).status = BuildingStatus::waiting("Waiting for stone");

    const InspectorModel card = v.card(site);
    EXPECT_EQ(test::sectionTitles(card), (Lines{"", "Materials", "On the way (1)", "Debug"}));
    EXPECT_EQ(card.title, "WOODCUTTER'S LODGE");
    EXPECT_EQ(card.subtitle, "#" + n(site) + " · Fells mature trees and brings back logs.");
    EXPECT_EQ(sectionText(card, ""), (Lines{"Construction | 0% | good",
                                            "Builder | " + v.name(builder) + " (Builder #" + n(builder) +
                                                ") | normal -> worker#" + n(builder),
                                            "Waiting because | Waiting for stone | warn"}));
    EXPECT_EQ(sectionText(card, "Materials"),
              (Lines{"Planks | 2 / 2 | good", "Stone | 0 / 1  (+1 on the way) | normal"}));
    EXPECT_EQ(
        sectionText(card, "On the way (1)"),
        (Lines{"Stone #" + n(stone) + " | — · waiting at Building flag #1 | normal -> item#" + n(stone)}));
    const Lines debug = sectionText(card, "Debug");
    ASSERT_GE(debug.size(), 4u);
    EXPECT_EQ(debug.back(), "Input items | #" + n(plank) + " | normal");
    EXPECT_EQ(card.highlightWorkers, (std::vector<std::int64_t>{builder}));
    EXPECT_EQ(card.highlightNodes, (std::vector<std::int64_t>{v.building(site).flagNode}));
    EXPECT_TRUE(card.highlightPath.empty());
}

TEST(BuildingCard, WorkshopStaffInputsOutputsAndDebug) {
    Village v;
    const std::int64_t saw = v.place(BuildingType::sawmill, {18, 8});
    const std::int64_t sawyer = v.staff(saw, Profession::sawyer);
    const std::int64_t resting = v.staff(saw, Profession::sawyer);
    v.worker(resting).phase = WorkerPhase::inside;
    v.worker(resting).timer = 3;
    v.worker(resting).intent = "Sawing";
    const std::int64_t log = stockItem(*v.sim, saw, Good::log);
    stockItem(*v.sim, saw, Good::log);
    const std::int64_t out = stockItem(*v.sim, saw, Good::plank, ItemSlot::output);
    v.building(saw).status = BuildingStatus::working();
    v.building(saw).efficiency = 0.875;
    v.building(saw).producedCount = 12;
    v.building(saw).priority = BuildingPriority::high;

    const InspectorModel card = v.card(saw);
    EXPECT_EQ(sectionText(card, ""),
              (Lines{"Worker | " + v.name(sawyer) + " – Working | normal -> worker#" + n(sawyer),
                     "Worker | " + v.name(resting) + " – Resting | normal -> worker#" + n(resting),
                     "Input | Logs 2 / 4 | normal", "Output | Planks 1 / 4 | normal",
                     "Efficiency | 88% | normal", "Produced | 12 | normal", "Status | Working | good"}));
    EXPECT_EQ(sectionText(card, "Debug"),
              (Lines{"Priority | High | normal", "Tile | (18,8) | normal",
                     "Flag | Building flag #" + n(v.building(saw).flagNode) + " | normal -> node#" +
                         n(v.building(saw).flagNode),
                     "Placed | 0 s ago | normal", "Demand | Logs × 4 · score 80 | normal",
                     "Input items | #" + n(log) + " #" + n(log + 1) + " | normal",
                     "Output items | #" + n(out) + " | normal"}));
    EXPECT_EQ(card.highlightWorkers, (std::vector<std::int64_t>{sawyer, resting}));
}

TEST(BuildingCard, FarmAtHalfRateBeforeItsEnlargement) {
    Village v;
    const std::int64_t farm = v.place(BuildingType::farm, {14, 14});
    v.building(farm).workRateSetting = WorkRate::half;
    v.building(farm).workStopped = true;
    const Lines rows = sectionText(v.card(farm), "");
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "Work rate | 50% · each cycle takes 2× as long | warn");
    EXPECT_EQ(rows[1].substr(0, 26), "Upgrade | Large Farmstead:");
    EXPECT_NE(rows[1].find(" · room for a second worker | dim"), std::string::npos) << rows[1];
    EXPECT_EQ(rows[2], "Worker | None (stopped) | warn");
    EXPECT_EQ(rows.back(), "Waiting because | Stopped — no production until resumed | warn");
}

TEST(BuildingCard, HallStoresPopulationAndGrowth) {
    Village v;
    Building& hall = v.building(v.sim->state.hall);
    const InspectorModel card = v.card(hall.id);
    EXPECT_EQ(card.title, "OSTREL HALL");
    Lines inventory = sectionText(card, "Inventory");
    ASSERT_GE(inventory.size(), 6u);
    EXPECT_EQ(inventory[1], "Planks | 30 | normal");
    EXPECT_EQ(Lines(inventory.end() - 5, inventory.end()),
              (Lines{"Settlers resting | 22 | normal", "Population | 22 / 60 | normal",
                     "Room | 60 to start | normal", "Provisions | 24 / 8 | good",
                     "Newcomers | one every 12 s — fed from the pantry | good"}));

    // Two planks about to leave; the pantry nearly empty and the hall full.
    for (int i = 0; i < 2; ++i)
        stockItem(*v.sim, hall.id, Good::plank, ItemSlot::output);
    std::vector<std::int64_t> kept;
    for (const std::int64_t id : hall.storage) {
        const Good g = v.sim->state.items.find(id)->good;
        if (!isProvision(g)) kept.push_back(id);
    }
    hall.storage = kept;
    stockItem(*v.sim, hall.id, Good::fruit, ItemSlot::storage);
    hall.population = 60;
    inventory = sectionText(v.card(hall.id), "Inventory");
    EXPECT_EQ(inventory[1], "Planks | 30  (+2 leaving) | normal");
    EXPECT_EQ(
        Lines(inventory.end() - 6, inventory.end()),
        (Lines{"Settlers resting | 60 | normal", "Population | 60 / 60 | warn", "Room | 60 to start | normal",
               "Full | No newcomers until there is more room — build or enlarge a Cottage | warn",
               "Provisions | 0 / 8 | warn",
               "Newcomers | one every 25 s — bring food to speed this up | warn"}));
}

TEST(BuildingCard, HomeResidentsAndTheirRest) {
    Village v;
    const std::int64_t cottage = v.place(BuildingType::cottage, {14, 20});
    std::vector<std::int64_t> residents;
    for (int i = 0; i < 9; ++i) {
        const std::int64_t id = test::settler(*v.sim);
        v.worker(id).home = cottage;
        residents.push_back(id);
    }
    v.worker(residents[1]).rest = RestState{RestState::Stage::asleep, cottage, 100, false};
    v.worker(residents[2]).rest = RestState{RestState::Stage::toBed, cottage, 100, false};
    v.worker(residents[3]).rest = RestState{RestState::Stage::backToWork, cottage, 100, false};
    const InspectorModel card = v.card(cottage);
    const std::int64_t housing = v.building(cottage).housing();
    Lines expected{"Residents | 9 / " + n(housing) + " | " + (housing <= 9 ? "warn" : "normal")};
    const char* doing[] = {"Carrier", "Asleep",  "Coming home", "Off to work",
                           "Carrier", "Carrier", "Carrier",     "Carrier"};
    for (int i = 0; i < 8; ++i)
        expected.push_back("Lives here | " + v.name(residents[i]) + " – " + doing[i] +
                           " | normal -> worker#" + n(residents[i]));
    expected.push_back("Waiting because | " + std::string(v.building(cottage).displayName()) +
                       " — home to 9 of " + n(housing) + " · 1 asleep inside | warn");
    EXPECT_EQ(sectionText(card, ""), expected);
}

TEST(BuildingCard, BarracksSoldiersPursesKitsAndStockpiles) {
    Village v;
    const std::int64_t barracks = v.place(BuildingType::barracks, {20, 14});
    const std::int64_t drillmaster = v.staff(barracks, Profession::drillmaster);
    const std::int64_t archer = v.sim->debugSpawnSoldier(Profession::archer, {20, 16}, barracks);
    const std::int64_t veteran = v.sim->debugSpawnSoldier(Profession::swordsman, {21, 16}, barracks);
    const std::int64_t thirsty = v.sim->debugSpawnSoldier(Profession::swordsman, {22, 16}, barracks);
    v.worker(veteran).soldier->tier = 2;
    v.worker(thirsty).soldier->thirsty = true;
    stockItem(*v.sim, barracks, Good::coin);
    for (const Good g : {Good::bow, Good::leatherArmor, Good::beer})
        stockItem(*v.sim, barracks, g);
    v.building(barracks).training = Profession::spearman;
    v.building(barracks).status = BuildingStatus::working();

    Lines rows = sectionText(v.card(barracks), "");
    const auto from = std::find(rows.begin(), rows.end(), "Soldiers | 1 archer, 2 swordsmen · 3 / 8 | good");
    ASSERT_NE(from, rows.end()) << ::testing::PrintToString(rows);
    EXPECT_EQ(rows.front(),
              "Worker | " + v.name(drillmaster) + " – Working | normal -> worker#" + n(drillmaster));
    EXPECT_EQ(Lines(from, from + 6),
              (Lines{"Soldiers | 1 archer, 2 swordsmen · 3 / 8 | good",
                     "Gold coins | 1 purse for ranks · rank II costs 2, rank III 4 | good",
                     "Drilling | A new spearman | good",
                     "Kits ready | 1 archer, 0 swordsman, 0 spearman, 0 crossbowman, 0 ostrelguard | normal",
                     "Thirsty | 1 soldier without beer — bring beer from a Brewery | bad",
                     "Stockpiles | Every kind but the Ostrelguard (switch it on — it costs gold coins) kits "
                     "| normal"}));
    EXPECT_EQ(v.card(barracks).highlightWorkers,
              (std::vector<std::int64_t>{drillmaster, archer, veteran, thirsty}));

    // No coins and nobody below the top rank: no purse row; a limited stockpile lists its kinds.
    v.building(barracks).inputs.clear();
    for (const std::int64_t id : {archer, thirsty})
        v.worker(id).soldier->tier = 2;
    v.building(barracks).trains = std::vector<Profession>{Profession::archer, Profession::spearman};
    rows = sectionText(v.card(barracks), "");
    EXPECT_EQ(
        std::count_if(rows.begin(), rows.end(), [](const std::string& r) { return r.rfind("Gold", 0) == 0; }),
        0);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Stockpiles | Archers, Spearmen kits | normal"),
              rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(),
                        "Kits ready | 0 archer, 0 swordsman, 0 spearman, 0 crossbowman, 0 ostrelguard | dim"),
              rows.end());
}

TEST(BuildingCard, KeepStagesWhileBuilding) {
    Village v;
    const std::int64_t keep = v.place(BuildingType::ostrelwardKeep, {24, 24}, false);
    ConstructionState& site = *v.building(keep).construction;
    site.stage = 1;
    site.used = {{Good::stone, 16}, {Good::plank, 4}, {Good::stone, 0}};
    site.used = {{Good::stone, 16}, {Good::plank, 4}};
    for (int i = 0; i < 11; ++i)
        stockItem(*v.sim, keep, Good::stone);
    for (int i = 0; i < 8; ++i)
        stockItem(*v.sim, keep, Good::bricks);
    for (int i = 0; i < 6; ++i)
        stockItem(*v.sim, keep, Good::plank);
    site.paused = true;
    const InspectorModel card = v.card(keep);
    EXPECT_EQ(test::sectionTitles(card), (Lines{"", "Materials", "Keep stages · Etapy", "Debug"}));
    EXPECT_EQ(card.subtitle, "#" + n(keep) + " · Tvrz Ostrelward · Does not claim land · Nezabírá území");
    EXPECT_EQ(
        sectionText(card, "Keep stages · Etapy"),
        (Lines{"Foundations · Základy | Built · Hotovo | good",
               "Keep body · Tělo tvrze | Keep body: 1 stone missing | warn",
               "Walkway & fittings · Ochoz a zázemí | Later: 6 planks, 2 iron bars, 2 bolts of cloth | dim",
               "Paused | Construction paused · Stavba pozastavena | warn",
               "Garrison | Opens when the walkway is finished — no land claimed · Nezabírá území | dim"}));
    EXPECT_EQ(sectionText(card, "").back(), "Waiting because | Construction paused | warn");
}

TEST(BuildingCard, FinishedKeepGarrisonAndSupplies) {
    Village v;
    const std::int64_t keep = v.place(BuildingType::ostrelwardKeep, {24, 24});
    EXPECT_EQ(sectionText(v.card(keep), ""),
              (Lines{"Garrison | Garrison 0/4 · unmanned · Posádka 0/4 · neobsazena | dim",
                     "Meals | 0 / 8 | warn", "Beer | 0 / 8 · soldiers drink at the barracks | warn",
                     "Land | Does not claim land · Nezabírá území | dim",
                     "Waiting because | Garrison 0/4 — select soldiers and post them here | warn"}));

    const std::int64_t guard = v.sim->debugSpawnSoldier(Profession::swordsman, {24, 26}, 0);
    v.worker(guard).soldier->keep = keep;
    stockItem(*v.sim, keep, Good::bread);
    stockItem(*v.sim, keep, Good::bread);
    stockItem(*v.sim, keep, Good::fruit);
    stockItem(*v.sim, keep, Good::beer);
    v.building(keep).keep = KeepState{v.sim->state.tick + 600, v.sim->state.tick + 1250, std::nullopt, 3};
    const InspectorModel card = v.card(keep);
    EXPECT_EQ(
        sectionText(card, ""),
        (Lines{
            "Garrison | Garrison 1/4 · out of meals — 1 min 2 s of grace · Posádka 1/4 · došlo jídlo | warn",
            "Meals | 2 / 8 · about 2 min of supplies | normal",
            "Beer | 1 / 8 · the garrison drinks here | normal",
            "Posted | " + v.name(guard) + " – Swordsman | normal -> worker#" + n(guard),
            "Land | Does not claim land · Nezabírá území | dim",
            "Waiting because | Garrison 1/4 · out of meals — supply stops in 1 min 2 s | warn"}));
    EXPECT_EQ(card.highlightWorkers, (std::vector<std::int64_t>{guard}));
}

TEST(BuildingCard, RoadwatchLodgeServiceAndPostedSoldiers) {
    Village v;
    const std::int64_t lodge = v.place(BuildingType::roadwatchLodge, {26, 14});
    const std::int64_t keeper = v.staff(lodge, Profession::lodgekeeper);
    const std::int64_t watchman = v.sim->debugSpawnSoldier(Profession::spearman, {26, 16}, 0);
    v.worker(watchman).soldier->lodge = lodge;
    v.building(lodge).lodge = LodgeState{v.sim->state.tick + 1250, std::nullopt, std::nullopt, 4};
    v.building(lodge).status = BuildingStatus::working();
    const Lines rows = sectionText(v.card(lodge), "");
    const auto from = std::find(rows.begin(), rows.end(),
                                "Service | Garrison 1/2 · supplied · Posádka 1/2 · zásobena | good");
    ASSERT_NE(from, rows.end()) << ::testing::PrintToString(rows);
    EXPECT_EQ(
        Lines(from, from + 6),
        (Lines{"Service | Garrison 1/2 · supplied · Posádka 1/2 · zásobena | good",
               "Posted | " + v.name(watchman) + " – Spearman | normal -> worker#" + n(watchman),
               "Next meal | in 1 min 2 s — one a minute while manned | normal", "Meals served | 4 | dim",
               "Supply | Posted soldiers refill sortie supplies and drink within 5 tiles | dim",
               "Land | Does not claim land · Nezabírá území | dim"}));
    EXPECT_EQ(v.card(lodge).highlightWorkers, (std::vector<std::int64_t>{keeper, watchman}));
}

TEST(BuildingCard, LookoutTowerWatchArchersAndEnlargement) {
    Village v;
    const std::int64_t tower = v.place(BuildingType::watchtower, {30, 8});
    const std::int64_t archer = v.sim->debugSpawnSoldier(Profession::archer, {30, 10}, 0);
    v.worker(archer).soldier->tower = tower;
    const Lines rows = sectionText(v.card(tower), "");
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(
        Lines(rows.begin() + 1, rows.begin() + 6),
        (Lines{"Land | Claimed 8 tiles around | good",
               "Watch | None — without a warden, wolves and raiders are not driven off | warn",
               "Archers | 1 / 2 · shoot up to 11 tiles from the platform | good",
               "Posted | " + v.name(archer) + " – Archer (climbing up) | normal -> worker#" + n(archer),
               "Upgrade | Stone Watchtower · Kamenná strážní věž: 8 stone, 3 planks · room for 4 archers, +6 "
               "tiles of land | dim"}));

    v.building(tower).level = 1;
    v.worker(archer).soldier->tower.reset();
    const Lines stone = sectionText(v.card(tower), "");
    EXPECT_NE(
        std::find(stone.begin(), stone.end(),
                  "Archers | 0 / 4 · shoot up to 14 tiles from the platform · select archers and post them "
                  "here | dim"),
        stone.end());
    EXPECT_NE(std::find(stone.begin(), stone.end(), "Built of | Stone · Kamenná strážní věž | good"),
              stone.end());
}

TEST(BuildingCard, DonkeyFarmHerdTroughAndFeeding) {
    Village v;
    const std::int64_t farm = v.place(BuildingType::donkeyFarm, {30, 20});
    const Lines rows = sectionText(v.card(farm), "");
    const auto from = std::find(rows.begin(), rows.end(),
                                "Pack donkeys | 0 of 25 · 0 in the stalls, 0 out on the roads | warn");
    ASSERT_NE(from, rows.end()) << ::testing::PrintToString(rows);
    EXPECT_EQ(
        Lines(from, from + 4),
        (Lines{
            "Pack donkeys | 0 of 25 · 0 in the stalls, 0 out on the roads | warn",
            "Trough | 0 of 25 meals | normal",
            "Feeding | A staffed farm fills the trough with 5 meals from each sack of grain and jug of "
            "water, "
            "and raises 5 foals | warn",
            "Work | By day donkeys haul on Paved and High Roads, 2 goods a trip; at night they come home to "
            "eat and sleep | dim"}));

    v.building(farm).herdStalls = 25;
    v.building(farm).herdHungry = 3;
    v.building(farm).trough = 4;
    const Lines full = sectionText(v.card(farm), "");
    EXPECT_NE(std::find(full.begin(), full.end(),
                        "Pack donkeys | 25 of 25 · 25 in the stalls, 0 out on the roads | good"),
              full.end());
    EXPECT_NE(std::find(full.begin(), full.end(), "Trough | 4 of 25 meals · 3 hungry, staying in | warn"),
              full.end());
    EXPECT_NE(
        std::find(full.begin(), full.end(),
                  "Feeding | A staffed farm fills the trough with 5 meals from each sack of grain and jug of "
                  "water | warn"),
        full.end());
}

TEST(BuildingCard, VillageGreenFestival) {
    Village v;
    const std::int64_t green = v.place(BuildingType::villageGreen, {30, 30});
    v.building(green).producedCount = 2;
    const auto festivalRows = [&] {
        Lines rows = sectionText(v.card(green), "");
        Lines picked;
        for (const std::string& r : rows)
            if (r.rfind("Festival", 0) == 0 || r.rfind("Next festival", 0) == 0 || r.rfind("Effect", 0) == 0)
                picked.push_back(r);
        return picked;
    };
    EXPECT_EQ(festivalRows(), (Lines{"Next festival | Needs 1 cloth, 1 mead and 2 meals | normal",
                                     "Festivals held | 2 | normal"}));
    const std::int64_t now = v.sim->state.tick;
    for (const auto& [left, text] :
         {std::pair<std::int64_t, const char*>{1250, "1:02"}, {1200, "1:00"}, {19, "0:00"}}) {
        v.sim->state.festival = WorldState::Festival{green, now, now + left};
        EXPECT_EQ(festivalRows(),
                  (Lines{"Festival | Under way here — " + std::string(text) + " left | good",
                         "Effect | Everyone works a third faster | normal", "Festivals held | 2 | normal"}));
    }
    v.sim->state.festival = WorldState::Festival{green + 100, now, now + 50};
    EXPECT_EQ(festivalRows()[0], "Festival | Under way elsewhere | good");
}

TEST(BuildingCard, TradePostRidersOffersAndLoading) {
    Village v;
    const std::int64_t post = v.place(BuildingType::tradePost, {34, 34});
    EXPECT_EQ(test::sectionTitles(v.card(post)), (Lines{"", "Debug"}));
    EXPECT_EQ(sectionText(v.card(post), "").back(), "Waiting because | Trade is off in this game | warn");

    v.sim->state.trade = TradeState{};
    EXPECT_EQ(
        sectionText(v.card(post), "Trade"),
        (Lines{
            "Trade | No trade road yet — lay one to a neighbour; a donkey from the stalls carries the rider "
            "| dim"}));
    TradeRoute road;
    road.id = 1;
    road.post = post;
    road.partnerRealm = 1;
    road.give = Good::plank;
    road.take = Good::stone;
    road.offer = 10;
    v.sim->state.trade->routes.push_back(road);
    v.sim->state.trade->wants[n(post)] = Good::plank;
    stockItem(*v.sim, post, Good::plank);
    const InspectorModel card = v.card(post);
    EXPECT_EQ(test::sectionTitles(card), (Lines{"", "Trade", "Debug"}));
    EXPECT_EQ(
        sectionText(card, "Trade"),
        (Lines{"Rider #1 | To Realm 1: Planks ⇄ Stone · Offered — waiting for an answer · 0 trips | normal",
               "Ready to load | 1 / 6 planks | normal"}));
    EXPECT_EQ(sectionText(card, "").back(),
              "Waiting because | Trade road offered — waiting for Realm 1 to answer | warn");
}

TEST(BuildingCard, MineDepositCountsOwnLandWhetherSurveyedOrNot) {
    Village v;
    const std::int64_t mine = v.place(BuildingType::coalMine, {20, 30});
    WorldState& s = v.sim->state;
    const auto index = [&](Tile t) { return static_cast<std::size_t>(s.terrain.index(t)); };
    const auto depositRow = [&] {
        for (const std::string& row : sectionText(v.card(mine), ""))
            if (row.rfind("Deposit", 0) == 0) return row;
        return std::string();
    };
    EXPECT_EQ(depositRow(), "Deposit | Unknown — not surveyed | bad");
    s.deposits[index({20, 31})] = Deposit{DepositKind::coal, 7};
    s.deposits[index({21, 30})] = Deposit{DepositKind::coal, 5};
    s.deposits[index({19, 30})] = Deposit{DepositKind::iron, 9};
    EXPECT_EQ(depositRow(), "Deposit | Unknown — not surveyed | normal");
    s.surveyed[index({19, 30})] = true;
    EXPECT_EQ(depositRow(), "Deposit | Coal: about 12 hauls left | normal");
    s.foreign = std::vector<std::uint8_t>(s.tileCount(), 0);
    (*s.foreign)[index({21, 30})] = 1;
    EXPECT_EQ(depositRow(), "Deposit | Coal: about 7 hauls left | normal");
}

TEST(BuildingCard, PantryReserveAndTheGoodsOnTheirWay) {
    RouteReader routes;
    Village v;
    const std::int64_t saw = v.place(BuildingType::sawmill, {14, 8});
    test::lay(*v.sim, test::rowTiles(9, 8, 14));
    ASSERT_TRUE(v.sim->placeWaypost({11, 9}));
    const std::int64_t near = *v.sim->nodeID({11, 9});
    const std::int64_t far = v.building(v.sim->state.hall).flagNode;
    const auto bound = [&](ItemLocation at) {
        const std::int64_t id = v.sim->createItem(Good::log, std::nullopt, at);
        v.sim->state.items.find(id)->destination = saw;
        v.building(saw).incoming.push_back(id);
        return id;
    };
    const std::int64_t lost = bound(ItemLocation::packed(77));
    const std::int64_t slow = bound(ItemLocation::node(far));
    const std::int64_t soon = bound(ItemLocation::node(near));
    v.sim->caches.reserveHeld = {saw};

    const InspectorModel card = v.card(saw);
    const Lines first = sectionText(card, "");
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[first.size() - 2],
              "Meals | Held back by the pantry reserve (0 kept for the settlers) | warn");
    const double eta = *Inspector::eta(*v.sim, routes, *v.sim->state.items.find(soon));
    const double later = *Inspector::eta(*v.sim, routes, *v.sim->state.items.find(slow));
    ASSERT_LT(eta, later);
    const std::string seconds = n(static_cast<std::int64_t>(std::round(eta)));
    EXPECT_EQ(first.back(),
              "Next delivery | " + seconds + " sec — log #" + n(soon) + " | normal -> item#" + n(soon));
    EXPECT_EQ(sectionText(card, "On the way (3)"),
              (Lines{"Log #" + n(soon) + " | " + seconds + " s · waiting at Waypost #" + n(near) +
                         " | normal -> item#" + n(soon),
                     "Log #" + n(slow) + " | " + n(static_cast<std::int64_t>(std::round(later))) +
                         " s · waiting at Building flag #" + n(far) + " | normal -> item#" + n(slow),
                     "Log #" + n(lost) + " | — · on a pack donkey | normal -> item#" + n(lost)}));

    v.sim->state.pantryReserve = 12;
    const std::int64_t lodge = v.place(BuildingType::roadwatchLodge, {30, 30});
    v.sim->caches.reserveHeld = {lodge};
    const Lines lodgeRows = sectionText(v.card(lodge), "");
    EXPECT_EQ(lodgeRows.back(),
              "Meals | Meals held by settlement reserve · Jídlo drží rezerva obce (12 kept) | warn");
}

TEST(BuildingCard, EnlargementOfTheHallAndOfAHome) {
    Village v;
    struct Case {
        BuildingType type;
        ItemSlot slot;
        const char* place;
    };
    for (const Case& c : {Case{BuildingType::ostrelHall, ItemSlot::storage, " in store"},
                          Case{BuildingType::cottage, ItemSlot::input, " on site"}}) {
        const std::int64_t id =
            c.type == BuildingType::ostrelHall ? v.sim->state.hall : v.place(BuildingType::cottage, {20, 26});
        const std::vector<GoodAmount> cost = v.building(id).upgradeCost().value();
        ASSERT_FALSE(cost.empty());
        const GoodAmount first = cost.front();
        const std::string title =
            c.type == BuildingType::ostrelHall
                ? "Rebuilding into the Great Hall"
                : "Enlarging into a " + std::string(v.building(id).upgradeName().value());
        const std::int64_t before = test::countOf(*v.sim, v.building(id), first.good, c.slot);
        v.building(id).upgrade = ConstructionState{};
        v.building(id).upgrade->used = {{first.good, 3}};
        v.building(id).upgrade->stepsTotal = 8;
        v.building(id).upgrade->stepsDone = 3;
        for (int k = 0; k < 5; ++k)
            stockItem(*v.sim, id, first.good, c.slot);
        const Lines rows = sectionText(v.card(id), title);
        ASSERT_GE(rows.size(), 2u) << title;
        EXPECT_EQ(rows[0], "Progress | 37% | good");
        EXPECT_EQ(rows[1], std::string(plural(first.good)) + " | 3 / " + n(first.count) + " built in · " +
                               n(before + 5) + c.place + " | " + (3 >= first.count ? "good" : "normal"));
    }
}

} // namespace
} // namespace om

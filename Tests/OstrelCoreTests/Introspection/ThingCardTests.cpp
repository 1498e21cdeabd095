// The cards of an item, a flag, a road and a worker against small golden fixtures, and the
// dispatcher handing each reference to the card of its kind.
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCoreTests/Introspection/InspectorFixture.hpp"
#include "OstrelCoreTests/Roads/RoadFixture.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace om {
namespace {

using test::sectionText;
using Lines = std::vector<std::string>;

std::string thingNo(std::int64_t id) { return std::to_string(id); }

// The hall at (8, 8) and a sawmill at (14, 8), their flags joined by one road along row 9.
struct Lane {
    std::unique_ptr<Simulation> sim = test::meadowRealm(40, 40, {8, 8});
    std::int64_t saw = sim->placeBuildingUnchecked(BuildingType::sawmill, {14, 8}, true, Facing::south);
    std::vector<std::int64_t> roads = test::lay(*sim, test::rowTiles(9, 8, 14));
    std::int64_t hallFlag = sim->state.buildings.find(sim->state.hall)->flagNode;
    std::int64_t sawFlag = sim->state.buildings.find(saw)->flagNode;
};

TEST(ItemCard, AGoodAtAFlagBoundForAWorkshop) {
    RouteReader routes;
    Lane l;
    l.sim->state.popularity = 50;
    l.sim->state.tick = 400;
    const std::int64_t log = test::goodAt(*l.sim, l.hallFlag);
    Item& item = *l.sim->state.items.find(log);
    item.origin = l.saw;
    item.createdTick = 200;
    item.sinceTick = 300;
    item.destination = l.saw;
    item.reason = "Wanted by the sawmill";
    item.claimedBy = 34;
    item.nextSegment = l.roads[0];
    item.hops = 2;
    item.log(250, "Made");
    item.log(300, "Set down");
    const double distance = l.sim->caches.router.distance(l.hallFlag, l.sawFlag, *l.sim, false);
    ASSERT_TRUE(std::isfinite(distance));
    const auto seconds = static_cast<std::int64_t>(std::round(1 + distance / 0.88 * 1.4));

    const InspectorModel card = *Inspector::inspectItem(*l.sim, routes, log);
    EXPECT_EQ(card.title, "LOG #" + thingNo(log));
    EXPECT_EQ(card.subtitle, "Physical good");
    const std::string sawLabel = "Sawmill #" + thingNo(l.saw);
    EXPECT_EQ(
        sectionText(card, ""),
        (Lines{"Created | " + sawLabel + " · 10 s ago | normal -> building#" + thingNo(l.saw),
               "Current state | Waiting at Building flag #" + thingNo(l.hallFlag) +
                   " for 5 s — carrier #34 is coming | normal -> node#" + thingNo(l.hallFlag),
               "Destination | " + sawLabel + " | good -> building#" + thingNo(l.saw),
               "Reason | Wanted by the sawmill | normal", "Arrives in | ~" + thingNo(seconds) + " s | normal",
               "Path | Node " + thingNo(l.hallFlag) + " → Node " + thingNo(l.sawFlag) + " → " + sawLabel +
                   " | normal",
               "Next road | Trail #" + thingNo(l.roads[0]) + " | normal -> segment#" + thingNo(l.roads[0]),
               "Hops so far | 2 | normal"}));
    EXPECT_EQ(sectionText(card, "History"), (Lines{"5 s | Set down | dim", "7 s | Made | dim"}));
    EXPECT_EQ(card.highlightNodes, (std::vector<std::int64_t>{l.hallFlag, l.sawFlag}));
    ASSERT_FALSE(card.highlightPath.empty());
    EXPECT_EQ(card.highlightPath.back(), Tile(14, 8).center());
    EXPECT_TRUE(card.highlightWorkers.empty());
}

TEST(ItemCard, StartingStockWithoutDestinationAndPlacesOfAGood) {
    RouteReader routes;
    Lane l;
    const std::int64_t plank = test::stockItem(*l.sim, l.saw, Good::plank, ItemSlot::output);
    const InspectorModel card = *Inspector::inspectItem(*l.sim, routes, plank);
    EXPECT_EQ(sectionText(card, ""), (Lines{"Created | Starting stock | normal",
                                            "Current state | Ready To Leave Sawmill #" + thingNo(l.saw) +
                                                " (0 s) | normal -> building#" + thingNo(l.saw),
                                            "Destination | None yet | warn", "Hops so far | 0 | normal"}));
    EXPECT_TRUE(sectionText(card, "History").empty());
    EXPECT_TRUE(card.highlightPath.empty());
    EXPECT_TRUE(card.highlightNodes.empty());

    // Carried by a worker with no target flag: no estimate, but the carrier is highlighted.
    const std::int64_t carrier = test::settler(*l.sim);
    const std::int64_t held = test::handTo(*l.sim, carrier, Good::stone);
    l.sim->state.items.find(held)->destination = l.saw;
    const InspectorModel carried = *Inspector::inspectItem(*l.sim, routes, held);
    EXPECT_EQ(sectionText(carried, "")[1], "Current state | Carried by " +
                                               l.sim->state.workers.find(carrier)->name + " (Carrier #" +
                                               thingNo(carrier) + ") | normal -> worker#" + thingNo(carrier));
    EXPECT_FALSE(Inspector::eta(*l.sim, routes, *l.sim->state.items.find(held)));
    EXPECT_EQ(carried.highlightWorkers, (std::vector<std::int64_t>{carrier}));

    // On a donkey that is no longer on the roads.
    l.sim->setLocation(held, ItemLocation::packed(77));
    EXPECT_EQ(Inspector::describeLocation(*l.sim, *l.sim->state.items.find(held)).first, "On a pack donkey");
    EXPECT_FALSE(Inspector::eta(*l.sim, routes, *l.sim->state.items.find(held)));
    EXPECT_FALSE(Inspector::inspectItem(*l.sim, routes, 0));
}

TEST(FlagCard, QueueRoadsAndHowFullItIs) {
    RouteReader routes;
    Lane l;
    // A waypost in the middle of the road: two roads, no building.
    ASSERT_TRUE(l.sim->placeWaypost({11, 9}));
    const std::int64_t post = *l.sim->nodeID({11, 9});
    const RoadNode& flag = test::flag(*l.sim, post);
    ASSERT_EQ(flag.segments.size(), 2u);
    const std::int64_t bound = test::goodAt(*l.sim, post, Good::plank);
    l.sim->state.items.find(bound)->destination = l.saw;
    const std::int64_t loose = test::goodAt(*l.sim, post, Good::stone);
    l.sim->state.tick = 100;
    const InspectorModel card = *Inspector::inspectNode(*l.sim, routes, post);
    EXPECT_EQ(card.title, "WAYPOST");
    EXPECT_EQ(card.subtitle, "Node #" + thingNo(post) + " at (11,9)");
    const std::string a = thingNo(flag.segments[0]);
    const std::string b = thingNo(flag.segments[1]);
    EXPECT_EQ(sectionText(card, ""),
              (Lines{"Goods waiting | 2 / 8 | normal", "Road | Trail #" + a + " | normal -> segment#" + a,
                     "Road | Trail #" + b + " | normal -> segment#" + b}));
    EXPECT_EQ(
        sectionText(card, "Queue"),
        (Lines{"Planks #" + thingNo(bound) + " | → Sawmill #" + thingNo(l.saw) + " · 5 s | normal -> item#" +
                   thingNo(bound),
               "Stone #" + thingNo(loose) + " | no destination · 5 s | normal -> item#" + thingNo(loose)}));
    EXPECT_EQ(card.sections.back().title, "Debug");
    EXPECT_TRUE(card.sections.back().isDebug);
    EXPECT_EQ(sectionText(card, "Debug"), (Lines{"Incoming reservations | 0 | normal"}));
    EXPECT_EQ(card.highlightNodes, (std::vector<std::int64_t>{post}));

    const std::pair<int, const char*> fills[] = {
        {4, "normal"}, {5, "warn"}, {7, "warn"}, {8, "bad"}, {9, "bad"}};
    for (const auto& [goods, tone] : fills) {
        test::flag(*l.sim, post).items.resize(static_cast<std::size_t>(goods), 0);
        EXPECT_EQ(sectionText(*Inspector::inspectNode(*l.sim, routes, post), "")[0],
                  "Goods waiting | " + thingNo(goods) + " / 8 | " + tone);
    }
    test::flag(*l.sim, post).removalPending = true;
    const Lines closing = sectionText(*Inspector::inspectNode(*l.sim, routes, post), "");
    EXPECT_NE(std::find(closing.begin(), closing.end(),
                        "Removal | Closed to new goods — waiting for carriers to empty the flag | warn"),
              closing.end());

    const InspectorModel own = *Inspector::inspectNode(*l.sim, routes, l.sawFlag);
    EXPECT_EQ(own.title, "BUILDING FLAG");
    EXPECT_EQ(sectionText(own, "")[1],
              "Flag of | Sawmill #" + thingNo(l.saw) + " | normal -> building#" + thingNo(l.saw));
}

TEST(RoadCard, LevelsCarriersUpgradesAndDirection) {
    Lane l;
    const std::int64_t id = l.roads[0];
    RoadSegment& road = test::segment(*l.sim, id);
    road.traffic = 12.0;
    road.waiting = 3;
    const InspectorModel card = *Inspector::inspectSegment(*l.sim, id);
    EXPECT_EQ(card.title, "TRAIL");
    EXPECT_EQ(card.subtitle, "Road #" + thingNo(id));
    const std::string from = "Building flag #" + thingNo(road.a);
    const std::string to = "Building flag #" + thingNo(road.b);
    EXPECT_EQ(sectionText(card, ""),
              (Lines{"Length | 6 tiles | normal", "Traffic | 12.0 trips / min | normal",
                     "Goods waiting | 3 | warn", "Carrier | None — waiting for a settler | warn",
                     "Upgrade | Busy trail — a paver in reach will make it a Road on its own | dim",
                     "Pack donkeys | Only on Paved and High Roads | dim", "Direction | Both ways | dim",
                     "From | " + from + " | normal -> node#" + thingNo(road.a),
                     "To | " + to + " | normal -> node#" + thingNo(road.b)}));
    EXPECT_EQ(sectionText(card, "Debug")[1], "Trips total | 0 | normal");
    EXPECT_EQ(sectionText(card, "Debug")[2], "Speed | ×1.00 | normal");
    EXPECT_EQ(card.highlightPath.size(), 7u);
    EXPECT_TRUE(card.highlightWorkers.empty());

    const std::int64_t carrier = test::carrierOn(*l.sim, id);
    road.level = RoadLevel::highRoad;
    road.traffic = 0;
    road.waiting = 6;
    l.sim->setOneWay(id, road.a);
    const Lines high = sectionText(*Inspector::inspectSegment(*l.sim, id), "");
    EXPECT_EQ(
        high,
        (Lines{"Length | 6 tiles | normal", "Traffic | 0.0 trips / min | normal", "Goods waiting | 6 | bad",
               "Carrier | " + Inspector::label(*l.sim, EntityRef::worker(carrier)) + " | normal -> worker#" +
                   thingNo(carrier),
               "High Road | Carriers prefer it — counts 80% of the way and the queue | good",
               "Pack donkeys | Haul here on their own · 2 lanes, 1 carrier, 0 donkeys at work | dim",
               "Direction | One-way: " + from + " → " + to + " · ×1.2 speed, +1 carrier | normal",
               "From | " + from + " | normal -> node#" + thingNo(road.a),
               "To | " + to + " | normal -> node#" + thingNo(road.b)}));

    road.level = RoadLevel::road;
    road.upgradeOrdered = true;
    EXPECT_EQ(sectionText(*Inspector::inspectSegment(*l.sim, id), "")[4],
              "Upgrade | Marked — build a Paver's Hut within reach | bad");
    l.sim->placeBuildingUnchecked(BuildingType::paver, {30, 30}, true, Facing::south);
    EXPECT_EQ(sectionText(*Inspector::inspectSegment(*l.sim, id), "")[4],
              "Upgrade | Marked — waiting for a paver with " + thingNo(road.upgradeStone()) +
                  " stone | warn");
    EXPECT_FALSE(Inspector::inspectSegment(*l.sim, 0));
    EXPECT_FALSE(Inspector::inspectSegment(*l.sim, 999));
}

TEST(WorkerCard, ASoldierOffTheWalls) {
    Lane l;
    const std::int64_t barracks =
        l.sim->placeBuildingUnchecked(BuildingType::barracks, {20, 14}, true, Facing::south);
    const std::int64_t id = l.sim->debugSpawnSoldier(Profession::archer, {20, 20}, barracks);
    Worker& w = *l.sim->state.workers.find(id);
    w.soldier->hp = 20;
    w.soldier->supply = 400;
    w.soldier->resolve = 0.4;
    w.soldier->loot = Good::plank;
    w.needs = CitizenNeeds{};
    w.needs->hunger = 0.35;
    w.needs->rest = 0.15;
    w.intent = "";
    const InspectorModel card = *Inspector::inspectWorker(*l.sim, id);
    EXPECT_EQ(card.subtitle, "Archer #" + thingNo(id));
    EXPECT_EQ(
        sectionText(card, ""),
        (Lines{"Profession | Archer | normal",
               "Barracks | Barracks #" + thingNo(barracks) + " | normal -> building#" + thingNo(barracks),
               "Hit points | 20 / 60 — mending at home | warn [meter]",
               "Rank | I — strikes 4, 1 against walls · rank II for 2 gold coins | normal",
               "Kit | Bow, Leather Armour | normal", "Beer | had a mug · next in 12 min 0 s | good",
               "Post | Standing at (20,20) | normal",
               "Reach | Strikes and drives off wolves within 6 tiles (10 from a wall top) | normal",
               "Wolves driven | 0 | normal", "Supplies | Home — refilling (20 s) | good",
               "Resolve | 40% — stranded without supplies, recovers at home | normal",
               "Carrying off | Planks from a raid — set down at our first flag | normal",
               "Doing | waitingAtPost | normal", "Hunger | 35% | warn [meter]", "Sleep | 15% | bad [meter]",
               "Cheer | 100% | good [meter]"}));
    EXPECT_EQ(sectionText(card, "Debug")[4], "Target node | — | normal");
    EXPECT_EQ(card.highlightWorkers, (std::vector<std::int64_t>{id}));
    EXPECT_EQ(card.highlightPath, (std::vector<Vec2>{w.pos}));
}

TEST(Inspect, HandsEachKindToItsCard) {
    RouteReader routes;
    Lane l;
    const std::int64_t worker = test::settler(*l.sim);
    const std::int64_t item = test::goodAt(*l.sim, l.hallFlag);
    const std::pair<EntityRef, std::string> refs[] = {
        {EntityRef::building(l.saw), "SAWMILL"},          {EntityRef::worker(worker), ""},
        {EntityRef::item(item), "LOG #" + thingNo(item)}, {EntityRef::node(l.hallFlag), "BUILDING FLAG"},
        {EntityRef::segment(l.roads[0]), "TRAIL"},
    };
    for (const auto& [ref, title] : refs) {
        const std::optional<InspectorModel> model = Inspector::inspect(*l.sim, routes, ref);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->ref, ref);
        if (!title.empty()) {
            EXPECT_EQ(model->title, title);
        }
    }
    for (const EntityRef::Kind kind : allCases<EntityRef::Kind>())
        for (const std::int64_t id : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{1'000'000}})
            EXPECT_FALSE(Inspector::inspect(*l.sim, routes, {kind, id}));
}

// A card written over the storage of another one reads as the same card made afresh: no section, row or
// text of the earlier card is left behind, whichever of the two is longer.
TEST(Inspect, ACardWrittenOverAnotherReadsAsAFreshOne) {
    RouteReader routes;
    Lane l;
    const std::int64_t item = test::goodAt(*l.sim, l.hallFlag);
    l.sim->state.items.find(item)->destination = l.sim->state.hall;
    l.sim->state.buildings.find(l.sim->state.hall)->incoming.push_back(item);
    const auto flat = [](const InspectorModel& m) {
        std::vector<std::string> lines = {m.title, m.subtitle, std::to_string(m.ref.id)};
        for (const InspectorSection& section : m.sections) {
            lines.push_back("## " + section.title + (section.isDebug ? " (debug)" : ""));
            for (const InspectorRow& row : section.rows)
                lines.push_back(row.label + ": " + row.value + " " +
                                std::to_string(static_cast<int>(row.tone)) +
                                (row.link ? " link " + std::to_string(row.link->id) : "") +
                                (row.meter ? " meter " + std::to_string(*row.meter) : ""));
        }
        for (const std::int64_t id : m.highlightWorkers)
            lines.push_back("worker " + std::to_string(id));
        for (const std::int64_t id : m.highlightNodes)
            lines.push_back("node " + std::to_string(id));
        lines.push_back("path " + std::to_string(m.highlightPath.size()));
        return lines;
    };
    const std::vector<EntityRef> order = {EntityRef::building(l.sim->state.hall), EntityRef::building(l.saw),
                                          EntityRef::node(l.hallFlag), EntityRef::building(l.saw),
                                          EntityRef::building(l.sim->state.hall)};
    InspectorModel kept;
    for (const EntityRef ref : order) {
        ASSERT_TRUE(Inspector::inspect(*l.sim, routes, ref, kept));
        const std::optional<InspectorModel> fresh = Inspector::inspect(*l.sim, routes, ref);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(flat(kept), flat(*fresh)) << ref.id;
    }
    EXPECT_FALSE(Inspector::inspect(*l.sim, routes, EntityRef::building(1'000'000), kept));
}

} // namespace
} // namespace om

// The chronicle: its goals and what they count, the open goals, and the periodic completion with
// gifts into the hall.
#include "OstrelCore/Systems/Chronicle/Chronicle.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

namespace om {
namespace {

const ChronicleGoal& goal(const std::string& id) {
    const auto& all = Chronicle::goals();
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const ChronicleGoal& g) { return g.id == id; });
    EXPECT_NE(found, all.end()) << id;
    return *found;
}

std::vector<std::string> ids(const std::vector<const ChronicleGoal*>& goals) {
    std::vector<std::string> out;
    for (const ChronicleGoal* g : goals)
        out.push_back(g->id);
    return out;
}

std::int64_t addSegment(Simulation& sim, RoadLevel level, bool waterway) {
    return sim.state.segments.insert([&](std::int64_t id) {
        RoadSegment s;
        s.id = id;
        s.level = level;
        if (waterway) s.waterway = true;
        return s;
    });
}

// The hall's storage items created after `before`, as (good, last history line).
std::vector<std::pair<Good, std::string>> newInHall(const Simulation& sim, std::int64_t before) {
    std::vector<std::pair<Good, std::string>> out;
    for (const std::int64_t id : sim.state.buildings.find(sim.state.hall)->storage)
        if (id >= before) {
            const Item& item = *sim.state.items.find(id);
            out.emplace_back(item.good, item.history.empty() ? "" : item.history.back().text);
        }
    return out;
}

TEST(Chronicle, EighteenGoalsInTheirOrder) {
    const std::vector<std::string> expected{"roads",   "timber", "boards", "roofs",     "bread", "village",
                                            "watch",   "survey", "crafts", "iron",      "tools", "paving",
                                            "donkeys", "town",   "guard",  "community", "feast", "content"};
    std::vector<std::string> actual;
    for (const ChronicleGoal& g : Chronicle::goals()) {
        actual.push_back(g.id);
        EXPECT_GT(g.target, 0) << g.id;
        EXPECT_FALSE(g.reward.empty()) << g.id;
        EXPECT_NE(g.progress, nullptr) << g.id;
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(goal("feast").reward, (std::vector<GoodAmount>{{Good::cloth, 2}, {Good::mead, 2}}));
    EXPECT_EQ(goal("watch").text, "Finish a lookout tower.");
}

TEST(Chronicle, EachGoalCountsItsOwnProgress) {
    struct Case {
        std::string id;
        std::function<void(Simulation&)> setUp;
        std::int64_t progress;
    };
    const std::vector<Case> cases{
        {"roads",
         [](Simulation& s) {
             addSegment(s, RoadLevel::trail, false);
             addSegment(s, RoadLevel::road, false);
             addSegment(s, RoadLevel::trail, true); // a waterway is no road between flags
         },
         2},
        {"timber", [](Simulation& s) { s.state.counters.produced["log"] = 7; }, 7},
        {"boards", [](Simulation& s) { s.state.counters.produced["plank"] = 3; }, 3},
        {"roofs",
         [](Simulation& s) {
             s.placeBuildingUnchecked(BuildingType::cottage, {14, 14}, true, Facing::south);
             s.placeBuildingUnchecked(BuildingType::cottage, {18, 14}, false, Facing::south); // a site
         },
         1},
        {"bread", [](Simulation& s) { s.state.counters.produced["bread"] = 5; }, 5},
        {"village",
         [](Simulation& s) {
             test::settler(s);                                               // still a settler
             test::settler(s, WorkerJob::soldier(1), Profession::swordsman); // no longer one
         },
         21},
        {"watch",
         [](Simulation& s) {
             s.placeBuildingUnchecked(BuildingType::watchtower, {14, 14}, true, Facing::south);
         },
         1},
        {"survey", [](Simulation& s) { s.state.counters.surveys = 4; }, 4},
        {"crafts", [](Simulation& s) { s.state.chapter = 1; }, 1},
        {"crafts", [](Simulation& s) { s.state.chapter.reset(); }, 1},
        {"iron", [](Simulation& s) { s.state.counters.produced["iron"] = 2; }, 2},
        {"tools",
         [](Simulation& s) {
             s.state.counters.produced["axe"] = 1;
             s.state.counters.produced["tools"] = 2;
             s.state.counters.produced["cleaver"] = 3;
             s.state.counters.produced["weapons"] = 9; // not a tool
         },
         6},
        {"paving",
         [](Simulation& s) {
             addSegment(s, RoadLevel::road, false);
             addSegment(s, RoadLevel::paved, false);
             addSegment(s, RoadLevel::highRoad, false);
         },
         2},
        {"donkeys", [](Simulation& s) { s.state.donkeyPool = 3; }, 3},
        {"town", [](Simulation&) {}, 22},
        {"guard", [](Simulation& s) { test::settler(s, WorkerJob::soldier(1), Profession::swordsman); }, 1},
        {"community", [](Simulation& s) { s.state.chapter = 1; }, 0},
        {"community", [](Simulation& s) { s.state.chapter = 2; }, 1},
        {"feast", [](Simulation& s) { s.state.counters.festivals = 1; }, 1},
        {"content", [](Simulation&) {}, 60},
        {"content", [](Simulation& s) { s.state.popularity = 74.6; }, 75},
    };
    for (const Case& c : cases) {
        auto sim = test::meadowRealm(); // founded with 22 settlers in the hall, in the homestead chapter
        c.setUp(*sim);
        EXPECT_EQ(goal(c.id).progress(*sim), c.progress) << c.id;
    }
}

TEST(Chronicle, OpenListsTheFirstThreeUncompletedGoals) {
    auto sim = test::meadowRealm();
    EXPECT_EQ(ids(Chronicle::open(*sim)), (std::vector<std::string>{"roads", "timber", "boards"}));
    sim->state.chronicle = std::vector<std::string>{"timber", "roofs"};
    EXPECT_EQ(ids(Chronicle::open(*sim)), (std::vector<std::string>{"roads", "boards", "bread"}));

    std::vector<std::string> allButLast;
    for (const ChronicleGoal& g : Chronicle::goals())
        allButLast.push_back(g.id);
    allButLast.pop_back();
    sim->state.chronicle = allButLast;
    EXPECT_EQ(ids(Chronicle::open(*sim)), (std::vector<std::string>{"content"}));
    sim->state.chronicle->push_back("content");
    EXPECT_TRUE(Chronicle::open(*sim).empty());
}

TEST(Chronicle, UpdateCompletesOnlyOpenGoalsInOrderWithGiftsInTheHall) {
    auto sim = test::meadowRealm();
    for (int i = 0; i < 6; ++i)
        addSegment(*sim, RoadLevel::trail, false); // roads: reached
    sim->state.counters.produced["log"] = 25;      // timber: reached
    sim->state.counters.produced["plank"] = 19;    // boards: one short
    sim->placeBuildingUnchecked(BuildingType::cottage, {14, 14}, true, Facing::south);
    sim->placeBuildingUnchecked(BuildingType::cottage, {18, 14}, true,
                                Facing::south); // roofs: reached, not open
    sim->state.counters.produced["bread"] = 12; // bread: reached, not open
    sim->state.tick = 63;

    std::int64_t before = sim->state.items.nextID();
    Chronicle::update(*sim);
    EXPECT_EQ(sim->state.chronicle, (std::vector<std::string>{"roads", "timber"}));
    std::vector<std::pair<Good, std::string>> gifts;
    for (int i = 0; i < 6; ++i)
        gifts.emplace_back(Good::plank, "Gift of the chronicle: Ways between flags");
    for (int i = 0; i < 6; ++i)
        gifts.emplace_back(Good::stone, "Gift of the chronicle: Timber for the village");
    EXPECT_EQ(newInHall(*sim, before), gifts);
    const Item& gift = *sim->state.items.find(before);
    EXPECT_EQ(gift.location, ItemLocation::building(sim->state.hall, ItemSlot::storage));
    EXPECT_EQ(gift.origin, std::nullopt);
    EXPECT_EQ(gift.history.back().tick, 63);

    // Once shown, the goals already reached complete at the next check; boards still waits.
    before = sim->state.items.nextID();
    Chronicle::update(*sim);
    EXPECT_EQ(sim->state.chronicle, (std::vector<std::string>{"roads", "timber", "roofs", "bread"}));
    gifts.clear();
    for (int i = 0; i < 4; ++i)
        gifts.emplace_back(Good::plank, "Gift of the chronicle: Roofs over our heads");
    for (int i = 0; i < 4; ++i)
        gifts.emplace_back(Good::stone, "Gift of the chronicle: Roofs over our heads");
    for (int i = 0; i < 6; ++i)
        gifts.emplace_back(Good::fish, "Gift of the chronicle: Daily bread");
    EXPECT_EQ(newInHall(*sim, before), gifts);

    // Nothing more is reached: nothing changes, and a completed goal is never completed twice.
    before = sim->state.items.nextID();
    Chronicle::update(*sim);
    EXPECT_EQ(sim->state.chronicle->size(), 4u);
    EXPECT_EQ(sim->state.items.nextID(), before);
}

TEST(Chronicle, WithoutAHallGoalsCompleteWithoutGifts) {
    auto sim = test::meadowRealm();
    sim->state.counters.produced["log"] = 20;
    sim->state.hall = 0;
    const std::int64_t before = sim->state.items.nextID();
    Chronicle::update(*sim);
    EXPECT_EQ(sim->state.chronicle, (std::vector<std::string>{"timber"}));
    EXPECT_EQ(sim->state.items.nextID(), before);
}

TEST(Chronicle, NothingReachedLeavesTheChronicleAbsent) {
    auto sim = test::meadowRealm();
    Chronicle::update(*sim);
    EXPECT_EQ(sim->state.chronicle, std::nullopt);
}

} // namespace
} // namespace om

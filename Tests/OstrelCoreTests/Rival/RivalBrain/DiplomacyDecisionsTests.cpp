// The AI's diplomacy over passes 100 ticks apart: no decision at the first ticks or with relations
// off, war after 1200 ticks of intrusion (and a fresh count when the intruder leaves), a war that ends
// only after 1200 quiet ticks counted from its start, and treaties after a quiet peace or a trade tie.
#include "OstrelCoreTests/Rival/RivalBrain/MilitaryFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::BrainMatch;

const Tile onAiLand{30, 12};

void pass(BrainMatch& m, RivalBrainState& memory, std::int64_t tick) {
    m.at(tick);
    RivalHand hand = m.hand();
    RivalBrain::diplomacy(hand, memory);
}

DiploStatus relation(BrainMatch& m) { return m.hand().relation(); }

TEST(DiplomacyDecisions, NothingIsDecidedAtTheFirstTicksOrWithRelationsOff) {
    const struct {
        const char* name;
        std::int64_t tick;
        bool off;
    } cases[] = {{"tick 0", 0, false}, {"tick 1", 1, false}, {"relations off", 5000, true}};
    for (const auto& c : cases) {
        BrainMatch m;
        m.relation(DiploStatus::peace, 0);
        if (c.off) m.relationsOff();
        m.playerSoldier(onAiLand);
        RivalBrainState memory;
        memory.intrusionSince = -5000;
        memory.quietSince = 7;
        const RivalBrainState before = memory;
        pass(m, memory, c.tick);
        EXPECT_EQ(memory, before) << c.name;
    }
}

TEST(DiplomacyDecisions, AnIntruderLingeringTwelveHundredTicksBringsWar) {
    BrainMatch m;
    m.relation(DiploStatus::peace, 0);
    RivalBrainState memory;
    pass(m, memory, 500);
    EXPECT_EQ(memory.quietSince, 500);
    const std::int64_t intruder = m.playerSoldier(onAiLand);
    for (std::int64_t tick = 1000; tick < 2200; tick += 100) {
        pass(m, memory, tick);
        EXPECT_EQ(memory.intrusionSince, 1000) << tick;
        EXPECT_FALSE(memory.quietSince) << tick;
        EXPECT_EQ(relation(m), DiploStatus::peace) << tick;
    }
    pass(m, memory, 2200);
    EXPECT_EQ(relation(m), DiploStatus::war);
    EXPECT_FALSE(memory.intrusionSince);

    // An intruder who leaves before his time is forgotten; a later one starts a new count.
    BrainMatch again;
    again.relation(DiploStatus::peace, 0);
    RivalBrainState fresh;
    const std::int64_t soldier = again.playerSoldier(onAiLand);
    pass(again, fresh, 1000);
    test::standAt(again.player(), soldier, Tile{12, 12}.center());
    pass(again, fresh, 2000);
    EXPECT_FALSE(fresh.intrusionSince);
    EXPECT_EQ(fresh.quietSince, 2000);
    test::standAt(again.player(), soldier, onAiLand.center());
    pass(again, fresh, 2100);
    pass(again, fresh, 3200);
    EXPECT_EQ(fresh.intrusionSince, 2100);
    EXPECT_EQ(relation(again), DiploStatus::peace);
    (void)intruder;
}

TEST(DiplomacyDecisions, AWarEndsOnlyAfterTwelveHundredQuietTicksFromItsStart) {
    BrainMatch m;
    m.relation(DiploStatus::war, 5000);
    RivalBrainState memory;
    memory.quietSince = 1000; // quiet since long before the war
    memory.intrusionSince = 900;
    pass(m, memory, 5500);
    EXPECT_EQ(memory.quietSince, 5000) << "quiet time counts from the war's start at the earliest";
    EXPECT_FALSE(memory.intrusionSince);
    pass(m, memory, 6100);
    EXPECT_EQ(relation(m), DiploStatus::war);

    // A soldier of its own abroad keeps the war going.
    const std::int64_t raider = m.aiSoldier(Profession::archer, {20, 12});
    pass(m, memory, 6200);
    EXPECT_FALSE(memory.quietSince);
    EXPECT_EQ(relation(m), DiploStatus::war);
    test::standAt(m.ai(), raider, Tile{34, 12}.center());
    pass(m, memory, 6300);
    EXPECT_EQ(memory.quietSince, 6300);
    pass(m, memory, 7400);
    EXPECT_EQ(relation(m), DiploStatus::war);
    pass(m, memory, 7500);
    EXPECT_EQ(relation(m), DiploStatus::peace);
    EXPECT_EQ(memory.quietSince, 7500) << "the quiet peace that may lead to a treaty starts now";
}

TEST(DiplomacyDecisions, ATreatyFollowsAQuietPeaceOrARunningTradeRoadToTheWorld) {
    const struct {
        const char* name;
        std::int64_t quietFor;
        std::optional<std::int64_t> partner; // a trade road of the AI to that seat
        bool offer;
        bool stopping;
        DiploStatus before;
        DiploStatus after;
    } cases[] = {
        {"quiet too short", 1199, std::nullopt, false, false, DiploStatus::peace, DiploStatus::peace},
        {"quiet long enough", 1200, std::nullopt, false, false, DiploStatus::peace, DiploStatus::treaty},
        {"trading with the world", 0, 0, false, false, DiploStatus::peace, DiploStatus::treaty},
        {"an open offer", 0, 0, true, false, DiploStatus::peace, DiploStatus::peace},
        {"a closing road", 0, 0, false, true, DiploStatus::peace, DiploStatus::peace},
        {"a road to another seat", 0, 2, false, false, DiploStatus::peace, DiploStatus::peace},
        {"already under a treaty", 5000, 0, false, false, DiploStatus::treaty, DiploStatus::treaty},
    };
    for (const auto& c : cases) {
        BrainMatch m;
        m.relation(c.before, 100);
        if (c.partner) {
            TradeRoute road;
            road.id = 1;
            road.partnerRealm = *c.partner;
            road.offer = c.offer ? std::optional<std::int64_t>(10) : std::nullopt;
            road.stopping = c.stopping;
            m.ai().state.trade.emplace().routes.push_back(road);
        }
        RivalBrainState memory;
        memory.quietSince = 9000 - c.quietFor;
        pass(m, memory, 9000);
        EXPECT_EQ(relation(m), c.after) << c.name;
        if (c.before == DiploStatus::treaty) {
            EXPECT_EQ(m.player().state.diplomacy->relations.at(DiplomacyState::key(0, 1)).sinceTick, 100)
                << "nothing is signed again under a treaty";
        }
    }
}

} // namespace
} // namespace om

// Defence posting: the reserve by level, the keep topped up to four, lookout towers for archers only
// and only while empty, lodges only with a lodgekeeper, nothing beyond 14 tiles of the fighting spot,
// and nothing while a party or a scout is out.
#include "OstrelCoreTests/Rival/RivalBrain/MilitaryFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::BrainMatch;

// The fighting spot of these cases is the border tile (24, 10), nearest the last raid's target.
const Tile raidTarget{20, 12};

struct PostingCase {
    const char* name;
    RivalDifficulty level;
    int swordsmen;
    int archers;
    BuildingType post;
    Tile at;
    int alreadyThere;
    std::size_t posted;
};

TEST(DefencePosting, IdleSoldiersBeyondTheReserveGoToTheDefencesNearTheFighting) {
    const PostingCase cases[] = {
        {"gentle keeps 3 of 5", RivalDifficulty::gentle, 5, 0, BuildingType::ostrelwardKeep, {28, 10}, 0, 2},
        {"bold keeps all 6", RivalDifficulty::bold, 6, 0, BuildingType::ostrelwardKeep, {28, 10}, 0, 0},
        {"a keep with one gets three",
         RivalDifficulty::steady,
         10,
         0,
         BuildingType::ostrelwardKeep,
         {28, 10},
         1,
         3},
        {"a keep fifteen tiles off",
         RivalDifficulty::gentle,
         8,
         0,
         BuildingType::ostrelwardKeep,
         {39, 10},
         0,
         0},
        {"a tower takes no swordsman",
         RivalDifficulty::gentle,
         8,
         0,
         BuildingType::watchtower,
         {28, 10},
         0,
         0},
        {"a tower takes one archer", RivalDifficulty::gentle, 4, 4, BuildingType::watchtower, {28, 10}, 0, 1},
        {"a manned tower takes nobody",
         RivalDifficulty::gentle,
         4,
         4,
         BuildingType::watchtower,
         {28, 10},
         1,
         0},
        {"an unstaffed lodge", RivalDifficulty::gentle, 8, 0, BuildingType::roadwatchLodge, {28, 10}, 0, 0},
    };
    for (const PostingCase& c : cases) {
        BrainMatch m;
        m.relation(DiploStatus::war, 0);
        const std::int64_t post = m.ai().placeBuildingUnchecked(c.post, c.at, true, Facing::south);
        for (int i = 0; i < c.alreadyThere; ++i) {
            const std::int64_t id = m.aiSoldier(Profession::archer, {44, 2 + i});
            auto& s = *m.worker(id).soldier;
            (c.post == BuildingType::watchtower ? s.tower : s.keep) = post;
        }
        std::vector<std::int64_t> idle;
        for (int i = 0; i < c.swordsmen + c.archers; ++i)
            idle.push_back(
                m.aiSoldier(i < c.swordsmen ? Profession::swordsman : Profession::archer, {40, 4 + i}));
        RivalBrainState memory(c.level);
        memory.partyTarget = raidTarget;
        RivalHand hand = m.hand();
        RivalBrain::postDefenders(hand, memory);
        const std::vector<std::int64_t> there = hand.posted(post);
        ASSERT_EQ(there.size(), c.posted + static_cast<std::size_t>(c.alreadyThere)) << c.name;
        if (c.post == BuildingType::ostrelwardKeep && c.posted > 0) {
            EXPECT_EQ(
                std::vector<std::int64_t>(there.end() - static_cast<std::ptrdiff_t>(c.posted), there.end()),
                std::vector<std::int64_t>(idle.begin(), idle.begin() + static_cast<std::ptrdiff_t>(c.posted)))
                << c.name << ": the lowest ids first";
        }
    }
}

TEST(DefencePosting, NothingIsPostedWhileAPartyOrAScoutIsOutOrWithoutAFightingSpot) {
    const struct {
        const char* name;
        bool party;
        bool scout;
        bool focus;
    } cases[] = {{"a party out", true, false, true},
                 {"a scout out", false, true, true},
                 {"no focus", false, false, false}};
    for (const auto& c : cases) {
        BrainMatch m;
        m.relation(DiploStatus::war, 0);
        const std::int64_t keep =
            m.ai().placeBuildingUnchecked(BuildingType::ostrelwardKeep, {28, 10}, true, Facing::south);
        for (int i = 0; i < 9; ++i)
            m.aiSoldier(Profession::swordsman, {40, 4 + i});
        RivalBrainState memory(RivalDifficulty::gentle);
        if (c.party) memory.party = {999};
        if (c.scout) memory.scout = 998;
        if (c.focus) memory.partyTarget = raidTarget;
        RivalHand hand = m.hand();
        RivalBrain::postDefenders(hand, memory);
        EXPECT_TRUE(hand.posted(keep).empty()) << c.name;
    }
}

} // namespace
} // namespace om

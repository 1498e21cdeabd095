// Frontier spots: the enemy's centre as a truncated mean, the fighting spot's focus in its order and
// its nearest walkable border tile, and the frontier spot toward a target, the map's middle, away
// from a teammate's hall unless toward rock, and never beside another lookout tower.
#include "OstrelCoreTests/Rival/RivalBrain/MilitaryFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace om {
namespace {

using test::BrainMatch;

void knowOnly(BrainMatch& m, const std::vector<Tile>& tiles) {
    auto& foreign = m.ai().state.foreign.emplace(m.ai().state.tileCount(), 0);
    for (const Tile t : tiles)
        foreign[static_cast<std::size_t>(m.ai().state.terrain.index(t))] = 1;
}

void setBiome(BrainMatch& m, Tile t, Biome b) {
    m.ai().state.terrain.biome[static_cast<std::size_t>(m.ai().state.terrain.index(t))] = b;
}

TEST(FrontierSpots, TheEnemyCentreIsTheTruncatedMeanOfTheKnownLand) {
    const struct {
        std::vector<Tile> known;
        std::optional<Tile> centre;
    } cases[] = {
        {{}, std::nullopt},
        {{{0, 0}, {2, 0}, {4, 3}}, Tile{2, 1}},
        {{{0, 0}, {2, 0}, {2, 1}}, Tile{1, 0}},
        {{{0, 0}, {3, 1}}, Tile{0, 0}}, // (3, 1) lies at an odd index: not among the known tiles
    };
    for (const auto& c : cases) {
        BrainMatch m;
        knowOnly(m, c.known);
        EXPECT_EQ(RivalBrain::enemyCentre(m.hand()), c.centre) << c.known.size();
    }
}

TEST(FrontierSpots, TheFightingSpotFollowsSeenSoldiersThenThePartyTargetThenTheEnemyCentre) {
    const struct {
        const char* name;
        bool soldier; // a player's soldier seen at (20, 3)
        std::optional<Tile> partyTarget;
        bool land; // enemy land known around (20, 20)
        std::optional<Tile> spot;
    } cases[] = {
        {"nothing known", false, std::nullopt, false, std::nullopt},
        {"the enemy centre", false, std::nullopt, true, Tile{24, 18}},
        {"the party target", false, Tile{20, 12}, true, Tile{24, 10}},
        {"a seen soldier", true, Tile{20, 12}, true, Tile{24, 1}},
    };
    for (const auto& c : cases) {
        BrainMatch m;
        if (c.soldier) m.playerSoldier({20, 3});
        if (c.land) knowOnly(m, {{20, 20}});
        RivalBrainState memory;
        memory.partyTarget = c.partyTarget;
        EXPECT_EQ(RivalBrain::fightingSpot(m.hand(), memory), c.spot) << c.name;
    }
}

TEST(FrontierSpots, TheFightingSpotSkipsWaterAndMountainBorderTiles) {
    BrainMatch m;
    RivalBrainState memory;
    memory.partyTarget = Tile{20, 12};
    setBiome(m, {24, 10}, Biome::water);
    EXPECT_EQ(RivalBrain::fightingSpot(m.hand(), memory), (Tile{24, 11})) << "the next of the tied tiles";
    for (const Tile t : m.hand().borderTiles())
        setBiome(m, t, t.y % 2 == 0 ? Biome::water : Biome::mountain);
    EXPECT_FALSE(RivalBrain::fightingSpot(m.hand(), memory));
    EXPECT_FALSE(RivalBrain::frontierSpot(m.hand(), std::nullopt));
}

TEST(FrontierSpots, TheFrontierSpotStepsInsideTheBorderTowardTheTarget) {
    const struct {
        const char* name;
        std::optional<Tile> toward;
        std::optional<Tile> known;
        std::optional<Tile> tower;
        std::optional<Tile> spot;
    } cases[] = {
        {"the map's middle", std::nullopt, std::nullopt, std::nullopt, Tile{26, 12}},
        {"the enemy centre", std::nullopt, Tile{20, 2}, std::nullopt, Tile{26, 1}},
        {"a given target", Tile{20, 2}, Tile{20, 20}, std::nullopt, Tile{26, 1}},
        {"a tower four tiles off", std::nullopt, std::nullopt, Tile{30, 12}, std::nullopt},
        {"a tower five tiles off", std::nullopt, std::nullopt, Tile{31, 12}, Tile{26, 12}},
    };
    for (const auto& c : cases) {
        BrainMatch m;
        if (c.known) knowOnly(m, {*c.known});
        if (c.tower) test::towerAt(m.ai(), *c.tower, false);
        EXPECT_EQ(RivalBrain::frontierSpot(m.hand(), c.toward), c.spot) << c.name;
    }
    BrainMatch m;
    m.ai().state.hall = 0;
    EXPECT_FALSE(RivalBrain::frontierSpot(m.hand(), Tile{20, 2})) << "no hall";
}

TEST(FrontierSpots, TheFrontierSpotTurnsAwayFromATeammatesHall) {
    BrainMatch m;
    m.ai().state.realm->team = 1;
    m.player().state.realm->team = 1;
    ASSERT_EQ(m.hand().teammateHalls().size(), 1u);
    const std::optional<Tile> spot = RivalBrain::frontierSpot(m.hand(), std::nullopt);
    ASSERT_TRUE(spot);
    const Vec2 hall = m.ai().hall()->tile.center();
    const Vec2 mate = m.player().hall()->tile.center() - hall;
    const Vec2 v = spot->center() - hall;
    EXPECT_LT((v.x * mate.x + v.y * mate.y) / (v.length() * mate.length()), 0.45)
        << "well away from the teammate's direction: " << spot->description();
    // Toward rock the border tile nearest it counts, also on the teammate's side.
    const Tile mateHall = m.player().hall()->tile;
    const std::optional<Tile> rockward = RivalBrain::frontierSpot(m.hand(), mateHall, true);
    ASSERT_TRUE(rockward);
    const Vec2 w = rockward->center() - hall;
    EXPECT_GT((w.x * mate.x + w.y * mate.y) / (w.length() * mate.length()), 0.7)
        << "straight toward the rock: " << rockward->description();
}

} // namespace
} // namespace om

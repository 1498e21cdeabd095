// Walls: the wall byte, planning and removing walls, who they stop, the hall-enclosure report and the
// one-line wall summary.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::meadowRealm;

std::uint8_t byteAt(const Simulation& sim, Tile t) { return (*sim.state.walls)[sim.state.terrain.index(t)]; }

TEST(Walls, TheByteDecodesKindBuiltAndOrderUpToStone) {
    struct Case {
        std::uint8_t raw;
        std::optional<WallTile> wall;
    };
    const Case cases[] = {
        {0x00, std::nullopt},
        {0x01, WallTile{WallKind::palisade, false, false}},
        {0x02, WallTile{WallKind::stone, false, false}},
        {0x11, WallTile{WallKind::palisade, true, false}},
        {0x12, WallTile{WallKind::stone, true, false}},
        {0x31, WallTile{WallKind::palisade, true, true}},
        {0x21, WallTile{WallKind::palisade, false, false}}, // bit 5 counts only on a built wall
        {0x03, std::nullopt},
        {0x13, std::nullopt},
        {0x10, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.raw));
        EXPECT_EQ(WallTile::fromRaw(c.raw), c.wall);
    }
    for (const std::uint8_t raw : {0x00, 0x01, 0x02, 0x11, 0x12, 0x31})
        EXPECT_EQ(WallTile::encode(WallTile::fromRaw(raw)), raw);

    EXPECT_EQ(name(WallKind::palisade), "Palisade");
    EXPECT_EQ(name(WallKind::stone), "Stone Wall");
    EXPECT_EQ(perTile(WallKind::stone), 2);
    EXPECT_EQ(material(WallKind::palisade), Good::log);
    EXPECT_EQ(enumFromRawInteger<WallKind>(2), WallKind::stone);
    EXPECT_FALSE(enumFromRawInteger<WallKind>(0));
    EXPECT_FALSE(enumFromRawInteger<WallKind>(3));
}

TEST(Walls, TheFirstWriteMakesTheWholeListAndEveryWriteForgetsTheDamage) {
    auto sim = meadowRealm();
    EXPECT_FALSE(Walls::wall(*sim, {3, 3}));
    EXPECT_FALSE(Walls::wall(*sim, {-1, 3}));
    EXPECT_FALSE(Walls::wall(*sim, {32, 3}));
    EXPECT_EQ(Walls::builtWallCount(*sim), 0);
    EXPECT_EQ(Walls::plannedWallCount(*sim), 0);

    Walls::setWall(*sim, sim->state.terrain.index({3, 3}), WallTile{WallKind::stone, true});
    ASSERT_TRUE(sim->state.walls);
    EXPECT_EQ(sim->state.walls->size(), sim->state.tileCount());
    EXPECT_EQ(std::count(sim->state.walls->begin(), sim->state.walls->end(), 0), 32 * 32 - 1);
    EXPECT_EQ(byteAt(*sim, {3, 3}), 0x12);
    EXPECT_EQ(sim->state.wallVersion, 1);

    sim->state.wallDamage =
        std::map<std::int64_t, std::int64_t>{{0, 7}, {sim->state.terrain.index({3, 3}), 40}};
    EXPECT_EQ(json::encode(*sim->state.wallDamage), R"({"0":7,"99":40})");
    EXPECT_EQ(Walls::wallHP(*sim, {3, 3}), std::pair(std::int64_t{120}, std::int64_t{160}));
    Walls::setWall(*sim, sim->state.terrain.index({3, 3}), WallTile{WallKind::stone, false});
    EXPECT_EQ(sim->state.wallDamage->count(99), 0u);
    EXPECT_EQ(sim->state.wallDamage->count(0), 1u);
    EXPECT_EQ(sim->state.wallVersion, 2);
    EXPECT_FALSE(Walls::wallHP(*sim, {3, 3}));
}

TEST(Walls, PlanningFollowsTheWallsLifeAndCountsWhatItWrote) {
    struct Case {
        const char* what;
        std::uint8_t before;
        WallKind asked;
        std::uint8_t after;
        std::int64_t counted;
    };
    const Case cases[] = {
        {"nothing, palisade", 0x00, WallKind::palisade, 0x01, 1},
        {"nothing, stone", 0x00, WallKind::stone, 0x02, 1},
        {"planned palisade, stone", 0x01, WallKind::stone, 0x02, 1},
        {"built palisade, stone", 0x11, WallKind::stone, 0x31, 1},
        {"ordered palisade, palisade", 0x31, WallKind::palisade, 0x31, 1},
        {"ordered palisade, stone", 0x31, WallKind::stone, 0x31, 0},
        {"planned palisade, palisade", 0x01, WallKind::palisade, 0x01, 0},
        {"built palisade, palisade", 0x11, WallKind::palisade, 0x11, 0},
        {"planned stone, palisade", 0x02, WallKind::palisade, 0x02, 0},
        {"built stone, palisade", 0x12, WallKind::palisade, 0x12, 0},
        {"built stone, stone", 0x12, WallKind::stone, 0x12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sim = meadowRealm();
        const Tile t{3, 3};
        const std::int64_t index = sim->state.terrain.index(t);
        sim->state.walls = std::vector<std::uint8_t>(sim->state.tileCount(), 0);
        (*sim->state.walls)[index] = c.before;
        sim->state.wallDamage = std::map<std::int64_t, std::int64_t>{{index, 25}};
        EXPECT_EQ(Walls::planWall(*sim, {t}, c.asked), c.counted);
        EXPECT_EQ(byteAt(*sim, t), c.after);
        EXPECT_EQ(sim->state.wallVersion.value_or(0), c.counted);
        // The order up to stone keeps the damage; a planned wall written anew forgets it.
        const bool keptDamage = sim->state.wallDamage->count(index) == 1;
        EXPECT_EQ(keptDamage, c.counted == 0 || c.before == 0x11 || c.before == 0x31);
    }

    // A mason later raises the ordered palisade into a stone wall, and its damage record goes.
    auto sim = meadowRealm();
    const Tile t{4, 4};
    const std::int64_t index = sim->state.terrain.index(t);
    Walls::setWall(*sim, index, WallTile{WallKind::palisade, true});
    sim->state.wallDamage = std::map<std::int64_t, std::int64_t>{{index, 30}};
    EXPECT_EQ(Walls::planWall(*sim, {t}, WallKind::stone), 1);
    EXPECT_EQ(byteAt(*sim, t), 0x31);
    EXPECT_EQ(Walls::wallHP(*sim, t), std::pair(std::int64_t{30}, std::int64_t{60}));
    EXPECT_EQ(Walls::plannedWallCount(*sim), 1);
    EXPECT_EQ(Walls::builtWallCount(*sim), 1);
    Walls::setWall(*sim, index, WallTile{WallKind::stone, true});
    EXPECT_EQ(byteAt(*sim, t), 0x12);
    EXPECT_TRUE(sim->state.wallDamage->empty());
    EXPECT_EQ(Walls::plannedWallCount(*sim), 0);

    // The same line planned twice counts nothing the second time.
    const std::vector<Tile> line{{10, 20}, {11, 20}, {12, 20}};
    EXPECT_EQ(Walls::planWall(*sim, line, WallKind::palisade), 3);
    EXPECT_EQ(Walls::planWall(*sim, line, WallKind::palisade), 0);
    EXPECT_EQ(Walls::plannedWallCount(*sim), 3);
}

TEST(Walls, WallsArePlannedOnlyOnOwnFreeWalkableGround) {
    auto sim = meadowRealm();
    const auto at = [&](Tile t) { return static_cast<std::size_t>(sim->state.terrain.index(t)); };
    sim->state.flora[at({2, 2})] = Flora{FloraKind::rock, 0, 0, 5, 0, 0};
    sim->state.flora[at({3, 2})] = Flora{FloraKind::tree, 0, Flora::mature, 0, 0, 0};
    sim->state.flora[at({4, 2})] = Flora{FloraKind::tree, 0, 400, 0, 0, 0};
    sim->state.flora[at({5, 2})] = Flora{FloraKind::stump, 0, 0, 0, 0, 900};
    sim->state.terrain.biome[at({6, 2})] = Biome::water;
    sim->state.terrain.biome[at({7, 2})] = Biome::mountain;
    sim->state.terrain.biome[at({8, 2})] = Biome::shore;
    sim->state.owned[at({9, 2})] = false; // say, another realm's land
    sim->state.roadAt[at({10, 2})] = 5;
    const Tile hallTile = sim->hall()->tile;

    struct Case {
        Tile tile;
        bool plannable;
    };
    const Case cases[] = {{{2, 2}, false}, {{3, 2}, false},   {{4, 2}, true},   {{5, 2}, true},
                          {{6, 2}, false}, {{7, 2}, false},   {{8, 2}, true},   {{9, 2}, false},
                          {{10, 2}, true}, {hallTile, false}, {{-1, 2}, false}, {{32, 2}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile.description());
        EXPECT_EQ(Walls::canPlanWall(*sim, c.tile), c.plannable);
        EXPECT_EQ(Walls::planWall(*sim, {c.tile}, WallKind::stone), c.plannable ? 1 : 0);
    }
}

TEST(Walls, BuiltWallsStopWolvesEverywhereAndSettlersOutsideGates) {
    auto sim = meadowRealm();
    const Tile road{3, 3}, flag{4, 3}, bare{5, 3}, planned{6, 3};
    const auto index = [&](Tile t) { return sim->state.terrain.index(t); };
    EXPECT_FALSE(Walls::wallBlocks(*sim, index(bare), true)); // no walls list
    sim->state.roadAt[index(road)] = 7;
    sim->state.nodeAt[index(flag)] = 9;
    for (const Tile t : {road, flag, bare})
        Walls::setWall(*sim, index(t), WallTile{WallKind::palisade, true});
    Walls::setWall(*sim, index(planned), WallTile{WallKind::stone, false});

    EXPECT_TRUE(Walls::wallBlocks(*sim, index(road), true));
    EXPECT_FALSE(Walls::wallBlocks(*sim, index(road), false));
    EXPECT_TRUE(Walls::wallBlocks(*sim, index(flag), true));
    EXPECT_FALSE(Walls::wallBlocks(*sim, index(flag), false));
    EXPECT_TRUE(Walls::wallBlocks(*sim, index(bare), true));
    EXPECT_TRUE(Walls::wallBlocks(*sim, index(bare), false));
    EXPECT_FALSE(Walls::wallBlocks(*sim, index(planned), true));
    EXPECT_FALSE(Walls::wallBlocks(*sim, index(planned), false));

    EXPECT_TRUE(Walls::isGate(*sim, road));
    EXPECT_TRUE(Walls::isGate(*sim, flag));
    EXPECT_FALSE(Walls::isGate(*sim, bare));
    EXPECT_FALSE(Walls::isGate(*sim, planned));
}

TEST(Walls, RemovingTakesPlannedAndBuiltWallsAndAlwaysChangesTheTopology) {
    auto sim = meadowRealm();
    const std::int64_t before = sim->state.topologyVersion;
    Walls::removeWall(*sim, {});
    EXPECT_EQ(sim->state.topologyVersion, before + 1);
    EXPECT_FALSE(sim->state.walls);

    Walls::setWall(*sim, sim->state.terrain.index({3, 3}), WallTile{WallKind::palisade, true});
    Walls::setWall(*sim, sim->state.terrain.index({4, 3}), WallTile{WallKind::stone, false});
    Walls::removeWall(*sim, {{3, 3}, {4, 3}, {5, 3}, {-2, 0}});
    EXPECT_EQ(Walls::builtWallCount(*sim) + Walls::plannedWallCount(*sim), 0);
    EXPECT_EQ(sim->state.wallVersion, 4);
    EXPECT_EQ(sim->state.topologyVersion, before + 2);
}

// Puts a built wall on every tile of the square ring at the distance around the centre, except `gap`.
void ringOfWalls(Simulation& sim, Tile center, std::int64_t d, std::optional<Tile> gap = std::nullopt,
                 bool gapPlanned = false) {
    for (std::int64_t y = center.y - d; y <= center.y + d; ++y) {
        for (std::int64_t x = center.x - d; x <= center.x + d; ++x) {
            if (std::max(std::abs(x - center.x), std::abs(y - center.y)) != d) continue;
            if (!sim.state.terrain.contains({x, y})) continue;
            const bool isGap = gap && *gap == Tile(x, y);
            if (isGap && !gapPlanned) continue;
            Walls::setWall(sim, sim.state.terrain.index({x, y}), WallTile{WallKind::stone, !isGap});
        }
    }
}

// Checks that a wolf path runs from the border to the hall in row and column steps.
void expectWolfWalk(const Simulation& sim, const std::vector<Tile>& path) {
    ASSERT_FALSE(path.empty());
    const Tile first = path.front();
    EXPECT_TRUE(first.x == 0 || first.y == 0 || first.x == sim.state.terrain.width - 1 ||
                first.y == sim.state.terrain.height - 1);
    EXPECT_EQ(path.back(), sim.hall()->tile);
    for (std::size_t k = 1; k < path.size(); ++k)
        EXPECT_EQ(std::abs(path[k].x - path[k - 1].x) + std::abs(path[k].y - path[k - 1].y), 1);
}

TEST(Walls, TheHallGapReportFollowsTheWalls) {
    auto sim = meadowRealm(32, 32, {12, 12});
    const Tile hallTile{12, 12};

    auto gap = Walls::hallGap(*sim);
    ASSERT_TRUE(gap);
    EXPECT_FALSE(gap->enclosed());
    EXPECT_EQ(gap->message, "No walls are built — wolves can walk straight to the hall.");
    expectWolfWalk(*sim, gap->path);
    EXPECT_FALSE(Walls::hallEnclosed(*sim));

    // Walls far away leave the way open.
    Walls::setWall(*sim, sim->state.terrain.index({1, 1}), WallTile{WallKind::palisade, true});
    gap = Walls::hallGap(*sim);
    EXPECT_EQ(gap->message, "The hall is not sealed: wolves can get in along the marked path.");
    EXPECT_EQ(gap->plannedOnPath, 0);

    // A ring with a road gate still keeps wolves out.
    ringOfWalls(*sim, hallTile, 5);
    sim->state.roadAt[sim->state.terrain.index({12, 17})] = 3;
    EXPECT_TRUE(Walls::isGate(*sim, {12, 17}));
    gap = Walls::hallGap(*sim);
    EXPECT_TRUE(gap->enclosed());
    EXPECT_EQ(gap->plannedOnPath, 0);
    EXPECT_EQ(gap->message,
              "The hall is sealed — no wolf can reach it past the walls and gates. Farms outside the "
              "ring are not covered.");
    EXPECT_FALSE(Walls::hallWolfPath(*sim));
    EXPECT_TRUE(Walls::hallEnclosed(*sim));

    // One tile of the ring only planned: the path runs through it.
    Walls::setWall(*sim, sim->state.terrain.index({17, 12}), WallTile{WallKind::stone, false});
    gap = Walls::hallGap(*sim);
    ASSERT_FALSE(gap->enclosed());
    expectWolfWalk(*sim, gap->path);
    EXPECT_NE(std::find(gap->path.begin(), gap->path.end(), Tile(17, 12)), gap->path.end());
    EXPECT_EQ(gap->plannedOnPath, 1);
    EXPECT_EQ(gap->message,
              "The hall is not sealed: wolves can get in along the marked path. 1 wall tile is only "
              "planned there — unfinished walls don't stop wolves.");

    // Two planned tiles on the way, one behind the other.
    Walls::setWall(*sim, sim->state.terrain.index({18, 12}), WallTile{WallKind::stone, false});
    ringOfWalls(*sim, hallTile, 6, Tile(18, 12), true);
    gap = Walls::hallGap(*sim);
    EXPECT_EQ(gap->plannedOnPath, 2);
    EXPECT_EQ(gap->message,
              "The hall is not sealed: wolves can get in along the marked path. 2 wall tiles are only "
              "planned there — unfinished walls don't stop wolves.");
}

TEST(Walls, NoWayInWithoutWallsIsNotAnEnclosure) {
    auto sim = meadowRealm(32, 32, {12, 12});
    // Water and mountains all round, and the diagonal steps do not count as a way.
    for (std::int64_t y = 6; y <= 18; ++y)
        for (std::int64_t x = 6; x <= 18; ++x)
            if (std::max(std::abs(x - 12), std::abs(y - 12)) == 6)
                sim->state.terrain.biome[sim->state.terrain.index({x, y})] =
                    (x + y) % 2 ? Biome::water : Biome::mountain;
    const auto gap = Walls::hallGap(*sim);
    ASSERT_TRUE(gap);
    EXPECT_TRUE(gap->enclosed());
    EXPECT_EQ(gap->message, "No wolf can reach the hall, though no walls stand yet.");
    EXPECT_FALSE(Walls::hallEnclosed(*sim));
}

TEST(Walls, AHallOnTheBorderIsReachedAtOnce) {
    auto sim = meadowRealm(32, 32, {0, 10});
    ringOfWalls(*sim, {0, 10}, 1);
    const auto path = Walls::hallWolfPath(*sim);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, std::vector<Tile>{Tile(0, 10)});

    sim->state.hall = 0;
    EXPECT_FALSE(Walls::hallWolfPath(*sim));
    EXPECT_FALSE(Walls::hallGap(*sim));
    EXPECT_FALSE(Walls::hallEnclosed(*sim));
}

TEST(Walls, TheSummaryNamesOwnerKindGateAndHitPoints) {
    auto sim = meadowRealm();
    Simulation* rival = sim->rivals.emplace_back(meadowRealm()).get();
    const auto index = [&](Tile t) { return sim->state.terrain.index(t); };

    EXPECT_FALSE(Walls::wallSummary(*sim, {3, 3}));
    Walls::setWall(*sim, index({3, 3}), WallTile{WallKind::palisade, false});
    EXPECT_EQ(Walls::wallSummary(*sim, {3, 3}), "Your palisade — planned, not yet raised");

    Walls::setWall(*sim, index({4, 3}), WallTile{WallKind::palisade, true, true});
    sim->state.wallDamage = std::map<std::int64_t, std::int64_t>{{index({4, 3}), 75}};
    EXPECT_EQ(Walls::wallSummary(*sim, {4, 3}),
              "Your palisade · 0/60 hit points · stone ordered — it stands until the masons replace it");

    Walls::setWall(*rival, index({5, 3}), WallTile{WallKind::stone, true});
    rival->state.roadAt[index({5, 3})] = 2;
    rival->state.wallDamage = std::map<std::int64_t, std::int64_t>{{index({5, 3}), 40}};
    EXPECT_EQ(Walls::wallSummary(*sim, {5, 3}), "A neighbour's stone wall gate · 120/160 hit points");
    rival->state.realm = RealmInfo{"Fernhollow", true, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(Walls::wallSummary(*sim, {5, 3}), "Fernhollow's stone wall gate · 120/160 hit points");

    // This realm's own wall comes first.
    Walls::setWall(*rival, index({3, 3}), WallTile{WallKind::stone, true});
    EXPECT_EQ(Walls::wallSummary(*sim, {3, 3}), "Your palisade — planned, not yet raised");
    EXPECT_FALSE(Walls::wallSummary(*sim, {-1, 3}));
}

} // namespace
} // namespace om

// The AI's site choice: the anchors of the wood, food, bread, well, muster, storehouse and forage rules
// on a flat meadow with buildings dropped in, and the cases that find no anchor.
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCoreTests/Rival/RivalBrain/BrainGroundFixture.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace om {
namespace {

using T = BuildingType;
constexpr Tile siteHall{16, 20};

std::optional<Tile> siteOf(Simulation& sim, BuildingType type) {
    RivalHand hand(sim, sim);
    return RivalBrain::site(type, hand, siteHall);
}

Tile mid(Tile a, Tile b, std::int64_t k) { return {(a.x * (k - 1) + b.x) / k, (a.y * (k - 1) + b.y) / k}; }

TEST(BrainSite, AnchorsFollowTheirRules) {
    const Tile noForest = siteHall + Tile{5, 0};
    const struct {
        const char* name;
        BuildingType type;
        std::function<void(Simulation&)> set;
        std::optional<Tile> want;
    } cases[] = {
        {"no trees: the first woodcutter toward hall + (5, 0)", T::woodcutter, [](Simulation&) {},
         mid(noForest, siteHall, 4)},
        {"no trees: the charcoal burner between hall and hall + (5, 0)", T::charcoalBurner,
         [](Simulation&) {}, mid(siteHall, noForest, 2) + Tile{2, 2}},
        {"the fifth storehouse takes the first offset again", T::storehouse,
         [](Simulation& s) {
             for (int i = 0; i < 4; ++i)
                 test::drop(s, T::storehouse, {2 + 3 * i, 2});
         },
         siteHall + Tile{-5, 1}},
        {"the second storehouse", T::storehouse,
         [](Simulation& s) {
             test::drop(s, T::storehouse, {2, 2});
         },
         siteHall + Tile{5, 5}},
        {"the first windmill by the hall although farms, grain and a storehouse are there", T::windmill,
         [](Simulation& s) {
             test::drop(s, T::farm, {4, 4});
             test::drop(s, T::storehouse, {8, 30});
             test::stock(s, Good::grain, 20);
         },
         siteHall + Tile{-3, -3}},
        {"a second windmill with 19 grain: the farm centroid", T::windmill,
         [](Simulation& s) {
             test::drop(s, T::windmill, {4, 30});
             test::drop(s, T::farm, {4, 4});
             test::drop(s, T::farm, {9, 7});
             test::drop(s, T::storehouse, {8, 30});
             test::stock(s, Good::grain, 19);
         },
         Tile{6, 5} + Tile{0, -2}},
        {"a second bakery with 20 grain and a finished storehouse: beside the storehouse", T::bakery,
         [](Simulation& s) {
             test::drop(s, T::bakery, {4, 30});
             test::drop(s, T::farm, {4, 4});
             test::drop(s, T::storehouse, {8, 30});
             test::stock(s, Good::grain, 20);
         },
         Tile{8, 30} + Tile{2, 2}},
        {"a second windmill with 20 grain and an unfinished storehouse: the farm centroid", T::windmill,
         [](Simulation& s) {
             test::drop(s, T::windmill, {4, 30});
             test::drop(s, T::farm, {4, 4});
             test::drop(s, T::storehouse, {8, 30}, false);
             test::stock(s, Good::grain, 20);
         },
         Tile{4, 4} + Tile{0, -2}},
        {"a second windmill without farms: as the first", T::windmill,
         [](Simulation& s) {
             test::drop(s, T::windmill, {4, 30});
         },
         siteHall + Tile{-3, -3}},
        {"the first well beside the first bakery", T::well,
         [](Simulation& s) {
             test::drop(s, T::bakery, {4, 30});
             test::drop(s, T::bakery, {10, 30});
         },
         Tile{4, 30} + Tile{-2, 0}},
        {"the second well beside the second bakery", T::well,
         [](Simulation& s) {
             test::drop(s, T::bakery, {4, 30});
             test::drop(s, T::bakery, {10, 30});
             test::drop(s, T::well, {2, 2});
         },
         Tile{10, 30} + Tile{-2, 0}},
        {"the third well by the hall", T::well,
         [](Simulation& s) {
             test::drop(s, T::bakery, {4, 30});
             test::drop(s, T::bakery, {10, 30});
             test::drop(s, T::well, {2, 2});
             test::drop(s, T::well, {2, 6});
         },
         siteHall + Tile{-5, 3}},
        {"a pig farm passes over an unfinished well", T::pigFarm,
         [](Simulation& s) {
             test::drop(s, T::well, {4, 4}, false);
         },
         siteHall},
        {"a pig farm goes to the first finished well", T::pigFarm,
         [](Simulation& s) {
             test::drop(s, T::well, {4, 4}, false);
             test::drop(s, T::well, {8, 4});
         },
         Tile{8, 4}},
        {"a butcher follows an unfinished pig farm", T::butcher,
         [](Simulation& s) {
             test::drop(s, T::pigFarm, {4, 4}, false);
         },
         Tile{4, 4}},
        {"a brick kiln without a clay pit goes to the hall", T::brickKiln, [](Simulation&) {}, siteHall},
        {"muster buildings without a hunter's camp", T::barracks, [](Simulation&) {},
         mid(siteHall + Tile{0, 6}, siteHall, 2) + Tile{0, 3}},
        {"muster buildings round the hunter's camp", T::bowyer,
         [](Simulation& s) {
             test::drop(s, T::hunterCamp, {6, 30});
         },
         mid(Tile{6, 30}, siteHall, 2) + Tile{0, -3}},
        {"the paver at its fixed offset", T::paver, [](Simulation&) {}, siteHall + Tile{2, -4}},
        {"a keep at the general offset", T::ostrelwardKeep, [](Simulation&) {}, siteHall + Tile{3, 3}},
        {"no rock: no quarry", T::quarry, [](Simulation&) {}, std::nullopt},
        {"no shore: no fishery", T::fishery, [](Simulation&) {}, std::nullopt},
        {"no shore: no clay pit", T::clayPit, [](Simulation&) {}, std::nullopt},
        {"no mature tree: no hunter's camp", T::hunterCamp, [](Simulation&) {}, std::nullopt},
        {"rock beyond 12 of the hall but within 22", T::quarry,
         [](Simulation& s) {
             test::rockAt(s, {16, 36});
         },
         mid(Tile{16, 36}, siteHall, 4)},
        {"a second quarry passes the rock the first works for rock of its own", T::quarry,
         [](Simulation& s) {
             test::rockAt(s, siteHall + Tile{4, -4});
             test::drop(s, T::quarry, siteHall + Tile{3, -3});
             test::rockAt(s, {16, 36});
         },
         mid(Tile{16, 36}, siteHall, 4)},
        {"a second quarry with no other rock shares the first one's", T::quarry,
         [](Simulation& s) {
             test::rockAt(s, siteHall + Tile{4, -4});
             test::drop(s, T::quarry, siteHall + Tile{3, -3});
         },
         mid(siteHall + Tile{4, -4}, siteHall, 4)},
        {"the first sawmill by the hall", T::sawmill, [](Simulation&) {}, siteHall + Tile{4, -1}},
        {"a second sawmill halfway out to the woodcutters that are to feed it", T::sawmill,
         [](Simulation& s) {
             test::drop(s, T::sawmill, siteHall + Tile{4, -1});
             test::drop(s, T::woodcutter, {4, 4});
             test::drop(s, T::woodcutter, {8, 4});
             test::drop(s, T::woodcutter, {28, 34});
         },
         mid(Tile{28, 34}, siteHall, 2)},
        {"rock on land not owned does not count", T::quarry,
         [](Simulation& s) {
             test::rockAt(s, {16, 36});
             s.state.owned[static_cast<std::size_t>(s.state.terrain.index({16, 36}))] = false;
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        const auto sim = test::handRealm();
        c.set(*sim);
        EXPECT_EQ(siteOf(*sim, c.type), c.want) << c.name;
    }
}

TEST(BrainSite, TheSecondHuntersCampSearchesSouthWestOfTheHall) {
    const auto sim = test::handRealm();
    test::matureTree(*sim, {2, 36});
    EXPECT_EQ(siteOf(*sim, T::hunterCamp), std::nullopt) << "out of reach of the hall";
    test::drop(*sim, T::hunterCamp, {20, 4});
    // The first of the candidates whose 7 × 7 box holds the tree, rows first.
    EXPECT_EQ(siteOf(*sim, T::hunterCamp), (Tile{2 - 3, 36 - 3}));
}

TEST(BrainSite, WhenTheForestIsTheHallFarmsAndForestersStayAtTheHall) {
    const auto sim = test::handRealm();
    // Only the box round the hall holds both trees.
    test::matureTree(*sim, siteHall + Tile{-3, -3});
    test::matureTree(*sim, Tile{siteHall.x + 3, siteHall.y + 3});
    RivalHand hand(*sim, *sim);
    ASSERT_EQ(hand.densestTrees(siteHall, 10), siteHall);
    EXPECT_EQ(siteOf(*sim, T::farm), siteHall);
    EXPECT_EQ(siteOf(*sim, T::forester), siteHall);
}

TEST(BrainSite, FarmsGoAwayFromTheForestTheSecondAndThirdToEitherSide) {
    const auto sim = test::handRealm();
    const Tile forest{16, 8};
    test::matureTree(*sim, forest);
    std::vector<Tile> anchors;
    for (int n = 0; n < 4; ++n) {
        anchors.push_back(*siteOf(*sim, T::farm));
        test::drop(*sim, T::farm, {2 + 4 * n, 36});
    }
    EXPECT_GT(anchors[0].y, siteHall.y) << "south of the hall, away from the trees in the north";
    EXPECT_NEAR((anchors[0].center() - siteHall.center()).length(), 5.0, 1.0) << "five world units off";
    EXPECT_LT(anchors[1].x, siteHall.x);
    EXPECT_GT(anchors[2].x, siteHall.x);
    EXPECT_EQ(anchors[3], anchors[0]) << "the fourth farm anchors like the first";
}

TEST(BrainSite, AForesterStandsThreeUnitsBeyondItsWoodcutterAwayFromTheHall) {
    const auto sim = test::handRealm();
    const Tile forest = siteHall + Tile{5, 0};
    const Vec2 away = forest.center() - siteHall.center();
    EXPECT_EQ(siteOf(*sim, T::forester), (forest.center() + away * (3.0 / away.length())).tile())
        << "no woodcutter: beyond hall + (5, 0)";
    test::drop(*sim, T::woodcutter, {16, 10});
    EXPECT_EQ(siteOf(*sim, T::forester), (Tile{16, 7}));
}

TEST(BrainSite, ForageSearchKeepsTheFirstBestOwnedTile) {
    const auto sim = test::handRealm();
    RivalHand hand(*sim, *sim);
    const std::optional<Tile> best = siteOf(*sim, T::sheepfold);
    ASSERT_TRUE(best);
    EXPECT_GE(hand.forage(T::sheepfold, *best), 6);
    // Owned land only: leave just one far tile of it.
    sim->state.owned.assign(sim->state.tileCount(), false);
    const Tile only = siteHall + Tile{-14, -14};
    sim->state.owned[static_cast<std::size_t>(sim->state.terrain.index(only))] = true;
    EXPECT_EQ(siteOf(*sim, T::cattlePasture), only);
    test::setBiome(*sim, only, Biome::mountain);
    EXPECT_EQ(siteOf(*sim, T::apiary), std::nullopt) << "mountain is no forage ground";
}

// The forage search as written: every candidate's forage asked of the hand.
std::optional<Tile> forageByHand(const RivalHand& hand, BuildingType type, std::int64_t minimum) {
    std::optional<Tile> best;
    double bestScore = 0;
    for (std::int64_t dy = -14; dy <= 14; ++dy)
        for (std::int64_t dx = -14; dx <= 14; ++dx) {
            const Tile t = siteHall + Tile{dx, dy};
            const std::optional<Biome> b = hand.biome(t);
            if (!hand.isOwned(t) || !b || *b == Biome::water || *b == Biome::deepWater ||
                *b == Biome::mountain)
                continue;
            const std::int64_t forage = hand.forage(type, t);
            const double score =
                static_cast<double>(forage) - 0.5 * static_cast<double>(t.hexDistance(siteHall));
            if (forage >= minimum && (!best || score > bestScore)) {
                best = t;
                bestScore = score;
            }
        }
    return best;
}

TEST(BrainSite, TheForageFieldGivesTheChoiceOfAskingEveryCandidate) {
    const auto sim = test::handRealm();
    // Ground of every kind, trees, rock, fields and buildings strewn by a fixed rule, the map's edge in
    // reach.
    const Biome kinds[] = {Biome::meadow, Biome::forest, Biome::shore,
                           Biome::water,  Biome::rocky,  Biome::meadow};
    for (std::int64_t y = 0; y < 40; ++y)
        for (std::int64_t x = 0; x < 32; ++x) {
            const std::int64_t k = (x * 7 + y * 13 + x * y) % 23;
            if (Tile{x, y}.hexDistance(siteHall) <= 2) continue;
            if (k < 6) test::setBiome(*sim, {x, y}, kinds[k]);
            if (k == 7) test::matureTree(*sim, {x, y});
            if (k == 8) test::rockAt(*sim, {x, y});
            if (k == 9) test::floraAt(*sim, {x, y}) = Flora{FloraKind::field, 0, 200};
            if (k == 10 && x % 4 == 0)
                sim->state.owned[static_cast<std::size_t>(sim->state.terrain.index({x, y}))] = false;
        }
    test::drop(*sim, T::storehouse, {10, 14});
    test::drop(*sim, T::woodcutter, {22, 27});
    RivalHand hand(*sim, *sim);
    for (const auto& [type, minimum] : {std::pair{T::cattlePasture, 8}, {T::sheepfold, 6}, {T::apiary, 4}}) {
        const std::optional<Tile> want = forageByHand(hand, type, minimum);
        ASSERT_TRUE(want) << caseName(type);
        EXPECT_EQ(siteOf(*sim, type), want) << caseName(type);
    }
}

} // namespace
} // namespace om

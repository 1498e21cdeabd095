// Nature shared through the hub's list of changed tiles: the list itself, and four working realms on
// one wood and the six-realm mid-game match each stepped twice, once sharing only the changed tiles and
// once visiting every tile, with every shared byte compared after every tick.
#include "OstrelCore/Core/Basics/SplitMix64.hpp"
#include "OstrelCore/Rival/Frontier/FrontierHub.hpp"
#include "OstrelCore/Rival/Frontier/TileChanges.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/MeadowMatch.hpp"
#include "Support/MidGameMatch.hpp"
#include "Support/RoadLaying.hpp"
#include "Support/TilePaths.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace om {
namespace {

using test::MeadowSeat;

// The tiles a reader at `mark` is shown, or {-1} when it must look at every tile.
std::vector<std::int64_t> shown(const TileChanges& changes, TileChanges::Mark mark) {
    if (changes.everyTileSince(mark)) return {-1};
    std::vector<std::int64_t> tiles;
    for (TileChanges::Mark m = mark; m < changes.now(); ++m)
        tiles.push_back(changes.tileAt(m));
    return tiles;
}

TEST(SharedNatureChanges, ReadersSeeWhatWasNotedSinceTheirPlace) {
    TileChanges changes;
    changes.setLimit(4);
    EXPECT_EQ(shown(changes, 0), std::vector<std::int64_t>{-1}); // a fresh reader looks at everything
    const TileChanges::Mark early = changes.now();
    changes.note(7);
    const TileChanges::Mark middle = changes.now();
    changes.note(3);
    changes.note(7);
    EXPECT_EQ(shown(changes, early), (std::vector<std::int64_t>{7, 3, 7}));
    EXPECT_EQ(shown(changes, middle), (std::vector<std::int64_t>{3, 7}));
    changes.forgetBefore(middle);
    EXPECT_EQ(shown(changes, middle), (std::vector<std::int64_t>{3, 7}));
    EXPECT_EQ(shown(changes, early), std::vector<std::int64_t>{-1}); // forgotten: everything
    // Past the limit the list stands for every tile, for every reader placed before it.
    changes.note(1);
    changes.note(2);
    changes.note(5);
    EXPECT_EQ(shown(changes, middle), std::vector<std::int64_t>{-1});
    const TileChanges::Mark after = changes.now();
    EXPECT_TRUE(shown(changes, after).empty());
    changes.note(9);
    EXPECT_EQ(shown(changes, after), std::vector<std::int64_t>{9});
    changes.noteAll();
    EXPECT_EQ(shown(changes, after), std::vector<std::int64_t>{-1});
    EXPECT_TRUE(shown(changes, changes.now()).empty());
}

Flora grownFlora(FloraKind kind, std::uint16_t growth, std::uint8_t amount = 0) {
    Flora f;
    f.kind = kind;
    f.growth = growth;
    f.amount = amount;
    return f;
}

// Four realms in a row along a wood that runs the width of the meadow, each with a farm, a quarry, a
// woodcutter and a forester on one road through its hall's flag; the realms' land and their workers'
// trees overlap their neighbours'.
std::unique_ptr<Simulation> woodlandRealms() {
    test::MeadowMatchRules rules;
    rules.width = 112;
    rules.height = 36;
    rules.worldHall = {12, 20};
    auto world = test::meadowMatch(rules, {MeadowSeat{{36, 20}}, MeadowSeat{{60, 20}}, MeadowSeat{{84, 20}}});
    for (Simulation* realm : world->realmsBySeat()) {
        WorldState& s = realm->state;
        const Tile hall = realm->hall()->tile;
        if (realm == world.get()) {
            for (std::int64_t y = 7; y <= 14; ++y)
                for (std::int64_t x = 2; x < rules.width - 2; ++x)
                    if ((x + y) % 3 != 0)
                        s.flora[*s.tileIndex({x, y})] =
                            grownFlora(FloraKind::tree, static_cast<std::uint16_t>((x * 37 + y * 11) % 1001));
        }
        for (std::int64_t x = hall.x - 6; x <= hall.x - 2; x += 2)
            s.flora[*s.tileIndex({x, hall.y - 4})] = grownFlora(FloraKind::rock, 0, 6);
        const BuildingType types[] = {BuildingType::farm, BuildingType::quarry, BuildingType::woodcutter,
                                      BuildingType::forester};
        const std::int64_t columns[] = {-8, -4, 4, 8};
        for (std::size_t k = 0; k < 4; ++k)
            realm->placeBuildingUnchecked(types[k], hall + Tile{columns[k], 0}, true, Facing::south);
        const Tile flag = realm->hall()->flagTile();
        for (std::int64_t x = -8; x < 8; x += 4)
            test::layRoad(*realm, test::rowTiles(flag.y, flag.x + x, flag.x + x + 4));
        realm->topologyChanged();
    }
    return world;
}

// Every byte the realms share: each realm's plants and land, the holders grid and the spokes' bases.
void expectSameShare(const Simulation& a, const Simulation& b, std::int64_t tick) {
    const std::vector<const Simulation*> as = a.realmsBySeat();
    const std::vector<const Simulation*> bs = b.realmsBySeat();
    ASSERT_EQ(as.size(), bs.size());
    for (std::size_t k = 0; k < as.size(); ++k) {
        ASSERT_EQ(as[k]->state.flora, bs[k]->state.flora) << "seat " << k << " at tick " << tick;
        ASSERT_EQ(as[k]->state.owned, bs[k]->state.owned) << "seat " << k << " at tick " << tick;
    }
    ASSERT_EQ(a.frontierHub->holders, b.frontierHub->holders) << "tick " << tick;
    for (std::size_t k = 0; k < a.frontierHub->spokes.size(); ++k)
        ASSERT_EQ(a.frontierHub->spokes[k].base, b.frontierHub->spokes[k].base)
            << "spoke " << k << " at tick " << tick;
    ASSERT_EQ(a.fingerprint(), b.fingerprint()) << "tick " << tick;
}

TEST(SharedNatureChanges, ChangedTilesShareWhatEveryTileShares) {
    const auto listed = woodlandRealms();
    const auto whole = woodlandRealms();
    whole->frontierHub->everyTile = true;
    const std::vector<Flora> first = listed->state.flora;
    // Besides the workers' own changes, now and then a plant or a tile's land changes in some realm
    // between ticks, as orders and tests change them.
    SplitMix64 random(5);
    const auto tiles = static_cast<std::int64_t>(listed->state.flora.size());
    std::int64_t felled = 0;
    for (std::int64_t t = 0; t < 3000; ++t) {
        if (t % 7 == 3) {
            const std::int64_t seat = random.nextInt(4);
            const auto i = static_cast<std::size_t>(random.nextInt(tiles));
            const std::int64_t what = random.nextInt(3);
            for (Simulation* world : {listed.get(), whole.get()}) {
                Simulation& realm = *world->realmsBySeat()[static_cast<std::size_t>(seat)];
                if (what == 0) realm.plantAt(i) = grownFlora(FloraKind::tree, Flora::mature);
                if (what == 1) realm.plantAt(i).reservedBy = realm.plantAt(i).reservedBy > 0 ? 0 : 77;
                if (what == 2) {
                    realm.state.owned[i] = !realm.state.owned[i];
                    realm.tileChanged(i);
                }
            }
        }
        listed->step();
        whole->step();
        expectSameShare(*listed, *whole, t);
        if (HasFatalFailure()) return;
        for (const Simulation* realm : listed->realmsBySeat())
            felled += static_cast<std::int64_t>(realm->state.fallingTrees.size());
    }
    // The run was busy: trees fell in the realms and the shared wood changed.
    EXPECT_GT(felled, 0);
    EXPECT_NE(listed->state.flora, first);
}

TEST(SharedNatureChanges, MidGameMatchSharesWhatEveryTileShares) {
    const auto listed = test::midGameMatch(0);
    const auto whole = test::midGameMatch(0);
    whole->frontierHub->everyTile = true;
    for (std::int64_t t = 0; t < 400; ++t) {
        listed->step();
        whole->step();
        expectSameShare(*listed, *whole, t);
        if (HasFatalFailure()) return;
    }
}

} // namespace
} // namespace om

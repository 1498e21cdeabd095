// The realms of a match as one world: every realm stepped from the world's tick, nature and ground
// carried between them once, foreign masks rebuilt on version changes, sight pooled per team, and a
// saved match that continues exactly as it would have.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/Rival/Frontier/Frontier.hpp"
#include "OstrelCore/Rival/Frontier/FrontierHub.hpp"
#include "OstrelCore/Rival/Frontier/FrontierSharing.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Simulation/WorldStateLoading.hpp"
#include "Support/MeadowMatch.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace om {
namespace {

using test::MeadowSeat;

std::unique_ptr<Simulation> threeRealms() {
    return test::meadowMatch({}, {MeadowSeat{{24, 8}}, MeadowSeat{{40, 24}}});
}

std::size_t indexOf(const Simulation& sim, Tile t) { return *sim.state.tileIndex(t); }

Flora tree() {
    Flora f;
    f.kind = FloraKind::tree;
    f.growth = Flora::mature;
    return f;
}

TEST(SharedWorld, EveryRealmStepsFromTheWorldsTick) {
    const auto world = threeRealms();
    ASSERT_TRUE(world->frontierHub);
    EXPECT_EQ(world->frontierHub->spokes.size(), 2u);
    world->run(7);
    for (const auto& rival : world->rivals) {
        EXPECT_EQ(rival->state.tick, 7);
        EXPECT_TRUE(rival->natureFollower);
        EXPECT_FALSE(rival->frontierHub);
    }
    // A rival's own frontier call does nothing.
    Frontier::update(*world->rivals[0]);
    EXPECT_EQ(world->rivals[1]->state.tick, 7);
}

TEST(SharedWorld, ThinkSlotsOfTheSpokes) {
    const std::int64_t slots[] = {37, 50, 63, 76, 89, 2};
    for (std::int64_t i = 0; i < 6; ++i)
        EXPECT_EQ(Frontier::thinkPhase(i), slots[i]);
}

TEST(SharedWorld, NatureChangedInARivalReachesEveryRealmOnce) {
    const auto world = threeRealms();
    Simulation& one = *world->rivals[0];
    Simulation& two = *world->rivals[1];
    const Tile spot{30, 2};
    const std::size_t i = indexOf(*world, spot);
    two.state.flora[i] = tree();
    world->step();
    EXPECT_EQ(world->state.flora[i].kind, FloraKind::tree);
    EXPECT_EQ(one.state.flora[i].kind, FloraKind::none); // one stepped before two's change came back
    world->step();
    EXPECT_EQ(one.state.flora[i].kind, FloraKind::tree);
    // The world fells it; the old tree in the base is not sent back from the rivals.
    world->plantAt(i) = Flora::empty;
    world->run(2);
    EXPECT_EQ(world->state.flora[i].kind, FloraKind::none);
    EXPECT_EQ(one.state.flora[i].kind, FloraKind::none);
    EXPECT_EQ(two.state.flora[i].kind, FloraKind::none);
}

TEST(SharedWorld, OtherRealmsLandMarksTheirNature) {
    const auto world = threeRealms();
    Simulation& one = *world->rivals[0];
    const std::size_t worlds = indexOf(*world, world->hall()->tile + Tile{2, 2});
    const std::size_t free = indexOf(*world, {30, 2});
    world->step();
    EXPECT_EQ(one.state.flora[worlds].reservedBy, -1);
    EXPECT_EQ(one.state.flora[free].reservedBy, 0);
    one.plantAt(free).reservedBy = 5; // one's own worker
    world->state.owned[free] = true;
    world->state.owned[worlds] = false;
    world->tileChanged(free);
    world->tileChanged(worlds);
    world->step();
    EXPECT_EQ(one.state.flora[free].reservedBy, 5);
    EXPECT_EQ(one.state.flora[worlds].reservedBy, 0);
    EXPECT_EQ(world->state.flora[free].reservedBy, -1);
}

TEST(SharedWorld, HoldersGridGivesTheSameNatureAsTheListOfOthers) {
    // Scattered land, reservations and plants in three realms; one push each way both ways.
    auto direct = threeRealms();
    auto held = threeRealms();
    for (Simulation* world : {direct.get(), held.get()}) {
        std::vector<Simulation*> realms = world->realmsBySeat();
        for (std::size_t s = 0; s < realms.size(); ++s) {
            WorldState& st = realms[s]->state;
            for (std::size_t i = 0; i < st.flora.size(); ++i) {
                const std::size_t h = (i * 2654435761u + s * 97) % 13;
                st.owned[i] = h < 3;
                st.flora[i].reservedBy = h == 4 ? 9 : h == 5 ? -1 : 0;
                if (h == 6 + s) st.flora[i] = tree();
            }
        }
    }
    FrontierHub& hub = *held->frontierHub;
    Frontier::Sharing::renewHolders(*held, hub);
    for (std::size_t k = 0; k < 2; ++k) {
        Simulation& rd = *direct->rivals[k];
        Simulation& rh = *held->rivals[k];
        std::vector<const Simulation*> others{direct.get()};
        for (const auto& r : direct->rivals)
            if (r.get() != &rd) others.push_back(r.get());
        const auto bits = Frontier::Sharing::seatBits(*held, {0, rh.seatNumber});
        Frontier::pushNature(*direct, rd, direct->frontierHub->spokes[k].base, others);
        Frontier::Sharing::pushNatureHeld(*held, rh, hub.spokes[k].base, hub.holders, bits);
        EXPECT_EQ(rd.state.flora, rh.state.flora);
        std::vector<const Simulation*> rivals;
        for (const auto& r : direct->rivals)
            rivals.push_back(r.get());
        Frontier::pushNature(rd, *direct, direct->frontierHub->spokes[k].base, rivals);
        Frontier::Sharing::pushNatureHeld(rh, *held, hub.spokes[k].base, hub.holders, bits);
        EXPECT_EQ(direct->state.flora, held->state.flora);
    }
}

TEST(SharedWorld, GroundLevelledOnceAndNotSentBack) {
    const auto world = threeRealms();
    Simulation& one = *world->rivals[0];
    const std::int64_t before = one.state.terrainVersion.value_or(0);
    world->state.terrain.cornerElevation[40] = 2.5f;
    world->state.terrainVersion = world->state.terrainVersion.value_or(0) + 1;
    const std::int64_t worldVersion = *world->state.terrainVersion;
    world->run(3);
    EXPECT_EQ(one.state.terrain.cornerElevation[40], 2.5f);
    EXPECT_EQ(one.state.terrainVersion.value_or(0), before + 1);
    EXPECT_EQ(world->state.terrainVersion, worldVersion);
}

TEST(SharedWorld, ReconciledGroundFavoursTheHolder) {
    auto world = test::flatMeadowRealm(16, 16, {4, 4}, 3);
    auto other = test::flatMeadowRealm(16, 16, {10, 10}, 3);
    world->state.owned.assign(world->state.owned.size(), false);
    other->state.owned.assign(other->state.owned.size(), false);
    const std::int64_t w = 17;
    // Corner (5, 5): only the other realm holds it. Corner (9, 9): both hold it. Corner (2, 2): neither.
    for (const Tile& t : Terrain::tilesAround(5, 5))
        other->state.owned[indexOf(*other, t)] = true;
    for (const Tile& t : Terrain::tilesAround(9, 9)) {
        other->state.owned[indexOf(*other, t)] = true;
        world->state.owned[indexOf(*world, t)] = true;
    }
    for (const std::int64_t c : {5 * w + 5, 9 * w + 9, 2 * w + 2})
        other->state.terrain.cornerElevation[static_cast<std::size_t>(c)] = 1.0f;
    Frontier::reconcileGround(*world, *other);
    EXPECT_EQ(world->state.terrain.cornerElevation[5 * w + 5], 1.0f);
    EXPECT_EQ(other->state.terrain.cornerElevation[9 * w + 9], 0.0f);
    EXPECT_EQ(other->state.terrain.cornerElevation[2 * w + 2], 0.0f);
    EXPECT_EQ(world->state.terrainVersion, 1);
    EXPECT_EQ(other->state.terrainVersion, 1);
}

TEST(SharedWorld, MasksRebuiltOnlyOnVersionChanges) {
    const auto world = threeRealms();
    Simulation& one = *world->rivals[0];
    const Tile site = one.hall()->tile;
    ASSERT_TRUE(world->state.foreign);
    EXPECT_TRUE(world->isForeignLand(site));
    EXPECT_TRUE(world->isForeignSolid(static_cast<std::int64_t>(indexOf(*world, site))));
    const std::uint8_t* storage = world->state.foreign->data();
    std::vector<std::int64_t>& key = world->frontierHub->playerMaskKey;
    std::vector<const Simulation*> rivals{&one, world->rivals[1].get()};

    // Land given up without a version change leaves the mask as it was.
    const std::size_t edge = indexOf(one, site + Tile{3, 0});
    one.state.owned[edge] = false;
    Frontier::refreshMask(*world, rivals, key);
    EXPECT_EQ((*world->state.foreign)[edge] & 1, 1);
    one.state.topologyVersion += 1;
    Frontier::refreshMask(*world, rivals, key);
    EXPECT_EQ((*world->state.foreign)[edge] & 1, 0);
    EXPECT_EQ(world->state.foreign->data(), storage);

    // A planned wall is no structure; a built one is.
    one.state.walls = std::vector<std::uint8_t>(one.state.owned.size(), 0);
    (*one.state.walls)[edge] = 0x01;
    one.state.wallVersion = 1;
    Frontier::refreshMask(*world, rivals, key);
    EXPECT_FALSE(world->isForeignSolid(static_cast<std::int64_t>(edge)));
    (*one.state.walls)[edge] = 0x11;
    one.state.wallVersion = 2;
    Frontier::refreshMask(*world, rivals, key);
    EXPECT_TRUE(world->isForeignSolid(static_cast<std::int64_t>(edge)));

    EXPECT_FALSE(world->isForeignSolid(static_cast<std::int64_t>(world->state.foreign->size())));
    EXPECT_FALSE(world->isForeignSolid(-1));
    EXPECT_EQ(world->realmHolding(site), &one);
    EXPECT_EQ(one.realmHolding(site), nullptr);
    EXPECT_EQ(world->realmHolding({-1, 0}), nullptr);
}

// The mask as its definition reads: every other realm's land in bit 0, its buildings and built walls
// in bit 1.
std::vector<std::uint8_t> freshMask(const Simulation& of, const std::vector<Simulation*>& realms) {
    std::vector<std::uint8_t> mask(of.state.owned.size(), 0);
    for (const Simulation* other : realms) {
        if (other == &of) continue;
        const WorldState& s = other->state;
        for (std::size_t i = 0; i < mask.size(); ++i) {
            const bool wall = s.walls && ((*s.walls)[i] & 0x10) != 0;
            mask[i] |=
                static_cast<std::uint8_t>((s.owned[i] ? 1 : 0) | (s.buildingAt[i] != 0 || wall ? 2 : 0));
        }
    }
    return mask;
}

TEST(SharedWorld, MasksFollowGrowingRealms) {
    const auto world = threeRealms();
    std::vector<Simulation*> realms = world->realmsBySeat();
    const std::int64_t before = world->rivals[0]->state.topologyVersion;
    for (int round = 0; round < 6; ++round) {
        world->run(500);
        // The world's mask is refreshed after every rival's step, so it is current between ticks.
        ASSERT_TRUE(world->state.foreign);
        EXPECT_EQ(*world->state.foreign, freshMask(*world, realms)) << "round " << round;
    }
    // The rivals did build: their footprints moved.
    EXPECT_GT(world->rivals[0]->state.topologyVersion, before);
    // A road alone leaves every footprint as it was: the next refresh keeps the mask.
    Simulation& one = *world->rivals[0];
    const std::vector<std::uint8_t> kept = *world->state.foreign;
    one.topologyChanged();
    std::vector<const Simulation*> rivals{world->rivals[0].get(), world->rivals[1].get()};
    Frontier::refreshMask(*world, rivals, world->frontierHub->playerMaskKey);
    EXPECT_EQ(*world->state.foreign, kept);
    // Land the rival gives up with a version change leaves the mask.
    const std::size_t edge = indexOf(one, one.hall()->tile + Tile{3, 0});
    ASSERT_TRUE(one.state.owned[edge]);
    one.state.owned[edge] = false;
    one.topologyChanged();
    Frontier::refreshMask(*world, rivals, world->frontierHub->playerMaskKey);
    EXPECT_EQ(*world->state.foreign, freshMask(*world, realms));
}

TEST(SharedWorld, SightPooledPerTeam) {
    test::MeadowMatchRules rules;
    rules.worldTeam = 1;
    const auto world = test::meadowMatch(rules, {MeadowSeat{{24, 8}, RivalDifficulty::steady, false, 1},
                                                 MeadowSeat{{40, 24}, RivalDifficulty::steady, false, 2},
                                                 MeadowSeat{{40, 8}, RivalDifficulty::steady, false, 2},
                                                 MeadowSeat{{24, 24}}});
    for (const Simulation* realm : world->realmsBySeat())
        ASSERT_FALSE(realm->state.explored[0]);
    world->rivals[0]->state.explored[0] = true;
    world->rivals[0]->state.exploredCount += 1;
    world->rivals[1]->state.explored[1] = true;
    world->rivals[1]->state.exploredCount += 1;
    world->step(); // tick 0 shares
    EXPECT_TRUE(world->state.explored[0]);
    for (const Simulation* realm : world->realmsBySeat())
        EXPECT_EQ(realm->state.exploredCount,
                  std::count(realm->state.explored.begin(), realm->state.explored.end(), true));
    EXPECT_FALSE(world->state.explored[1]);
    EXPECT_TRUE(world->rivals[2]->state.explored[1]);
    EXPECT_FALSE(world->rivals[2]->state.explored[0]);
    EXPECT_FALSE(world->rivals[3]->state.explored[0]);
    EXPECT_FALSE(world->rivals[3]->state.explored[1]);
    world->state.explored.clear();
    EXPECT_TRUE(world->sees({3, 3}));
    EXPECT_FALSE(world->sees({-3, 3}));
}

TEST(SharedWorld, SavedMatchContinuesAsIfUninterrupted) {
    const auto rules = GameRules::skirmish(
        5, {RivalDifficulty::gentle, RivalDifficulty::steady, RivalDifficulty::bold}, MapSize::large);
    const auto straight = Simulation::newGame(rules, false);
    auto interrupted = Simulation::newGame(rules, false);
    straight->run(150);
    interrupted->run(150);
    const std::string saved = json::write(json::toJson(interrupted->saveState()));
    interrupted = Simulation::load(WorldStateLoading::decode(saved));
    for (int t = 0; t < 150; ++t) {
        straight->step();
        interrupted->step();
        ASSERT_EQ(interrupted->fingerprint(), straight->fingerprint()) << "tick " << straight->state.tick;
    }
    EXPECT_EQ(interrupted->canonicalState(), straight->canonicalState());
}

} // namespace
} // namespace om

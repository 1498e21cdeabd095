// Residency: homes given within each dwelling's room and nearest the post, homes lost, and who
// lives in and who sleeps inside each building.
#include "OstrelCore/Systems/Residency/Residency.hpp"
#include "OstrelCore/Systems/RestSystem/RestSystem.hpp"
#include "OstrelCoreTests/Systems/RestSystemFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::firstNight;
using test::RestVillage;

TEST(Residency, HomesStayWithinTheRoomAndGoToWhoNeedsThem) {
    RestVillage v;
    const std::int64_t hut = v.hut;
    std::vector<std::int64_t> hands;
    for (int i = 0; i < 10; ++i)
        hands.push_back(v.hand(hut, v.cottage));
    // A builder keeps no home unless a rest is under way; a home that is not a dwelling is dropped.
    const std::int64_t builder = test::settler(*v.sim, WorkerJob::builder(hut), Profession::builder);
    v.worker(builder).home = v.cottage;
    const std::int64_t resting = test::settler(*v.sim, WorkerJob::builder(hut), Profession::builder);
    v.worker(resting).home = v.cottage;
    v.worker(resting).rest = RestState{RestState::Stage::asleep, v.cottage, 20000, false};
    const std::int64_t odd = v.hand(hut, hut);

    Residency::update(*v.sim);
    // The cottage houses 8: the first eight hands by id keep it; the resting builder comes after them
    // and finds it full.
    for (std::size_t i = 0; i < hands.size(); ++i)
        EXPECT_EQ(v.worker(hands[i]).home, i < 8 ? std::optional<std::int64_t>(v.cottage) : std::nullopt)
            << i;
    EXPECT_FALSE(v.worker(builder).home);
    EXPECT_FALSE(v.worker(resting).home);
    EXPECT_FALSE(v.worker(odd).home);
    EXPECT_EQ(Residency::occupancy(*v.sim), (std::map<std::int64_t, std::int64_t>{{v.cottage, 8}}));

    // A second cottage takes in the homeless hands; a resting worker without the need keeps a home
    // while the room allows.
    const std::int64_t second = v.place(BuildingType::cottage, {20, 20});
    v.worker(hands[0]).home.reset();
    v.worker(resting).home = v.cottage;
    Residency::update(*v.sim);
    EXPECT_EQ(v.worker(resting).home, v.cottage);
    EXPECT_EQ(v.worker(hands[0]).home, second);
    EXPECT_EQ(v.worker(hands[8]).home, second);
    EXPECT_EQ(v.worker(hands[9]).home, second);
    EXPECT_EQ(v.worker(odd).home, second);
    EXPECT_FALSE(v.worker(builder).home);

    // A dwelling still being built houses nobody: the hand moves into the room it left free.
    const std::int64_t site = v.place(BuildingType::cottage, {4, 20}, false);
    v.worker(hands[1]).home = site;
    Residency::update(*v.sim);
    EXPECT_EQ(v.worker(hands[1]).home, v.cottage);
}

TEST(Residency, NearestFreeRoomFromThePostWithTiesByLowerId) {
    RestVillage v;
    // Two cottages at the same distance from a hut at (20, 4); the lower id wins.
    const std::int64_t east = v.place(BuildingType::cottage, {24, 4});
    const std::int64_t west = v.place(BuildingType::cottage, {16, 4});
    const std::int64_t hut = v.place(BuildingType::woodcutter, {20, 4});
    ASSERT_LT(east, west);
    const std::int64_t first = v.hand(hut);
    Residency::update(*v.sim);
    EXPECT_EQ(v.worker(first).home, east);

    // A carrier's post is the middle tile of its road: (5, 24) on the road (2, 24) … (8, 24) lies
    // nearest the cottage at (4, 28); once that one is full, the village cottage is next.
    const std::vector<std::int64_t> road = test::lay(*v.sim, test::rowTiles(24, 2, 8));
    const std::int64_t carrier = v.carrier(road.at(0));
    const std::int64_t far = v.place(BuildingType::cottage, {4, 28});
    Residency::update(*v.sim);
    EXPECT_EQ(v.worker(carrier).home, far);
    v.worker(carrier).home.reset();
    for (int i = 0; i < 8; ++i)
        v.hand(v.hut, far);
    Residency::update(*v.sim);
    EXPECT_EQ(v.worker(carrier).home, v.cottage);

    // Workers walking home, builders and soldiers get none.
    const std::int64_t leaving = v.hand(hut);
    v.worker(leaving).phase = WorkerPhase::goingHome;
    const std::int64_t builder = test::settler(*v.sim, WorkerJob::builder(hut), Profession::builder);
    Residency::update(*v.sim);
    EXPECT_FALSE(v.worker(leaving).home);
    EXPECT_FALSE(v.worker(builder).home);
}

TEST(Residency, HomeStatusNamesTheTierAndItsRoom) {
    RestVillage v;
    EXPECT_EQ(Residency::homeStatus(v.building(v.cottage)), "Cottage — room for 8 settlers");
    v.building(v.cottage).level = 1;
    EXPECT_EQ(Residency::homeStatus(v.building(v.cottage)), "Family House — room for 13 settlers");
    const std::int64_t longhouse = v.place(BuildingType::longhouse, {20, 20});
    v.building(longhouse).level = 2;
    EXPECT_EQ(Residency::homeStatus(v.building(longhouse)), "Ostrelstead — room for 32 settlers");
}

TEST(Residency, AHomeLostWakesItsSleepers) {
    RestVillage v;
    const std::int64_t other = v.place(BuildingType::cottage, {20, 20});
    const std::int64_t asleep = v.hand(v.hut, v.cottage);
    const std::int64_t walking = v.hand(v.hut, v.cottage);
    v.worker(walking).pos = Tile{8, 15}.center(); // on its way to bed
    const std::int64_t leaving = v.hand(v.hut, v.cottage);
    const std::int64_t elsewhere = v.hand(v.hut, other);
    const std::int64_t carrier = v.carrier(v.roads.at(0), v.cottage);
    v.sim->state.tick = firstNight;
    ASSERT_TRUE(RestSystem::tryStart(*v.sim, carrier));
    for (const std::int64_t id : {asleep, walking, leaving, elsewhere})
        ASSERT_TRUE(RestSystem::tryStart(*v.sim, id));
    v.worker(asleep).rest->stage = RestState::Stage::asleep;
    v.worker(leaving).rest->stage = RestState::Stage::backToWork;
    v.worker(elsewhere).rest->stage = RestState::Stage::asleep;
    const RestState before = *v.worker(leaving).rest;

    Residency::homeLost(*v.sim, v.cottage);
    for (const std::int64_t id : {asleep, walking, leaving, carrier})
        EXPECT_FALSE(v.worker(id).home) << id;
    EXPECT_EQ(v.worker(elsewhere).home, other);
    EXPECT_EQ(v.worker(elsewhere).rest->stage, RestState::Stage::asleep);
    // Hands get up and walk back; one already on its way goes on; the carrier returns to its road.
    for (const std::int64_t id : {asleep, walking}) {
        EXPECT_EQ(v.worker(id).rest->stage, RestState::Stage::backToWork) << id;
        EXPECT_EQ(v.worker(id).intent, "Off to work");
        EXPECT_TRUE(v.worker(id).visible);
        EXPECT_EQ(v.worker(id).path.back(), v.building(v.hut).tile.center());
    }
    EXPECT_EQ(*v.worker(leaving).rest, before);
    EXPECT_FALSE(v.worker(carrier).rest);
    EXPECT_EQ(v.worker(carrier).phase, WorkerPhase::returningToPost);
    EXPECT_EQ(v.worker(carrier).intent, "Returning to the middle of road #" + std::to_string(v.roads.at(0)));
}

TEST(Residency, WhoIsInsideByNightAndByDay) {
    RestVillage v;
    const std::int64_t second = v.place(BuildingType::cottage, {20, 20});
    const std::int64_t tavern = v.place(BuildingType::tavern, {20, 4});
    // Five live in the first cottage; two of them sleep there, one sleeps in the second cottage.
    std::vector<std::int64_t> hands;
    for (int i = 0; i < 5; ++i)
        hands.push_back(v.hand(v.hut, v.cottage));
    v.worker(hands[0]).rest = RestState{RestState::Stage::asleep, v.cottage, 0, false};
    v.worker(hands[1]).rest = RestState{RestState::Stage::asleep, v.cottage, 0, true};
    v.worker(hands[2]).rest = RestState{RestState::Stage::toBed, v.cottage, 0, false};
    v.worker(hands[3]).rest = RestState{RestState::Stage::asleep, second, 0, false};
    const std::int64_t innkeeper = v.hand(tavern);
    v.worker(innkeeper).phase = WorkerPhase::crafting;
    v.building(v.sim->state.hall).population = 12;

    using Counts = std::map<std::int64_t, std::int64_t>;
    EXPECT_EQ(Residency::occupancy(*v.sim), (Counts{{v.cottage, 5}}));

    // By day: nobody idle stays over; the hut's only hand rests in bed, the innkeeper pours.
    v.sim->state.tick = 8999;
    EXPECT_TRUE(Residency::idleSleepers(*v.sim).empty());
    EXPECT_EQ(Residency::inside(*v.sim), (Counts{{v.cottage, 2}, {second, 1}}));
    EXPECT_EQ(Residency::occupied(*v.sim),
              (std::set<std::int64_t>{v.sim->state.hall, v.cottage, second, tavern, v.hut}));

    // At night the hall's 12 idle settlers fill the free room in id order: 3 in the first cottage, 8
    // in the second, one left in the hall.
    v.sim->state.tick = firstNight;
    EXPECT_EQ(Residency::idleSleepers(*v.sim), (Counts{{v.cottage, 3}, {second, 8}}));
    EXPECT_EQ(Residency::idleSleepers(*v.sim, Counts{{v.cottage, 8}}), (Counts{{second, 8}}));
    EXPECT_EQ(Residency::inside(*v.sim), (Counts{{v.cottage, 5}, {second, 9}}));

    // Without hands at work, without sleepers and with an empty hall, nothing is lit.
    v.building(v.sim->state.hall).population = 0;
    v.worker(innkeeper).phase = WorkerPhase::toResource;
    for (const std::int64_t id : hands)
        v.worker(id).rest.reset();
    v.worker(hands[4]).rest = RestState{RestState::Stage::toBed, v.cottage, 0, false};
    EXPECT_EQ(Residency::occupied(*v.sim), (std::set<std::int64_t>{v.hut}));
    for (const std::int64_t id : hands)
        v.worker(id).phase = WorkerPhase::carryingOut;
    EXPECT_TRUE(Residency::occupied(*v.sim).empty());
}

} // namespace
} // namespace om

// The standings: the five parts of a realm's score, the ranking and team groups of the rows, their
// texts, and the board that keeps them for 20 ticks.
#include "OstrelCore/Systems/RealmScore/RealmScore.hpp"
#include "OstrelCore/World/Walls/Wall.hpp"
#include "OstrelCoreTests/Economy/EconomyFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using namespace test;
using RealmScore::Breakdown;
using RealmScore::Standing;
using RealmScore::TeamScore;

TEST(RealmScore, BreakdownOfAFreshRealm) {
    // The hall is the one workplace; 22 settlers; 1024 tiles of land; chapter 0, no goals written.
    const auto sim = meadowRealm(32, 32);
    EXPECT_EQ(RealmScore::breakdown(*sim), (Breakdown{5, 44 + 51, 0, 0, 0}));
    EXPECT_EQ(RealmScore::breakdown(*sim).total(), 100);
}

TEST(RealmScore, BreakdownCountsEachPart) {
    const auto sim = meadowRealm(32, 32);
    WorldState& state = sim->state;
    state.counters.produced = {{"log", 12}, {"plank", 4}}; // 16 ÷ 5 = 3
    place(*sim, BuildingType::woodcutter, {14, 8});        // a workplace
    place(*sim, BuildingType::watchtower, {14, 14});       // a workplace and a tower
    place(*sim, BuildingType::cottage, {20, 8});           // no staff
    place(*sim, BuildingType::sawmill, {20, 14}, false);   // a site counts for nothing
    place(*sim, BuildingType::watchtower, {20, 20}, false);
    settler(*sim, WorkerJob::none());     // still a settler
    settler(*sim, WorkerJob::soldier(0)); // a soldier, no longer a settler
    state.owned.assign(state.tileCount(), false);
    for (std::size_t i = 0; i < 410; ++i)
        state.owned[i] = true; // 410 ÷ 20 = 20
    state.walls = std::vector<std::uint8_t>(state.tileCount(), 0);
    for (std::size_t i = 0; i < 9; ++i)
        (*state.walls)[i] = WallTile::builtBit | 1; // 9 ÷ 4 = 2
    for (std::size_t i = 9; i < 12; ++i)
        (*state.walls)[i] = 2; // only planned
    stockItem(*sim, state.hall, Good::gold, ItemSlot::storage);
    stockItem(*sim, state.hall, Good::gold, ItemSlot::storage);
    stockItem(*sim, state.hall, Good::coin, ItemSlot::storage);
    stockItem(*sim, state.hall, Good::gold, ItemSlot::input); // not in store
    state.chapter = 1;
    state.chronicle = std::vector<std::string>{"roads", "timber"};

    EXPECT_EQ(RealmScore::breakdown(*sim), (Breakdown{3 + 5 * 3, 2 * 21 + 20, 10 + 8 + 2, 13, 50 + 20}));

    const std::pair<std::optional<std::int64_t>, std::int64_t> chapters[] = {
        {std::nullopt, 120}, {0, 20}, {2, 120}, {7, 120}, {-1, 120}};
    for (const auto& [chapter, progress] : chapters) {
        state.chapter = chapter;
        EXPECT_EQ(RealmScore::breakdown(*sim).progress, progress) << chapter.value_or(-99);
    }
}

// Realms on a small meadow: economy 5, size 2 × 22 + 256 ÷ 20 = 56, total 61 + bonus.
constexpr std::int64_t base = 61;

std::shared_ptr<Simulation> realm(std::int64_t seat, std::int64_t bonus, std::optional<std::string> realmName,
                                  std::optional<std::string> playerName, std::optional<std::int64_t> team) {
    auto sim = meadowRealm(16, 16);
    sim->seatNumber = seat;
    sim->state.counters.produced["log"] = 5 * bonus;
    if (realmName || team)
        sim->state.realm =
            RealmInfo{realmName.value_or(""), false, std::nullopt, std::nullopt, team, std::nullopt};
    sim->state.playerName = std::move(playerName);
    return sim;
}

std::vector<std::int64_t> seats(const std::vector<Standing>& rows) {
    std::vector<std::int64_t> list;
    for (const Standing& row : rows)
        list.push_back(row.seat);
    return list;
}

TEST(RealmScore, RowsAreRankedByTotalThenSeat) {
    const auto local = realm(0, 0, "Oakmere", "Ada", std::nullopt);
    const std::vector<std::shared_ptr<Simulation>> neighbours{
        realm(1, 10, "Fernhollow", "Bo", std::nullopt), realm(2, 0, std::nullopt, "Cy", std::nullopt),
        realm(3, 10, std::nullopt, std::nullopt, std::nullopt)};
    ASSERT_EQ(RealmScore::breakdown(*local).total(), base);

    const std::vector<Standing> rows = RealmScore::rank(*local, neighbours);
    EXPECT_EQ(seats(rows), (std::vector<std::int64_t>{1, 3, 0, 2}));
    const std::vector<std::string> names{rows[0].name, rows[1].name, rows[2].name, rows[3].name};
    EXPECT_EQ(names, (std::vector<std::string>{"Fernhollow", "Neighbour", "Ada", "Cy"}));
    const std::vector<std::int64_t> colours{rows[0].colorIndex, rows[1].colorIndex, rows[2].colorIndex,
                                            rows[3].colorIndex};
    EXPECT_EQ(colours, (std::vector<std::int64_t>{0, 2, -1, 1}));
    for (const Standing& row : rows) {
        EXPECT_EQ(row.isLocal, row.seat == 0);
        EXPECT_FALSE(row.team);
        EXPECT_FALSE(row.header);
    }
    EXPECT_EQ(rows[0].scoreText(), std::to_string(base + 10));
    EXPECT_EQ(rows[2].detail(), "Ada: economy 5 · size 56 · military 0 · gold 0 · progress 0");

    // The local realm goes by its player's name, then its realm's, then "Your realm".
    local->state.playerName.reset();
    EXPECT_EQ(RealmScore::rank(*local, neighbours)[2].name, "Oakmere");
    local->state.realm.reset();
    EXPECT_EQ(RealmScore::rank(*local, neighbours)[2].name, "Your realm");
}

TEST(RealmScore, TeamsGroupTheRowsUnderHeaders) {
    const auto local = realm(0, 0, "Oakmere", "Ada", 2);
    const std::vector<std::shared_ptr<Simulation>> neighbours{
        realm(1, 1, "Fernhollow", std::nullopt, 1), realm(2, 5, "Brackenford", std::nullopt, 2),
        realm(3, 3, "Willowby", std::nullopt, std::nullopt), realm(4, 2, "Thornwick", std::nullopt, 1)};

    const std::vector<Standing> rows = RealmScore::rank(*local, neighbours);
    EXPECT_EQ(seats(rows), (std::vector<std::int64_t>{2, 0, 4, 1, 3}));
    const std::vector<std::optional<std::string>> headers{rows[0].header, rows[1].header, rows[2].header,
                                                          rows[3].header, rows[4].header};
    EXPECT_EQ(headers, (std::vector<std::optional<std::string>>{"Team 2", std::nullopt, "Team 1",
                                                                std::nullopt, "Without a team"}));
    const TeamScore two{2, 2 * base + 5, 2};
    const TeamScore one{1, 2 * base + 3, 2};
    EXPECT_EQ(rows[0].team, two);
    EXPECT_EQ(rows[1].team, two);
    EXPECT_EQ(rows[2].team, one);
    EXPECT_EQ(rows[3].team, one);
    EXPECT_FALSE(rows[4].team);

    EXPECT_EQ(rows[0].scoreText(), std::to_string(base + 5) + " / ⌀ " + std::to_string(2 * base + 5));
    EXPECT_EQ(rows[4].scoreText(), std::to_string(base + 3));
    EXPECT_EQ(rows[0].detail(),
              "Brackenford: economy 10 · size 56 · military 0 · gold 0 · progress 0 · team 2 " +
                  std::to_string(2 * base + 5));
    EXPECT_EQ(rows[4].detail(), "Willowby: economy 8 · size 56 · military 0 · gold 0 · progress 0");
}

TEST(RealmScore, TeamsWithoutTheLocalRealmGoByTheirLowestSeat) {
    const auto local = realm(0, 9, "Oakmere", std::nullopt, std::nullopt);
    const std::vector<std::shared_ptr<Simulation>> neighbours{realm(1, 0, "Fernhollow", std::nullopt, 3),
                                                              realm(2, 0, "Brackenford", std::nullopt, 1),
                                                              realm(3, 4, "Willowby", std::nullopt, 3)};
    const std::vector<Standing> rows = RealmScore::rank(*local, neighbours);
    EXPECT_EQ(seats(rows), (std::vector<std::int64_t>{3, 1, 2, 0}));
    EXPECT_EQ(rows[0].header, "Team 3");
    EXPECT_EQ(rows[2].header, "Team 1");
    EXPECT_EQ(rows[3].header, "Without a team");
    EXPECT_TRUE(rows[3].isLocal);
}

TEST(RealmScore, BoardKeepsItsRowsFor20TicksOfTheLocalRealm) {
    const auto local = realm(0, 0, "Oakmere", std::nullopt, std::nullopt);
    const auto other = realm(1, 1, "Fernhollow", std::nullopt, std::nullopt);
    std::vector<std::shared_ptr<Simulation>> neighbours{other};
    RealmScore::Board board;
    local->state.tick = 100;
    EXPECT_EQ(seats(board.standings(*local, neighbours)), (std::vector<std::int64_t>{1, 0}));

    local->state.counters.produced["log"] = 25; // now ahead
    local->state.tick = 119;
    EXPECT_EQ(seats(board.standings(*local, neighbours)), (std::vector<std::int64_t>{1, 0}));
    const std::vector<std::shared_ptr<Simulation>> sameRealms{other}; // another list, the same realms
    EXPECT_EQ(seats(board.standings(*local, sameRealms)), (std::vector<std::int64_t>{1, 0}));
    local->state.tick = 120;
    EXPECT_EQ(seats(board.standings(*local, neighbours)), (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(board.standings(*local, neighbours)[0].score.total(), base + 5);

    // A different realm in the list, even one just like the old, is ranked at once.
    local->state.counters.produced["log"] = 0;
    local->state.tick = 121;
    const auto twin = realm(1, 1, "Fernhollow", std::nullopt, std::nullopt);
    EXPECT_EQ(seats(board.standings(*local, std::vector<std::shared_ptr<Simulation>>{twin})),
              (std::vector<std::int64_t>{1, 0}));
    local->state.counters.produced["log"] = 25;
    local->state.tick = 122;
    const auto third = realm(2, 0, "Brackenford", std::nullopt, std::nullopt);
    EXPECT_EQ(seats(board.standings(*local, std::vector<std::shared_ptr<Simulation>>{twin, third})),
              (std::vector<std::int64_t>{0, 1, 2}));
}

TEST(RealmScore, Labels) {
    EXPECT_EQ(RealmScore::title, "Standing");
    EXPECT_EQ(RealmScore::settingTitle, "Realm standing");
    EXPECT_EQ(RealmScore::settingNote, "Every realm's score, bottom right (Shift+Y)");
}

} // namespace
} // namespace om

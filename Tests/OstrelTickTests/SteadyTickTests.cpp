// A steady tick allocates nothing but the history lines of goods: three realms of one match, each with a
// small busy estate (manned roads, stocked storehouses, working sawmills, mills and butchers, homes and
// building sites), none of them thinking as an AI.
#include "AllocationCounter.hpp"
#include "OstrelCore/Rival/Frontier/Frontier.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/FlatMeadow.hpp"
#include "Support/MidGameMatch.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace om {
namespace {

constexpr std::int64_t realmWidth = 36;
constexpr std::int64_t mapHeight = 20;

// Three rows of nine flags around the hall, four storehouses, six workshops, homes and two sites.
test::midgame::EstateShape smallEstate() {
    test::midgame::EstateShape shape;
    shape.gridRows = 3;
    shape.flagsPerRow = 9;
    shape.hallRow = 1;
    shape.hallColumn = 6;
    shape.freeSettlers = 20;
    shape.stockDivisor = 5;
    shape.plan = {{BuildingType::storehouse, 4, true}, {BuildingType::sawmill, 2, true},
                  {BuildingType::windmill, 2, true},   {BuildingType::butcher, 2, true},
                  {BuildingType::cottage, 3, true},    {BuildingType::cottage, 1, false},
                  {BuildingType::statue, 1, false}};
    return shape;
}

// Realm k holds the k-th strip of the map; the rivals are played by people and meet the world's realm
// as opponents, so their fronts are checked without any AI thinking.
std::unique_ptr<Simulation> busyMatch(int realms) {
    const std::int64_t width = realmWidth * realms;
    std::vector<std::unique_ptr<Simulation>> all;
    for (int k = 0; k < realms; ++k) {
        auto sim = test::flatMeadowRealm(width, mapHeight, Tile{realmWidth * k + 23, 8}, 11);
        for (std::size_t i = 0; i < sim->state.tileCount(); ++i)
            sim->state.owned[i] = sim->state.terrain.tile(static_cast<std::int64_t>(i)).x / realmWidth == k;
        sim->state.realm =
            RealmInfo{std::string(RealmInfo::names[static_cast<std::size_t>(k)]), false,        std::nullopt,
                      k == 0 ? std::nullopt : std::optional<bool>(true),          std::nullopt, std::nullopt};
        test::midgame::buildEstate(*sim, smallEstate());
        all.push_back(std::move(sim));
    }
    std::unique_ptr<Simulation> world = std::move(all.front());
    all.erase(all.begin());
    Frontier::attach(*world, std::move(all));
    for (int k = 1; k < realms; ++k)
        world->setFrontierState(k - 1,
                                FrontierState(std::string(RealmInfo::names[static_cast<std::size_t>(k)]),
                                              RivalDifficulty::steady));
    return world;
}

// Places a cottage site above the first flag of the realm where the rules allow one, facing that flag.
bool placeSite(Simulation& realm) {
    const std::vector<std::int64_t> flags = realm.state.nodes.ids();
    for (const std::int64_t id : flags) {
        const Tile at = realm.state.nodes.find(id)->tile + Tile{0, -1};
        if (std::holds_alternative<std::int64_t>(
                realm.placeBuilding(BuildingType::cottage, at, false, Facing::south)))
            return true;
    }
    return false;
}

// What the realms of a match have done so far, summed.
struct Activity {
    std::int64_t itemsMade = 0; // item ids handed out
    std::int64_t deliveries = 0;
    std::int64_t workersMade = 0;
    std::int64_t siteWork = 0; // construction steps done and work toward the next, on the sites standing
    std::int64_t sites = 0;
};

Activity activityOf(const Simulation& world) {
    Activity a;
    for (const Simulation* realm : world.realmsBySeat()) {
        a.itemsMade += realm->state.items.nextID() - 1;
        a.deliveries += realm->state.counters.deliveries;
        a.workersMade += realm->state.workers.nextID() - 1;
        realm->state.buildings.forEach([&](std::int64_t, const Building& b) {
            if (!b.construction) return;
            a.sites += 1;
            a.siteWork +=
                b.construction->stepsDone * ConstructionState::ticksPerStep + b.construction->stepProgress;
        });
    }
    return a;
}

// The count of storage the goods' texts took is the allocator's own count, line by line: the room of a
// new history, texts longer than a short string holds, a full history's oldest text reused when it fits.
TEST(SteadyTick, GoodsTextsCountTheStorageTheyTake) {
    const std::string longText(40, 'x');
    const std::string longerText(90, 'y');
    struct Case {
        const char* what;
        std::string_view text;
        bool reason; // given as the reason instead of logged
    };
    const Case cases[] = {{"first line, short", "Made", false},   {"long line", longText, false},
                          {"longer line", longerText, false},     {"short line", "Moved", false},
                          {"first reason, long", longText, true}, {"shorter reason", "Stored", true},
                          {"longer reason", longerText, true}};
    Item item;
    const auto check = [&](const Case& c) {
        const std::int64_t textsBefore = Item::textStorageTaken();
        const std::uint64_t allocationsBefore = bench::allocationsSoFar().count;
        if (c.reason)
            item.setReason(c.text);
        else
            item.log(1, c.text);
        const auto allocations =
            static_cast<std::int64_t>(bench::allocationsSoFar().count - allocationsBefore);
        EXPECT_EQ(Item::textStorageTaken() - textsBefore, allocations) << c.what;
    };
    for (const Case& c : cases)
        check(c);
    // A full history: each new line takes over the oldest line's text.
    for (std::size_t k = 0; k < 2 * Item::historyLimit; ++k)
        check({"line of a full history", k % 3 == 1 ? std::string_view(longerText) : "Handed over", false});
    EXPECT_EQ(item.history.size(), Item::historyLimit);
    EXPECT_EQ(item.history.back().text, "Handed over");
    EXPECT_EQ(item.reason, longerText);
}

TEST(SteadyTick, AllocatesOnlyForTheHistoryOfGoods) {
    const std::unique_ptr<Simulation> world = busyMatch(3);
    // Workshops staffed, carriers at their posts, every buffer at its working size; a new site in each
    // realm has its builder and is being built when the count starts.
    world->run(2400);
    for (Simulation* realm : world->realmsBySeat())
        ASSERT_TRUE(placeSite(*realm));
    world->run(600);
    const Activity before = activityOf(*world);
    const std::int64_t textsBefore = Item::textStorageTaken();
    const std::uint64_t allocationsBefore = bench::allocationsSoFar().count;
    constexpr std::int64_t window = 1000;
    for (std::int64_t t = 0; t < window; ++t)
        world->step();
    const auto allocations = static_cast<std::int64_t>(bench::allocationsSoFar().count - allocationsBefore);
    const std::int64_t texts = Item::textStorageTaken() - textsBefore;
    const Activity after = activityOf(*world);
    const std::int64_t made = after.itemsMade - before.itemsMade;

    // The estates were busy: goods delivered, made and moved, and the sites built on.
    EXPECT_GT(after.deliveries - before.deliveries, 30);
    EXPECT_GT(made, 5);
    EXPECT_GT(texts, 100);
    EXPECT_GT(after.siteWork, before.siteWork);
    EXPECT_EQ(after.sites, before.sites);
    EXPECT_EQ(after.workersMade, before.workersMade);
    for (std::int64_t k = 0; k < 2; ++k) // the fronts met: the world's contact with each rival ran
        EXPECT_TRUE(world->frontierRecord(k) && world->frontierRecord(k)->metTick) << "rival " << k;
    // Besides the goods' texts, a new good is its record, and now and then a list reaches a length it
    // never had (a new site's incoming goods, a store's slots): a few per realm.
    const std::int64_t listsGrown = 4 * static_cast<std::int64_t>(world->realmsBySeat().size());
    EXPECT_LE(allocations, texts + made + listsGrown)
        << texts << " for goods' texts, " << made << " goods made";
}

} // namespace
} // namespace om

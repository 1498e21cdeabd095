// Labels and durations: the duration table, "ago", and the label of every kind of thing, live or gone.
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCoreTests/Roads/RoadFixture.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

TEST(InspectorLabels, Durations) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 s"},           {19, "0 s"},         {-5, "0 s"},
        {39, "1 s"},          {1199, "59 s"},      {1200, "1 min 0 s"},
        {1250, "1 min 2 s"},  {2500, "2 min 5 s"}, {72000, "60 min 0 s"},
        {72019, "60 min 0 s"}};
    for (const auto& [ticks, text] : cases)
        EXPECT_EQ(Inspector::duration(ticks), text) << ticks;
}

TEST(InspectorLabels, AgoMeasuresFromTheRealmsTick) {
    const auto sim = test::meadowRealm();
    sim->state.tick = 500;
    EXPECT_EQ(Inspector::ago(*sim, 500), "0 s ago");
    EXPECT_EQ(Inspector::ago(*sim, 400), "5 s ago");
    EXPECT_EQ(Inspector::ago(*sim, 900), "0 s ago");
}

TEST(InspectorLabels, EveryKindLiveAndGone) {
    const auto sim = test::meadowRealm();
    const std::int64_t hut =
        sim->placeBuildingUnchecked(BuildingType::woodcutter, {14, 8}, true, Facing::south);
    const std::vector<std::int64_t> roads = test::lay(*sim, test::rowTiles(9, 14, 20));
    ASSERT_EQ(roads.size(), 1u);
    const RoadSegment& road = test::segment(*sim, roads[0]);
    const std::int64_t end = road.b;
    const std::int64_t carrier = test::settler(*sim);
    const std::int64_t plank = test::stockItem(*sim, hut, Good::plank);
    const Worker& w = *sim->state.workers.find(carrier);

    using E = EntityRef;
    const std::pair<EntityRef, std::string> live[] = {
        {E::building(hut), "Woodcutter's Lodge #" + std::to_string(hut)},
        {E::worker(carrier), w.name + " (Carrier #" + std::to_string(carrier) + ")"},
        {E::item(plank), "Planks #" + std::to_string(plank)},
        {E::node(end), "Road end #" + std::to_string(end)},
        {E::segment(roads[0]), "Trail #" + std::to_string(roads[0])},
    };
    for (const auto& [ref, text] : live)
        EXPECT_EQ(Inspector::label(*sim, ref), text);

    test::segment(*sim, roads[0]).level = RoadLevel::paved;
    EXPECT_EQ(Inspector::label(*sim, E::segment(roads[0])), "Paved Road #" + std::to_string(roads[0]));
    test::segment(*sim, roads[0]).waterway = false;
    EXPECT_EQ(Inspector::label(*sim, E::segment(roads[0])), "Paved Road #" + std::to_string(roads[0]));
    test::segment(*sim, roads[0]).waterway = true;
    EXPECT_EQ(Inspector::label(*sim, E::segment(roads[0])), "Waterway #" + std::to_string(roads[0]));

    const std::pair<EntityRef, std::string> gone[] = {
        {E::building(0), "Building #0 (gone)"},
        {E::building(-2), "Building #-2 (gone)"},
        {E::worker(999), "Worker #999 (gone)"},
        {E::item(999), "Item #999 (used)"},
        {E::node(999), "Node #999"},
        {E::segment(999), "Road #999"},
    };
    for (const auto& [ref, text] : gone)
        EXPECT_EQ(Inspector::label(*sim, ref), text);
}

} // namespace
} // namespace om

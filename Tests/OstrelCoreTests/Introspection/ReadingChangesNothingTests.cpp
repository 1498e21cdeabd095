// Reading a match changes nothing: two copies of the six-realm mid-game match stepped side by side, one
// of them read every tick (the card, label and status of every thing of every realm, the arrival estimate
// and route of every good, the goods held up), keep equal fingerprints at every tick and equal states.
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/WaitingRoad/WaitingRoad.hpp"
#include "Support/MidGameMatch.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace om {
namespace {

constexpr std::int64_t warmUpTicks = 200;
constexpr std::int64_t readTicks = 2000;

// Reads everything a player could be shown of the realm; returns a count so that nothing is left out.
std::size_t readEverything(const Simulation& realm, RouteReader& routes) {
    using Kind = EntityRef::Kind;
    std::size_t shown = 0;
    const auto card = [&](Kind kind, std::int64_t id) {
        if (const std::optional<InspectorModel> model = Inspector::inspect(realm, routes, {kind, id}))
            shown += model->sections.size();
        shown += Inspector::label(realm, {kind, id}).size();
    };
    const WorldState& s = realm.state;
    for (const std::int64_t id : s.buildings.liveIds()) {
        card(Kind::building, id);
        shown += Inspector::effectiveStatus(realm, routes, *s.buildings.find(id)).text().size();
    }
    for (const std::int64_t id : s.workers.liveIds())
        card(Kind::worker, id);
    for (const std::int64_t id : s.items.liveIds()) {
        card(Kind::item, id);
        const Item& item = *s.items.find(id);
        shown += Inspector::eta(realm, routes, item).has_value();
        if (const auto route = Inspector::routeNodes(realm, routes, item)) shown += route->size();
    }
    for (const std::int64_t id : s.nodes.liveIds())
        card(Kind::node, id);
    for (const std::int64_t id : s.segments.liveIds())
        card(Kind::segment, id);
    for (const StuckShipment& stuck : WaitingRoad::waitingRoad(realm, routes, 1000, 0))
        shown += stuck.text.size();
    return shown;
}

TEST(ReadingChangesNothing, EveryCardOfEveryRealmReadEveryTick) {
    const auto read = test::midGameMatch(warmUpTicks);
    const auto untouched = test::midGameMatch(warmUpTicks);
    ASSERT_EQ(read->fingerprint(), untouched->fingerprint());
    RouteReader routes;
    std::size_t shown = 0;
    for (std::int64_t t = 0; t < readTicks; ++t) {
        const Simulation& world = *read;
        for (const Simulation* realm : world.realmsBySeat())
            shown += readEverything(*realm, routes);
        read->step();
        untouched->step();
        ASSERT_EQ(read->fingerprint(), untouched->fingerprint()) << "at tick " << read->state.tick;
    }
    EXPECT_GT(shown, 0u);
    EXPECT_EQ(read->canonicalState(), untouched->canonicalState());
}

} // namespace
} // namespace om

// Reading a match changes nothing: two copies of the six-realm mid-game match stepped side by side, one
// of them read every tick (the card, label and status of every thing of every realm, the arrival estimate
// and route of every good, the goods held up, and every few ticks every query of the presentation's read
// face), keep equal fingerprints at every tick and equal states.
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/MatchView/SettlementView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/WaitingRoad/WaitingRoad.hpp"
#include "Support/MidGameMatch.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace om {
namespace {

constexpr std::int64_t warmUpTicks = 200;
constexpr std::int64_t readTicks = 2000;
// The read face is asked every few ticks, which keeps the test near the time of the cards alone.
constexpr std::int64_t faceEvery = 8;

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

// Asks the read face everything the presentation asks it of the realm; returns a count likewise.
std::size_t readFace(const Simulation& realm, RouteReader& routes, MatchView::StandingBoard& board) {
    std::size_t shown = 0;
    const WorldState& s = realm.state;
    shown += static_cast<std::size_t>(MatchView::populationCap(realm));
    shown += MatchView::populationCapBreakdown(realm).size() + MatchView::homeOccupancy(realm).size() +
             MatchView::occupiedBuildings(realm).size() + MatchView::moodFactors(realm).size();
    shown += MatchView::targetPopularity(realm) > 0 ? 1 : 0;
    shown += static_cast<std::size_t>(MatchView::migration(realm)) + MatchView::pantryWaiting(realm).size();
    shown += MatchView::supperForecast(realm).summary().size();
    shown += static_cast<std::size_t>(MatchView::pantryReserve(realm) + MatchView::pantrySpare(realm));
    for (const Rations level : MatchView::promiseLevels)
        shown += static_cast<std::size_t>(MatchView::promiseForecast(realm, level).need);
    shown += static_cast<std::size_t>(MatchView::currentChapter(realm)) +
             MatchView::chapterRequirements(realm).size() + MatchView::canAdvanceChapter(realm) +
             MatchView::openGoals(realm).size();
    shown += board.standings(realm, std::span<const Simulation* const>{}).size();
    shown += static_cast<std::size_t>(MatchView::standingTowerCount(realm)) +
             MatchView::hallGap(realm).has_value();
    for (const std::int64_t id : s.buildings.liveIds()) {
        const Building& b = *s.buildings.find(id);
        shown += MatchView::isUnlocked(realm, b.type) + MatchView::canPlanWall(realm, b.tile) +
                 MatchView::wallAt(realm, b.tile).has_value() +
                 MatchView::wallSummary(realm, b.tile).has_value();
        if (b.type == BuildingType::barracks) {
            shown += MatchView::barracksSoldiers(realm, id).size() + MatchView::allowedKinds(b).size();
            for (const Profession kind : MatchView::soldierKinds)
                shown += MatchView::hireBlocker(realm, b, kind).has_value();
        }
        if (b.type == BuildingType::roadwatchLodge) shown += MatchView::lodgePosted(realm, id).size();
    }
    for (const std::int64_t id : s.workers.liveIds()) {
        const Worker& w = *s.workers.find(id);
        shown += static_cast<std::size_t>(MatchView::rank(w) + MatchView::fullHP(w) + MatchView::hp(w));
    }
    for (const std::int64_t id : s.nodes.liveIds())
        shown += MatchView::flagJam(realm, routes, id).has_value();
    std::vector<std::int64_t> jammed;
    MatchView::jammedFlags(realm, routes, jammed);
    shown += jammed.size() + MatchView::waitingRoad(realm, routes, 3, MatchView::stuckAfterTicks).size();
    return shown;
}

TEST(ReadingChangesNothing, EveryCardOfEveryRealmReadEveryTick) {
    const auto read = test::midGameMatch(warmUpTicks);
    const auto untouched = test::midGameMatch(warmUpTicks);
    ASSERT_EQ(read->fingerprint(), untouched->fingerprint());
    RouteReader routes;
    MatchView::StandingBoard board;
    std::size_t shown = 0;
    for (std::int64_t t = 0; t < readTicks; ++t) {
        const Simulation& world = *read;
        for (const Simulation* realm : world.realmsBySeat()) {
            shown += readEverything(*realm, routes);
            if (t % faceEvery == 0) shown += readFace(*realm, routes, board);
        }
        read->step();
        untouched->step();
        ASSERT_EQ(read->fingerprint(), untouched->fingerprint()) << "at tick " << read->state.tick;
    }
    EXPECT_GT(shown, 0u);
    EXPECT_EQ(read->canonicalState(), untouched->canonicalState());
}

} // namespace
} // namespace om

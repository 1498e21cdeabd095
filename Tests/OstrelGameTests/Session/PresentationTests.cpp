// Showing the match changes nothing in it: a session drawn every frame at irregular frame rates, with
// every panel open in turn and the inspector on every kind of entity, keeps its world in step with the
// same world run by a session nobody looks at.
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/UI/HUD/HUDPainter.hpp"
#include "OstrelGame/UI/Kit/Canvas.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace om {
namespace {

// The panels open together in each phase (some hide others, so they take turns).
void openPanels(GameSession& s, std::int64_t phase) {
    const bool side = phase % 3 == 0, build = phase % 3 == 1, map = phase % 3 == 2;
    s.ui().panels().showMood = side;
    s.ui().panels().showPriorities = side;
    s.ui().panels().logisticsView = true;
    s.ui().panels().showStanding = side;
    s.ui().panels().showChronicle = true;
    s.ui().panels().showFrontier = true;
    s.ui().panels().showTrade = !build;
    s.ui().panels().devOverlay = true;
    s.ui().panels().buildingLabels = true;
    s.ui().panels().showMap = true;
    s.ui().panels().largeMap = map;
    s.ui().panels().showHelp = map;
    s.ui().panels().moreMenuOpen = map;
    s.ui().panels().showBuildPanel = build;
    s.ui().cards().buildTab =
        phase % 2 ? InterfaceState::BuildTab::overviewTab() : InterfaceState::BuildTab::allTypes();
}

// The `n`-th living entity of the kind (counting round), or none when the kind has none yet.
std::optional<EntityRef> someEntity(const Simulation& sim, EntityRef::Kind kind, std::size_t n) {
    const WorldState& st = sim.state;
    const auto pick = [&](const auto& store) -> std::optional<std::int64_t> {
        const auto& ids = store.liveIds();
        if (ids.empty()) return std::nullopt;
        return ids[n % ids.size()];
    };
    std::optional<std::int64_t> id;
    switch (kind) {
    case EntityRef::Kind::building:
        id = pick(st.buildings);
        break;
    case EntityRef::Kind::worker:
        id = pick(st.workers);
        break;
    case EntityRef::Kind::item:
        id = pick(st.items);
        break;
    case EntityRef::Kind::node:
        id = pick(st.nodes);
        break;
    case EntityRef::Kind::segment:
        id = pick(st.segments);
        break;
    }
    if (!id) return std::nullopt;
    return EntityRef{kind, *id};
}

std::shared_ptr<Simulation> skirmishWorld() {
    return GameSession::newGame(GameRules::skirmish(31, {RivalDifficulty::gentle}), true).sim;
}

TEST(Presentation, ShowingTheMatchInEveryWayChangesNothingInIt) {
    constexpr std::int64_t ticks = 2400;
    GameSession bare(skirmishWorld());
    GameSession shown(skirmishWorld());
    ASSERT_EQ(bare.realm().canonicalState(), shown.realm().canonicalState());
    bare.ui().panels().showChronicle = false;
    bare.ui().panels().showFrontier = false;
    bare.ui().panels().showMap = false;

    // Frame times from 4 ms to 50 ms: never more than one tick a frame, so every tick is compared.
    static constexpr std::array<double, 9> frameTimes = {0.004, 0.05,   0.0169, 0.0333, 0.011,
                                                         0.045, 0.0069, 0.025,  0.0417};
    static constexpr std::array<EntityRef::Kind, 5> kinds = {EntityRef::Kind::building,
                                                             EntityRef::Kind::worker, EntityRef::Kind::item,
                                                             EntityRef::Kind::node, EntityRef::Kind::segment};
    std::array<bool, kinds.size()> inspected{};
    std::int64_t frame = 0;
    const std::int64_t start = shown.realm().state.tick;
    while (shown.realm().state.tick - start < ticks) {
        if (frame % 300 == 0) openPanels(shown, frame / 300);
        if (frame % 25 == 0) {
            const std::size_t k = static_cast<std::size_t>(frame / 25) % kinds.size();
            if (auto ref = someEntity(shown.realm(), kinds[k], static_cast<std::size_t>(frame / 125))) {
                shown.tools().picks().select(ref);
                inspected[k] = true;
            }
        }
        const float alpha =
            shown.clock().advance(frameTimes[static_cast<std::size_t>(frame) % frameTimes.size()]);
        shown.view().frame(1600, 900, alpha);
        Canvas canvas = Canvas::recording(1600, 900);
        HUDPainter::paint(shown, canvas);
        while (bare.realm().state.tick < shown.realm().state.tick) {
            bare.clock().advance(SessionClock::tickSeconds);
            ASSERT_EQ(bare.realm().fingerprint(), shown.realm().fingerprint())
                << "at tick " << bare.realm().state.tick << ", frame " << frame;
        }
        ++frame;
    }
    EXPECT_EQ(bare.realm().canonicalState(), shown.realm().canonicalState());
    for (std::size_t k = 0; k < kinds.size(); ++k)
        EXPECT_TRUE(inspected[k]) << "no " << caseName(kinds[k]) << " was inspected";
}

} // namespace
} // namespace om

// The soldier squad: its kinds as text, the box selection's flash, the key that selects them all, and
// squad pruning at the interface refresh.
#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"

#include "OstrelGameTests/Session/SessionWorlds.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

struct Troop {
    std::shared_ptr<Simulation> world;
    std::unique_ptr<GameSession> session;
    std::vector<std::int64_t> ids;
};

// Soldiers of the kinds standing in a row beside the hall, the session looking at them.
Troop troop(const std::vector<Profession>& kinds) {
    Troop t;
    t.world = testing::standardGame();
    t.session = std::make_unique<GameSession>(t.world);
    Simulation& sim = *t.world;
    const Tile hall = sim.hall()->tile;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        t.ids.push_back(
            sim.debugSpawnSoldier(kinds[i], Tile{hall.x + 2 + static_cast<std::int64_t>(i), hall.y + 3}, 0));
    t.session->view().frame(1280, 720, 1);
    return t;
}

TEST(Squad, KindsAndTheSelectionFlashes) {
    const struct {
        std::vector<Profession> kinds;
        std::string text;
    } cases[] = {
        {{Profession::spearman, Profession::archer, Profession::spearman, Profession::spearman},
         "1 archer, 3 spearmen"},
        {{Profession::crossbowman, Profession::swordsman, Profession::swordsman},
         "2 swordsmen, 1 crossbowman"},
        {{Profession::archer, Profession::archer}, "2 archers"},
    };
    for (const auto& c : cases) {
        Troop t = troop(c.kinds);
        GameSession& s = *t.session;
        s.squads().boxSelect({0, 0}, {1279, 719}, false);
        EXPECT_EQ(s.tools().picks().squad(), t.ids);
        EXPECT_EQ(s.squads().squadKinds(), c.text);
        EXPECT_EQ(s.ui().toast().message,
                  std::to_string(c.kinds.size()) + " soldiers selected (" + c.text + ")");
    }
}

TEST(Squad, BoxSelectionAddsWithShiftAndTheKeyToggles) {
    Troop t = troop({Profession::archer, Profession::spearman, Profession::spearman});
    GameSession& s = *t.session;
    s.tools().picks().setSquad({t.ids[2]});
    s.tools().picks().select(EntityRef::worker(t.ids[2]));
    s.squads().boxSelect({0, 0}, {1279, 719}, true);
    EXPECT_EQ(s.tools().picks().squad(), (std::vector{t.ids[2], t.ids[0], t.ids[1]}));
    EXPECT_TRUE(s.tools().picks().selection());
    s.squads().boxSelect({0, 0}, {1, 1}, false);
    EXPECT_TRUE(s.tools().picks().squad().empty());
    EXPECT_FALSE(s.tools().picks().selection());

    s.squads().selectAllSoldiers();
    EXPECT_EQ(s.tools().picks().squad(), t.ids);
    EXPECT_EQ(s.ui().toast().message,
              "3 soldiers selected (1 archer, 2 spearmen) \u2014 right-click a tile to march, a wall to "
              "garrison");
    s.squads().selectAllSoldiers();
    EXPECT_TRUE(s.tools().picks().squad().empty());
    EXPECT_EQ(s.ui().toast().message, "Soldiers deselected");

    // A fallen soldier leaves the squad at the next refresh; the others keep their order.
    s.tools().picks().setSquad(t.ids);
    t.world->soldierFalls(t.ids[1]);
    s.clock().setSpeed(0);
    s.clock().advance(0.1);
    s.clock().advance(0.1);
    EXPECT_EQ(s.tools().picks().squad(), (std::vector{t.ids[0], t.ids[2]}));
}

} // namespace
} // namespace om

// The player's picks on their own: soldiers picked by click (Shift toggles), caught in a box, or let go,
// and what happens to the selection beside them.
#include "OstrelGame/Session/SquadPicks.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace om {
namespace {

TEST(SquadPicks, ClicksBoxesAndReleaseKeepTheOrderAndTheSelection) {
    using Ids = std::vector<std::int64_t>;
    const EntityRef soldier = EntityRef::worker(2);
    const EntityRef hall = EntityRef::building(1);
    const struct {
        std::string name;
        Ids squad;
        std::optional<EntityRef> selection;
        std::function<void(SquadPicks&)> act;
        Ids wantSquad;
        std::optional<EntityRef> wantSelection;
    } cases[] = {
        {"a click picks the soldier alone",
         {2, 3},
         soldier,
         [](SquadPicks& p) { p.clickSoldier(4, false); },
         {4},
         soldier},
        {"Shift adds a new soldier last",
         {2, 3},
         soldier,
         [](SquadPicks& p) { p.clickSoldier(4, true); },
         {2, 3, 4},
         soldier},
        {"Shift takes a picked soldier out",
         {2, 3, 4},
         soldier,
         [](SquadPicks& p) { p.clickSoldier(3, true); },
         {2, 4},
         soldier},
        {"a box with Shift adds only the new ones, in their order",
         {3},
         soldier,
         [](SquadPicks& p) {
             p.catchInBox({4, 3, 2}, true);
         },
         {3, 4, 2},
         soldier},
        {"a box alone takes the squad's place and lets a soldier's selection go",
         {3},
         soldier,
         [](SquadPicks& p) {
             p.catchInBox({4, 2}, false);
         },
         {4, 2},
         std::nullopt},
        {"a box alone keeps a building selected",
         {3},
         hall,
         [](SquadPicks& p) { p.catchInBox({}, false); },
         {},
         hall},
        {"letting the squad go lets a soldier's selection go",
         {2, 3},
         soldier,
         [](SquadPicks& p) { p.releaseSquad(); },
         {},
         std::nullopt},
        {"letting the squad go keeps a building selected",
         {2, 3},
         hall,
         [](SquadPicks& p) { p.releaseSquad(); },
         {},
         hall},
        {"adding keeps no soldier twice",
         {2},
         hall,
         [](SquadPicks& p) {
             p.addToSquad({2, 5, 5});
         },
         {2, 5},
         hall},
    };
    for (const auto& c : cases) {
        SquadPicks picks;
        picks.setSquad(c.squad);
        picks.select(c.selection);
        c.act(picks);
        EXPECT_EQ(picks.squad(), c.wantSquad) << c.name;
        EXPECT_EQ(picks.selection(), c.wantSelection) << c.name;
    }
}

} // namespace
} // namespace om

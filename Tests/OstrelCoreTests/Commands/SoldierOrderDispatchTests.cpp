// The soldier orders as a seat sends them: read from their text, run by the dispatcher on a realm with
// a barracks and a soldier, answered with the soldier operation's own words.
#include "CommandFixture.hpp"
#include "OstrelCore/Commands/PlayerCommand.hpp"

#include "../Systems/Muster/MusterFixture.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace om {
namespace {

using Outcome = PlayerCommand::Outcome;

// A realm with a staffed barracks holding an archer's kit and two purses of coin, and a swordsman
// standing on open land.
struct Muster {
    std::unique_ptr<Simulation> sim = test::meadowRealm(64, 64, {20, 20});
    std::int64_t barracks = test::barracksAt(*sim, {24, 20});
    std::int64_t soldier = sim->debugSpawnSoldier(Profession::swordsman, {30, 20}, barracks);
    Muster() {
        test::stock(*sim, barracks, {Good::bow, Good::leatherArmor, Good::beer, Good::coin, Good::coin});
    }
    const Building& barracksHeld() const { return *sim->state.buildings.find(barracks); }
    const Worker& man() const { return *sim->state.workers.find(soldier); }
};

// Puts the fixture's ids and the soldier's name in place of $B, $S and $N.
std::string filled(std::string text, const Muster& m) {
    const std::pair<std::string, std::string> fills[] = {
        {"$B", std::to_string(m.barracks)}, {"$S", std::to_string(m.soldier)}, {"$N", m.man().name}};
    for (const auto& [mark, value] : fills)
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    return text;
}

struct Case {
    const char* text;
    std::optional<std::string> message;
    bool ok;
    std::function<void(const Muster&)> took; // empty: the realm's state must not change
};

TEST(SoldierOrderDispatch, WiredOrdersReachTheSoldiers) {
    const Case cases[] = {
        {R"({"hireSoldier":{"barracks":$B,"_1":"archer"}})",
         "Archer hired — the drillmaster issues a kit and starts the drill", true,
         [](const Muster& m) { EXPECT_EQ(m.barracksHeld().hire, Profession::archer); }},
        {R"({"hireSoldier":{"barracks":4242,"_1":"archer"}})", "No building here", false, {}},
        {R"({"training":{"barracks":$B,"_1":["spearman"]}})", std::nullopt, true,
         [](const Muster& m) { EXPECT_EQ(m.barracksHeld().trains, std::vector{Profession::spearman}); }},
        {R"({"training":{"barracks":4242}})", std::nullopt, true, {}},
        {R"({"march":{"_0":[$S],"_1":{"x":40,"y":17}}})", "1 soldier marching to (40,17)", true,
         [](const Muster& m) {
             EXPECT_EQ(m.man().soldier->post, (Tile{40, 17}));
             EXPECT_EQ(m.man().phase, WorkerPhase::goingToPost);
         }},
        {R"({"march":{"_0":[4242],"_1":{"x":40,"y":17}}})", "No soldiers selected", true, {}},
        {R"({"garrisonWalls":{"_0":[$S]}})",
         "No walls to man — draw walls (K) and build a Mason's Lodge",
         true,
         {}},
        {R"({"upgradeSoldiers":{"_0":[$S]}})", "1 soldier took a new rank — more hit points, harder blows",
         true, [](const Muster& m) { EXPECT_EQ(m.man().soldier->tier, 1); }},
        {R"({"upgradeSoldiers":{"_0":[]}})", "No soldiers selected", true, {}},
        {R"({"dismissSoldier":{"_0":$S}})", "$N hangs up the kit and walks home", true,
         [](const Muster& m) {
             EXPECT_FALSE(m.man().soldier);
             EXPECT_TRUE(m.sim->soldierIDs().empty());
         }},
        // Dismissing nobody does nothing, so it is refused.
        {R"({"dismissSoldier":{"_0":4242}})", "That soldier is gone", false, {}},
    };
    for (const Case& c : cases) {
        const Muster m;
        const std::string text = filled(c.text, m);
        SCOPED_TRACE(text);
        ASSERT_FALSE(m.man().name.empty());
        const std::string before = m.sim->canonicalState();
        Outcome expected(c.message ? std::optional(filled(*c.message, m)) : std::nullopt, c.ok);
        EXPECT_EQ(test::runOrder(*m.sim, PlayerCommand::decode(text)), expected);
        if (c.took) {
            c.took(m);
            EXPECT_NE(m.sim->canonicalState(), before);
        } else {
            EXPECT_EQ(m.sim->canonicalState(), before);
        }
    }
}

} // namespace
} // namespace om

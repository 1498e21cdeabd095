// The autoplay smoke run end to end on a generated world: its events go through the session's input
// handling frame by frame, as the host's loop hands them on.
#include "OstrelGame/Session/AutoplayScript.hpp"
#include "OstrelGame/Session/GameSession.hpp"

#include "OstrelGameTests/Session/SessionWorlds.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace om {
namespace {

struct SmokeRun {
    AutoplayScript script;
    std::vector<std::string> log;
};

SmokeRun play(std::int64_t startSpeed) {
    SmokeRun run;
    const std::shared_ptr<Simulation> world = testing::standardGame(7);
    GameSession session(world);
    session.setLog([&run](const std::string& line) { run.log.push_back(line); });
    session.start(world, startSpeed, std::nullopt);
    session.view().frame(1280, 720, 1);
    for (std::int64_t frame = 1; frame <= AutoplayScript::length; ++frame) {
        for (const InputEvent& e : run.script.events(frame, session))
            session.input().handle(e);
        const float alpha = session.clock().advance(1.0 / 60.0);
        session.view().frame(1280, 720, alpha);
    }
    EXPECT_EQ(session.tools().counters().buildingsPlaced, 1);
    EXPECT_EQ(session.tools().counters().roadsBuilt, 1);
    EXPECT_GE(session.tools().counters().selections, 1);
    return run;
}

bool logged(const SmokeRun& run, const std::string& line) {
    return std::find(run.log.begin(), run.log.end(), line) != run.log.end();
}

TEST(Autoplay, TheScriptedRunPassesThroughTheInputPath) {
    const SmokeRun run = play(1);
    EXPECT_TRUE(run.script.passed());
    ASSERT_FALSE(run.script.report.empty());
    EXPECT_EQ(run.script.report.back(), "autoplay: all steps passed");
    EXPECT_TRUE(run.script.failures.empty()) << run.script.failures.front();
    EXPECT_TRUE(logged(run, "speed: paused"));
    EXPECT_TRUE(logged(run, "speed: x1"));
    EXPECT_EQ(
        std::count_if(run.log.begin(), run.log.end(),
                      [](const std::string& l) { return l.starts_with("placed: Woodcutter's Lodge at ("); }),
        1);
    EXPECT_EQ(std::count_if(run.log.begin(), run.log.end(),
                            [](const std::string& l) { return l.starts_with("road: "); }),
              1);
}

TEST(Autoplay, StartedPausedTheFirstSpaceResumesAndFails) {
    const SmokeRun run = play(0);
    EXPECT_FALSE(run.script.passed());
    EXPECT_EQ(run.script.failures, std::vector<std::string>{"Space did not pause"});
    EXPECT_EQ(run.script.report.back(), "autoplay: 1 step(s) failed");
}

TEST(Autoplay, AScriptStoppedBeforeItsLastFrameHasNotPassed) {
    AutoplayScript script;
    GameSession session(testing::smallWorld());
    for (std::int64_t frame = 1; frame < AutoplayScript::length; ++frame)
        script.events(frame, session);
    EXPECT_FALSE(script.passed());
    EXPECT_FALSE(script.failures.empty());
}

} // namespace
} // namespace om

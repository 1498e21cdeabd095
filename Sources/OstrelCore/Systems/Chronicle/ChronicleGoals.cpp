// The chronicle's eighteen goals in order, with what each one counts and the gift it brings.
#include "OstrelCore/Systems/Chronicle/Chronicle.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"
#include "OstrelCore/Systems/Contentment/Contentment.hpp"
#include "OstrelCore/Systems/DonkeySystem/DonkeySystem.hpp"

#include <cmath>
#include <string>

namespace om::Chronicle {
namespace {

using Sim = const Simulation&;

std::int64_t produced(Sim sim, Good good) {
    const auto& counts = sim.state.counters.produced;
    const auto found = counts.find(std::string(caseName(good)));
    return found == counts.end() ? 0 : found->second;
}

std::int64_t finished(Sim sim, BuildingType type) {
    std::int64_t count = 0;
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (b.type == type && b.isConstructed()) ++count;
    });
    return count;
}

// The settlers: the hall's population and every worker who is not a soldier.
std::int64_t settlers(Sim sim) { return Contentment::settlers(sim); }

std::int64_t landRoads(Sim sim) {
    std::int64_t count = 0;
    sim.state.segments.forEach([&](std::int64_t, const RoadSegment& s) {
        if (!s.isWaterway()) ++count;
    });
    return count;
}

std::int64_t pavedRoads(Sim sim) {
    std::int64_t count = 0;
    sim.state.segments.forEach([&](std::int64_t, const RoadSegment& s) {
        if (s.level >= RoadLevel::paved) ++count;
    });
    return count;
}

std::int64_t soldiers(Sim sim) {
    std::int64_t count = 0;
    sim.state.workers.forEach([&](std::int64_t, const Worker& w) {
        if (!w.job.isCivilian()) ++count;
    });
    return count;
}

std::int64_t toolsForged(Sim sim) {
    std::int64_t sum = 0;
    for (const Good tool : Goods::toolKinds)
        sum += produced(sim, tool);
    return sum;
}

std::int64_t reached(Sim sim, CivicChapter chapter) { return CivicChapters::current(sim) >= chapter ? 1 : 0; }

} // namespace

const std::vector<ChronicleGoal>& goals() {
    using G = Good;
    static const std::vector<ChronicleGoal> table{
        {"roads", "Ways between flags", "Lay 6 roads between flags.", 6, {{G::plank, 6}}, landRoads},
        {"timber",
         "Timber for the village",
         "Cut 20 logs.",
         20,
         {{G::stone, 6}},
         [](Sim sim) { return produced(sim, Good::log); }},
        {"boards",
         "Sawn boards",
         "Saw 20 planks.",
         20,
         {{G::log, 8}},
         [](Sim sim) { return produced(sim, Good::plank); }},
        {"roofs",
         "Roofs over our heads",
         "Finish 2 cottages.",
         2,
         {{G::plank, 4}, {G::stone, 4}},
         [](Sim sim) { return finished(sim, BuildingType::cottage); }},
        {"bread",
         "Daily bread",
         "Bake 12 loaves of bread.",
         12,
         {{G::fish, 6}},
         [](Sim sim) { return produced(sim, Good::bread); }},
        {"village", "A growing village", "Reach 40 settlers.", 40, {{G::bread, 6}}, settlers},
        {"watch",
         "A watch on the border",
         "Finish a lookout tower.",
         1,
         {{G::weapons, 1}},
         [](Sim sim) { return finished(sim, BuildingType::watchtower); }},
        {"survey",
         "What lies beneath",
         "Survey 5 spots with geologists.",
         5,
         {{G::pickaxe, 2}},
         [](Sim sim) { return sim.state.counters.surveys; }},
        {"crafts",
         "The crafts chapter",
         "Advance the settlement to Crafts.",
         1,
         {{G::tools, 3}},
         [](Sim sim) { return reached(sim, CivicChapter::crafts); }},
        {"iron",
         "Iron from the hills",
         "Smelt 6 iron bars.",
         6,
         {{G::coal, 6}},
         [](Sim sim) { return produced(sim, Good::iron); }},
        {"tools", "Tools for every trade", "Forge 6 tools of any kind.", 6, {{G::iron, 2}}, toolsForged},
        {"paving", "Stone underfoot", "Have 4 paved roads or high roads.", 4, {{G::stone, 10}}, pavedRoads},
        {"donkeys",
         "Beasts of burden",
         "Raise 10 pack donkeys.",
         10,
         {{G::grain, 8}},
         [](Sim sim) { return DonkeySystem::total(sim); }},
        {"town", "A small town", "Reach 80 settlers.", 80, {{G::meat, 6}}, settlers},
        {"guard", "Shields at the ready", "Have 4 soldiers.", 4, {{G::beer, 4}}, soldiers},
        {"community",
         "The community chapter",
         "Advance the settlement to Community.",
         1,
         {{G::gold, 2}},
         [](Sim sim) { return reached(sim, CivicChapter::community); }},
        {"feast",
         "A day of celebration",
         "Hold a festival on a village green.",
         1,
         {{G::cloth, 2}, {G::mead, 2}},
         [](Sim sim) { return sim.state.counters.festivals.value_or(0); }},
        {"content",
         "A happy town",
         "Raise contentment to 75.",
         75,
         {{G::gold, 3}},
         [](Sim sim) { return static_cast<std::int64_t>(std::round(sim.state.popularity.value_or(60.0))); }},
    };
    return table;
}

} // namespace om::Chronicle

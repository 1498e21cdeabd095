// OstrelwardKeep: the keep's construction stages and their total.
#include "OstrelCore/Systems/OstrelwardKeep/OstrelwardKeep.hpp"

#include "OstrelCore/Systems/WorldSystems/StagedConstruction.hpp"

namespace om::OstrelwardKeep {

const std::vector<Stage>& stages() {
    static const std::vector<Stage> list{
        {"Foundations", "Základy", {{Good::stone, 16}, {Good::plank, 4}}},
        {"Keep body", "Tělo tvrze", {{Good::stone, 12}, {Good::bricks, 8}, {Good::plank, 6}}},
        {"Walkway & fittings", "Ochoz a zázemí", {{Good::plank, 6}, {Good::iron, 2}, {Good::cloth, 2}}},
    };
    return list;
}

const std::vector<GoodAmount>& totalCost() {
    static const std::vector<GoodAmount> total = [] {
        StagedConstruction::Stages costs;
        for (const Stage& stage : stages())
            costs.push_back(stage.cost);
        return StagedConstruction::budget(costs, static_cast<std::int64_t>(costs.size()) - 1);
    }();
    return total;
}

} // namespace om::OstrelwardKeep

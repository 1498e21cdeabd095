// The distribution priorities card of the side column: one three-level choice per category of demand,
// changed through the realm-wide priority order.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"

namespace om {

int HUDSettlementCards::prioritiesPanel(int x, int y, int width) {
    static constexpr std::string_view cardTitle = "Distribution priorities";
    c->text(cardTitle, x, y, title, 0x3B2B21, 1);
    int cy = y + title.lineHeight + s(4);
    const std::vector<std::string>& options = caseNames<PriorityLevel>();
    GameSession* ses = &session;
    const WorldState& state = sim().state;
    for (const PriorityCategory category : allCases<PriorityCategory>()) {
        const std::string_view label = name(category);
        c->text(label, x, cy + s(4), small, 0x3B2B21, 1, false, s(90));
        const int selected = static_cast<int>(enumIndex(state.priority(category)));
        cy += segmented(
                  options, selected, x + s(96), cy, width - s(96), join({"priority-", caseName(category)}),
                  [ses, category](int i) {
                      const PriorityLevel level = allCases<PriorityLevel>()[static_cast<std::size_t>(i)];
                      ses->act(PlayerCommand(Orders::GlobalPriority{category, level}));
                  }) +
              s(4);
    }
    cy += para("Higher priority requests are served first and carriers pick their goods first.", x, cy, width,
               nullptr, 0x6B5745, true);
    note(cardTitle);
    return cy - y;
}

} // namespace om

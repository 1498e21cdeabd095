// The developer card: frame rate, tick time, tick and speed, the counts of the realm's stores, the
// router's trees, the camera zoom and the tile under the cursor; in a shared game played offline, the
// switch that hands the other human seat to the AI and a look at that seat's hall.
#include "OstrelCore/Core/Text/Printed.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD.hpp"

#include <algorithm>

namespace om {

int HUD::devStats(int x, int y, std::optional<int> maxBottom) {
    const Simulation& realm = sim();
    const WorldState& state = realm.state;
    const Building* hall = realm.hall();
    std::int64_t carried = 0;
    for (const std::int64_t id : state.items.liveIds())
        if (state.items.find(id)->location.isCarried()) ++carried;
    std::vector<std::pair<std::string, std::string>> rows = {
        {"FPS", printed("%.0f", session.ui().fps)},
        {"Sim tick", printed("%.3f ms", session.ui().tickMs)},
        {"Tick / speed",
         std::to_string(state.tick) + " \u00B7 " + std::to_string(session.speed()) + "\u00D7"},
        {"Workers", std::to_string(state.workers.count()) + " (+" +
                        std::to_string(hall ? hall->population : 0) + " idle)"},
        {"Items", std::to_string(state.items.count()) + " \u00B7 " + std::to_string(carried) + " carried"},
        {"Buildings", std::to_string(state.buildings.count())},
        {"Nodes / roads",
         std::to_string(state.nodes.count()) + " / " + std::to_string(state.segments.count())},
        {"Route trees built", std::to_string(realm.caches.router.treesBuilt())},
        {"Zoom", printed("%.2f", static_cast<double>(session.camera().zoom))},
    };
    if (const std::optional<Tile> t = session.tools().hoverTile; t && state.terrain.contains(*t)) {
        const auto i = static_cast<std::size_t>(state.terrain.index(*t));
        const FloraKind flora = i < state.flora.size() ? state.flora[i].kind : FloraKind::none;
        rows.emplace_back("Tile", t->description() + " " + std::string(name(state.terrain.biomeAt(*t))) +
                                      " " + std::string(caseName(flora)));
    }
    // A co-op seat offered to the AI only outside a running match, where the switch reaches no peer.
    const bool seatControls = realm.coopSeat() != nullptr && !session.lockstep();
    GameSession* ses = &session;
    const auto bodyFn = [&](int bx, int by, int bw) {
        c->text("Developer", bx, by, tinyBold, 0xB5523B, 1);
        note("Developer");
        int cy = by + tinyBold.lineHeight + s(2);
        if (seatControls) {
            cy += toggle("AI takes this seat", realm.developerSeatTakeover, bx, cy, bw, &tiny, std::nullopt,
                         [ses](bool on) { ses->setDeveloperSeatTakeover(on); });
            note("AI takes this seat");
            cy += button("Look at this seat", bx, cy, std::nullopt, std::nullopt, &tiny, Style::plain, true,
                         std::nullopt, std::nullopt, [ses] { ses->lookAtCoopSeat(); })
                      .h +
                  s(4);
        }
        for (const auto& [label, value] : rows) {
            c->text(label, bx, cy, tiny, 0x6B5745, 1);
            c->text(value, bx + bw - tiny.width(value), cy, tiny, 0x3B2B21, 1);
            note(join({label, ": ", value}));
            cy += tiny.lineHeight;
        }
        return cy - by;
    };
    return card(x, y, s(250), maxBottom ? std::optional<int>(std::max(*maxBottom - y, s(60))) : std::nullopt,
                "developer", s(8), bodyFn);
}

} // namespace om

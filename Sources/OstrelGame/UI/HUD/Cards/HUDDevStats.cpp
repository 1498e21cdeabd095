// The developer card: frame rate, tick time, tick and speed, the counts of the realm's stores, the
// router's trees, the camera zoom and the tile under the cursor; in a shared game played offline, the
// switch that hands the other human seat to the AI and a look at that seat's hall.
#include "OstrelCore/Core/Text/Printed.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"

#include <algorithm>
#include <array>
#include <span>

namespace om {

int HUDInfoCards::devStats(int x, int y, std::optional<int> maxBottom) {
    const Simulation& realm = sim();
    const WorldState& state = realm.state;
    const Building* hall = realm.hall();
    std::int64_t carried = 0;
    for (const std::int64_t id : state.items.liveIds())
        if (state.items.find(id)->location.isCarried()) ++carried;
    // The rows' labels are fixed and their values written into texts kept from frame to frame.
    struct DevRow {
        std::string_view label;
        std::string value;
    };
    static std::array<DevRow, 10> kept{{{"FPS", {}},
                                        {"Sim tick", {}},
                                        {"Tick / speed", {}},
                                        {"Workers", {}},
                                        {"Items", {}},
                                        {"Buildings", {}},
                                        {"Nodes / roads", {}},
                                        {"Route trees built", {}},
                                        {"Zoom", {}},
                                        {"Tile", {}}}};
    kept[0].value = printed("%.0f", session.ui().reports().fps);
    kept[1].value = printed("%.3f ms", session.ui().reports().tickMs);
    kept[2]
        .value.assign(std::to_string(state.tick))
        .append(" \u00B7 ")
        .append(std::to_string(session.clock().speed()))
        .append("\u00D7");
    kept[3]
        .value.assign(std::to_string(state.workers.count()))
        .append(" (+")
        .append(std::to_string(hall ? hall->population : 0))
        .append(" idle)");
    kept[4]
        .value.assign(std::to_string(state.items.count()))
        .append(" \u00B7 ")
        .append(std::to_string(carried))
        .append(" carried");
    kept[5].value = std::to_string(state.buildings.count());
    kept[6]
        .value.assign(std::to_string(state.nodes.count()))
        .append(" / ")
        .append(std::to_string(state.segments.count()));
    kept[7].value = std::to_string(realm.caches.router.treesBuilt());
    kept[8].value = printed("%.2f", static_cast<double>(session.view().camera().zoom));
    std::size_t shown = 9;
    if (const std::optional<Tile> t = session.tools().hoverTile(); t && state.terrain.contains(*t)) {
        const auto i = static_cast<std::size_t>(state.terrain.index(*t));
        const FloraKind flora = i < state.flora.size() ? state.flora[i].kind : FloraKind::none;
        kept[9]
            .value.assign(t->description())
            .append(" ")
            .append(name(state.terrain.biomeAt(*t)))
            .append(" ")
            .append(caseName(flora));
        ++shown;
    }
    const std::span<const DevRow> rows(kept.data(), shown);
    // A co-op seat offered to the AI only outside a running match, where the switch reaches no peer.
    const bool seatControls = realm.coopSeat() != nullptr && !session.link().lockstep();
    GameSession* ses = &session;
    const auto bodyFn = [&](int bx, int by, int bw) {
        c->text("Developer", bx, by, tinyBold, 0xB5523B, 1);
        note("Developer");
        int cy = by + tinyBold.lineHeight + s(2);
        if (seatControls) {
            cy += toggle("ai-takes-seat", "AI takes this seat", realm.developerSeatTakeover, bx, cy, bw,
                         &tiny, std::nullopt, [ses](bool on) { ses->link().setDeveloperSeatTakeover(on); });
            note("AI takes this seat");
            cy += button("Look at this seat", bx, cy, std::nullopt, std::nullopt, &tiny, Style::plain, true,
                         "look-at-coop-seat", std::nullopt, [ses] { ses->view().lookAtCoopSeat(); })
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

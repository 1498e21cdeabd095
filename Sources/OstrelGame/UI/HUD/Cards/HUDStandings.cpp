// The standings: one row per realm of the match with its colour, name and score, grouped by team, and
// the realms' interface colours.
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelModels/Effects/RealmPalette.hpp"

#include <algorithm>

namespace om {

std::uint32_t HUDFrontier::realmRGB(std::int64_t realm, const Simulation* neighbour) {
    if (realm < 0) return 0xBF3326;
    if (const std::optional<RealmColour> own =
            neighbour ? RealmPalette::seatColour(*neighbour) : std::nullopt)
        return rgb(*own);
    const Float3 c = RealmPalette::color(realm);
    const auto channel = [](float v) { return static_cast<std::uint32_t>(std::min(v * 255.0f, 255.0f)); };
    return channel(c.x) << 16 | channel(c.y) << 8 | channel(c.z);
}

int HUDFrontier::standingPanel(int bottom) {
    const std::vector<const Simulation*>& others = session.link().neighbours();
    const std::vector<MatchView::Standing>& rows =
        session.ui().reports().standingBoard.standings(sim(), others);
    const auto neighbourAt = [&](std::int64_t k) {
        return k >= 0 && k < static_cast<std::int64_t>(others.size()) ? others[static_cast<std::size_t>(k)]
                                                                      : nullptr;
    };
    const int rowH = small.lineHeight + s(5);
    const int headerH = tiny.lineHeight + s(4);
    int scoreW = 0;
    bool anyTeam = false;
    int headers = 0;
    for (const MatchView::Standing& row : rows) {
        scoreW = std::max(scoreW, smallBold.width(row.scoreText()));
        anyTeam = anyTeam || row.team.has_value();
        headers += row.header ? 1 : 0;
    }
    const int panelW = anyTeam ? s(230) : s(190);
    const int height =
        2 * s(8) + tinyBold.lineHeight + s(4) + static_cast<int>(rows.size()) * rowH + headers * headerH;
    const int px = w - m - panelW, py = bottom - height;
    panel(px, py, panelW, height, 12);

    int yy = py + s(8);
    yy += heading(MatchView::standingTitle, px + pad, yy, panelW - 2 * pad) + s(2);
    note(MatchView::standingTitle);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const MatchView::Standing& row = rows[k];
        if (row.header) {
            if (k > 0) c->fill(px + pad, yy + s(1), panelW - 2 * pad, std::max(s(1), 1), 0x6B5745, 0.35f);
            yy += headerH;
            c->text(*row.header, px + pad, yy - tiny.lineHeight, tiny, 0x6B5745, 1);
            note(*row.header);
        }
        if (row.isLocal) c->roundRect(px + s(5), yy, panelW - s(10), rowH, s(6), 0xB5523B, 0.14f, 0);
        c->roundRect(px + pad, yy + (rowH - s(9)) / 2, s(9), s(9), s(9) / 2,
                     HUDFrontier::realmRGB(row.colorIndex, neighbourAt(row.colorIndex)), 1, 0);
        const UIFont& nameFont = row.isLocal ? smallBold : small;
        // The players of a shared match go by their own names, the partner too.
        const std::string* player = session.link().playerNameOf(row.seat);
        const std::string& name = player ? *player : row.name;
        c->text(name, px + pad + s(9) + s(6), yy + (rowH - nameFont.lineHeight) / 2, nameFont, 0x3B2B21, 1,
                false, (panelW - 2 * pad - s(9)) - s(12) - scoreW);
        const std::string score = row.scoreText();
        c->text(score, px + panelW - pad - smallBold.width(score), yy + (rowH - smallBold.lineHeight) / 2,
                smallBold, row.isLocal ? 0xB5523B : 0x3B2B21, 1);
        hit({px, yy, panelW, rowH}, "standing-" + std::to_string(row.seat), row.detail(), [] {});
        note(join({name, " ", score}));
        yy += rowH;
    }
    return py;
}

} // namespace om

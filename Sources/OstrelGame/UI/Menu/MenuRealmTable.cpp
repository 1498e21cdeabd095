// The new-game realm table: one table row per seat with its colour swatch, name box, team popup, type
// segments and difficulty popup, under a header of column captions.
#include "OstrelCore/RealmColour.hpp"
#include "OstrelGame/UI/Menu/MenuFrame.hpp"

#include <algorithm>

namespace om {

using namespace MenuColours;

std::int64_t MenuFrame::next(std::int64_t selected, std::int64_t count,
                             const std::set<std::int64_t>& skipping) {
    std::int64_t n = selected;
    for (std::int64_t k = 0; k < count; ++k) {
        n = (n + 1) % count;
        if (!skipping.contains(n)) return n;
    }
    return selected;
}

void MenuFrame::drawTableRow(std::size_t i0, int x, int y, int width) {
    using Column = Item::Cell::Column;
    if (!items[i0].cell) return;
    const int g = s(8), colourW = s(40), teamW = s(72), typeW = s(170), diffW = s(84);
    const int nameW = std::max(s(60), width - colourW - teamW - typeW - diffW - 4 * g);
    const int colourX = x, nameX = colourX + colourW + g, teamX = nameX + nameW + g,
              typeX = teamX + teamW + g, diffX = typeX + typeW + g;
    const int cy = y + s(4), ch = tableRowH - s(8);

    if (items[i0].cell->column == Column::header) {
        c.text("Colour", colourX, y, heading, muted, 1.0f);
        c.text("Name", nameX, y, heading, muted, 1.0f);
        c.text("Team", teamX, y, heading, muted, 1.0f);
        c.text("Type", typeX, y, heading, muted, 1.0f);
        return;
    }
    const std::int64_t row = items[i0].cell->row;
    std::size_t end = i0;
    bool hasName = false;
    while (end < items.size() && items[end].cell && items[end].cell->row == row) {
        hasName = hasName || items[end].cell->column == Column::name;
        ++end;
    }
    const float rowAlpha = hasName ? 1.0f : 0.6f;
    const int stroke = std::max(s(2), 1);

    const auto popup = [&](std::size_t k, const std::string& text, int px, int pw, std::int64_t option,
                           float alpha, bool focused) {
        c.roundRect(px, cy, pw, ch, s(6), ink, 0.07f * alpha, 0);
        if (focused)
            c.roundRect(px, cy, pw, ch, s(6), accent, 0.9f, stroke);
        else
            c.roundRect(px, cy, pw, ch, s(6), ink, 0.16f * alpha, 1);
        c.text(text, px + s(8), mid(cy, ch, small), small, ink, alpha, false, pw - s(24));
        const int ax = px + pw - s(14), ay = cy + ch / 2 - s(2);
        for (int k2 = 0; k2 < std::max(s(4), 1); ++k2)
            c.fill(ax + k2, ay + k2, std::max(s(8), 1) - 2 * k2, 1, muted, alpha);
        if (items[k].enabled) record(px, y, pw, tableRowH, k, GameShell::HitPart::optionAt(option));
    };

    for (std::size_t k = i0; k < end; ++k) {
        const Item& item = items[k];
        const bool focused = static_cast<std::int64_t>(k) == shell.focus() && item.focusable();
        const float alpha = (item.enabled ? 1.0f : 0.45f) * rowAlpha;
        const Item::ChoiceRow* choice = item.choice();
        switch (item.cell->column) {
        case Column::colour: {
            if (!choice) break;
            const int d = s(20);
            const int cxp = colourX + s(2), cyp = y + (tableRowH - d) / 2;
            if (focused)
                c.roundRect(cxp - s(3), cyp - s(3), d + s(6), d + s(6), (d + s(6)) / 2, accent, 0.9f, stroke);
            const auto colours = allCases<RealmColour>();
            if (choice->selected >= 0 && choice->selected < static_cast<std::int64_t>(colours.size()))
                c.roundRect(cxp, cyp, d, d, d / 2, rgb(colours[static_cast<std::size_t>(choice->selected)]),
                            alpha, 0);
            c.roundRect(cxp, cyp, d, d, d / 2, ink, 0.25f, 1);
            record(colourX, y, colourW, tableRowH, k,
                   GameShell::HitPart::optionAt(next(choice->selected,
                                                     static_cast<std::int64_t>(choice->options.size()),
                                                     item.disabledOptions)));
            break;
        }
        case Column::name: {
            const Item::FieldRow* field = item.field();
            if (!field) break;
            c.roundRect(nameX, cy, nameW, ch, s(6), white, 0.75f, 0);
            if (focused)
                c.roundRect(nameX, cy, nameW, ch, s(6), accent, 0.9f, stroke);
            else
                c.roundRect(nameX, cy, nameW, ch, s(6), ink, 0.2f, 1);
            fieldContent(*field, focused, row == 0 ? GameShell::unnamedPlayer : "Optional", nameX, cy, nameW,
                         ch, small, s(8));
            record(nameX, y, nameW, tableRowH, k, GameShell::HitPart::row());
            break;
        }
        case Column::team:
        case Column::difficulty: {
            if (!choice || choice->options.empty()) break;
            const auto count = static_cast<std::int64_t>(choice->options.size());
            const std::int64_t selected = std::clamp<std::int64_t>(choice->selected, 0, count - 1);
            const std::int64_t option = selected == count - 1 ? 0 : selected + 1;
            const bool team = item.cell->column == Column::team;
            popup(k, choice->options[static_cast<std::size_t>(selected)], team ? teamX : diffX,
                  team ? teamW : diffW, option, alpha, focused);
            break;
        }
        case Column::type: {
            if (!choice) break;
            c.roundRect(typeX, cy, typeW, ch, s(7), ink, 0.08f * alpha, 0);
            if (focused) c.roundRect(typeX, cy, typeW, ch, s(7), accent, 0.9f, stroke);
            const int count = std::max(static_cast<int>(choice->options.size()), 1);
            const int ow = (typeW - s(4)) / count;
            for (std::size_t n = 0; n < choice->options.size(); ++n) {
                const int ox = typeX + s(2) + static_cast<int>(n) * ow;
                const bool on = static_cast<std::int64_t>(n) == choice->selected;
                if (on) c.roundRect(ox, cy + s(2), ow, ch - s(4), s(6), accent, alpha * 0.92f, 0);
                const std::string& o = choice->options[n];
                c.text(o, ox + (ow - small.width(o)) / 2, mid(cy, ch, small), small, on ? white : ink, alpha);
                if (item.enabled)
                    record(ox, y, ow, tableRowH, k,
                           GameShell::HitPart::optionAt(static_cast<std::int64_t>(n)));
            }
            break;
        }
        case Column::header:
        case Column::label:
            break;
        }
    }
}

} // namespace om

// The inspector card of the selected entity: its header buttons and picture, title and subtitle, the
// sections of the inspector model with their rows, and the entity's actions below.
#include "OstrelCore/Core/Text/TextInPlace.hpp"
#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/MatchView/InspectView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

namespace om {

namespace {

// The model's sections the card folds, by what they hold: the inventory, the history and the debug rows.
std::optional<CardSection> foldingSection(const InspectorSection& section) {
    if (section.isDebug) return CardSection::debug;
    if (section.title == "Inventory") return CardSection::inventory;
    if (section.title == "History") return CardSection::history;
    return std::nullopt;
}

// The key a folding section's heading is recorded under.
std::string_view sectionKey(CardSection section) {
    switch (section) {
    case CardSection::inventory:
        return "section-inventory";
    case CardSection::history:
        return "section-history";
    case CardSection::debug:
        return "section-debug";
    case CardSection::tradeRoads:
        return "section-trade-roads";
    case CardSection::acceptedGoods:
        return "section-accepted-goods";
    }
    return "section";
}

struct HeaderButton {
    std::string_view label;
    std::string_view help;
    ToolIcon icon;
    std::optional<std::uint32_t> frame;
    std::uint32_t ink;
    std::string_view key; // the key its click record goes under
};

} // namespace

int HUDInspector::inspectorRow(const InspectorRow& row, int x, int y, int width, bool compact) {
    // A row with nothing to say (the status of a building with no status) is left out.
    if (row.value.empty() && !row.meter && !row.link) return 0;
    const int labelW = s(96);
    const std::uint32_t valueRGB = row.link ? 0xB5523B : toneRGB(row.tone);
    // A label too long for its column takes a line of its own, whole, above its value.
    const int top = y;
    if (!compact && small.width(row.label) > labelW - s(6)) {
        c->text(row.label, x, y + s(1), small, 0x6B5745, 1, false, width);
        y += small.lineHeight + s(1);
    } else {
        c->text(row.label, x, y + s(1), small, 0x6B5745, 1, false, labelW - s(6));
    }
    int contentH = body.lineHeight;
    if (row.meter) {
        const std::uint32_t barRGB = row.tone == InspectorRow::Tone::normal ? 0xB5523B : toneRGB(row.tone);
        meter(x + labelW, y + body.lineHeight / 2 - s(2), width - labelW - s(38) - s(6), *row.meter, barRGB);
        c->text(row.value, x + width - s(38), y, small, valueRGB, 1, false, s(38));
    } else if (compact) {
        c->text(row.value, x + labelW, y, row.link ? bold : body, valueRGB, 1, false, width - labelW);
    } else {
        contentH = row.link ? para(row.value, x + labelW, y, width - labelW - s(10), &bold, valueRGB, true)
                            : para(row.value, x + labelW, y, width - labelW, &body, valueRGB, true);
    }
    if (row.link) {
        GameSession* ses = &session;
        static std::string shown; // kept from frame to frame
        shown = "Show ";
        MatchView::appendLabel(shown, sim(), *row.link);
        hit({x, y, width, contentH}, "inspect-linked", std::nullopt,
            [ses, link = *row.link] { ses->tools().picks().select(link); });
    }
    note(join({row.label, ": ", row.value}));
    return y - top + contentH + s(3);
}

int HUDInspector::inspector(EntityRef ref, int x, int y, int width) {
    const Simulation& realm = sim();
    static InspectorModel card; // its storage serves every frame
    const InspectorModel* model =
        MatchView::inspect(realm, session.reports().routes(), ref, card) ? &card : nullptr;
    if (!model) {
        c->text(MatchView::label(realm, ref) + " no longer exists", x, y, body, 0x3B2B21, 1);
        return body.lineHeight;
    }
    GameSession* ses = &session;
    const Building* building =
        ref.kind == EntityRef::Kind::building ? realm.state.buildings.find(ref.id) : nullptr;

    // Header buttons from the right edge leftwards.
    static std::vector<HeaderButton> header; // its storage serves every frame
    header.assign({{"Close", "Close (Esc)", ToolIcon::close, std::nullopt, 0x6B5745, "close-card"},
                   {"Center", "Center view", ToolIcon::center, std::nullopt, 0x3B2B21, "centre-view"}});
    if (ref.kind == EntityRef::Kind::building && realm.canRotate(ref.id))
        header.push_back({"Rotate",
                          "Turn the door and flag (C) \u2014 only while nothing is attached to the flag",
                          ToolIcon::rotate, 0x3B2B21, 0x3B2B21, "turn-building"});
    if (building && MatchView::buildingSpec(building->type).playerBuildable &&
        building->type != BuildingType::ostrelHall)
        header.push_back(
            {"Demolish", "Demolish this building", ToolIcon::trash, 0xBD4033, 0xBD4033, "demolish-building"});
    const int bw = s(26), bh = s(8) + tinyBold.lineHeight;
    const int leftmost = x + width - bw - static_cast<int>(header.size() - 1) * (s(4) + bw);
    // While the card scrolls, the header buttons stay put at its top edge, over a strip of parchment; the
    // rows scrolled under that strip are left out, so that no line shows half covered by the buttons.
    // The strip's top is the card's top padding below its edge, which the clip band starts s(3) under.
    const int hy = c->clipY ? std::max(y, c->clipY->top - s(3) + s(12)) : y;
    const std::optional<Canvas::ClipBand> band = c->clipY;
    if (hy != y) c->clipY->top = std::max(c->clipY->top, hy + bh + s(4));

    // Picture.
    const UIIcon* picture = nullptr;
    int pictureSize = 0;
    if (building) {
        picture = UIIcons::building(building->type, s(42));
        pictureSize = s(42);
    } else if (ref.kind == EntityRef::Kind::item) {
        if (const Item* item = realm.state.items.find(ref.id)) {
            picture = UIIcons::good(item->good, s(28));
            pictureSize = s(28);
        }
    }
    if (!picture) pictureSize = 0;
    int tx = x;
    if (picture) {
        c->icon(*picture, x, y, 1);
        tx = x + pictureSize + s(10);
    }

    // Title and subtitle.
    const int avail = (leftmost - s(4)) - tx - s(6);
    int ty = y, titleW = avail;
    if (title.width(model->title) > avail) {
        ty = y + tinyBold.lineHeight + s(12);
        titleW = width - (tx - x);
    }
    // A title takes two lines at most, the second ending in "…" when more would follow; the subtitle (a
    // building's description) is shown whole, and the card grows or scrolls for it.
    const std::span<const std::string> titleLines = keptWrap(model->title, titleW, title);
    for (std::size_t i = 0; i < std::min<std::size_t>(2, titleLines.size()); ++i) {
        const bool more = i == 1 && titleLines.size() > 2;
        c->text(more ? join({titleLines[i], " ", titleLines[i + 1]}) : std::string_view(titleLines[i]), tx,
                ty, title, 0x3B2B21, 1, false, titleW);
        ty += title.lineHeight;
    }
    const std::span<const std::string> subLines = keptWrap(model->subtitle, width - (tx - x), tiny);
    for (const std::string& line : subLines) {
        if (line.empty()) continue;
        c->text(line, tx, ty, tiny, 0x6B5745, 1);
        ty += tiny.lineHeight;
    }
    note(model->title);
    note(model->subtitle);
    int cy = std::max({ty, y + bh, y + pictureSize}) + s(8);

    // Sections.
    static std::vector<const InspectorRow*> rows; // its storage serves every frame
    for (const InspectorSection& section : model->sections) {
        if (section.rows.empty()) continue;
        if (section.isDebug && !session.ui().panels().devOverlay) continue;
        if (const std::optional<CardSection> folding = foldingSection(section)) {
            const bool open = session.ui().cards().isOpen(*folding);
            const UIRect r = button(join({open ? "v " : "> ", section.title}), x, cy, width, std::nullopt,
                                    &small, Style::link, true, sectionKey(*folding), std::nullopt,
                                    [ses, f = *folding] { ses->ui().cards().toggle(f); });
            cy += r.h + s(2);
            if (!open) continue;
        } else if (!section.title.empty()) {
            cy += heading(section.title, x, cy, width);
        }
        rows.clear();
        for (const InspectorRow& row : section.rows)
            if (row.label == "Status") rows.push_back(&row);
        for (const InspectorRow& row : section.rows)
            if (row.label != "Status") rows.push_back(&row);
        const bool compact = section.title.starts_with("On the way");
        const std::size_t shown = compact ? std::min<std::size_t>(6, rows.size()) : rows.size();
        for (std::size_t i = 0; i < shown; ++i)
            cy += inspectorRow(*rows[i], x, cy, width, compact);
        if (shown < rows.size()) {
            static std::string more; // kept from frame to frame
            Text::assign(more, "+ ", static_cast<std::int64_t>(rows.size() - shown), " more");
            c->text(more, x, cy, tiny, 0x6B5745, 1);
            cy += tiny.lineHeight;
        }
        cy += s(8);
    }

    // The heading only over actions there are: a settler other than a soldier and a good have none.
    const Worker* worker = ref.kind == EntityRef::Kind::worker ? realm.state.workers.find(ref.id) : nullptr;
    const bool hasControls = ref.kind != EntityRef::Kind::item &&
                             (ref.kind != EntityRef::Kind::worker || (worker && worker->soldier));
    if (hasControls) {
        const int headingH = heading("Actions & priorities", x, cy, width) + s(2);
        cy += headingH + controls(ref, x, cy + headingH, width);
        note("ACTIONS & PRIORITIES");
    }

    // The header buttons last, so that they stay on top, instead of scrolling away with the rows.
    c->clipY = band;
    if (hy != y)
        c->roundRect(leftmost - s(4), hy - s(4), x + width - leftmost + s(8), bh + s(8), s(6), 0xFCF5E3, 1,
                     0);
    int bx = x + width - bw;
    for (const HeaderButton& b : header) {
        if (b.frame) {
            c->roundRect(bx, hy, bw, bh, s(6), *b.frame, 0.08f, 0);
            c->roundRect(bx, hy, bw, bh, s(6), *b.frame, 0.3f, 1);
        }
        const int d = s(14);
        drawIcon(b.icon, bx + (bw - d) / 2, hy + (bh - d) / 2, d, b.ink, 1);
        HUDCallback action;
        if (b.key == "close-card")
            action = [ses] { ses->tools().picks().deselect(); };
        else if (b.key == "centre-view")
            action = [ses, ref] { ses->view().focus(ref); };
        else if (b.key == "turn-building")
            action = [ses] { ses->tools().rotateBuilding(true); };
        else
            action = [ses, id = ref.id] { ses->tools().pending().requestDemolish(EntityRef::building(id)); };
        hit({bx, hy, bw, bh}, b.key, b.help, std::move(action));
        note(b.label);
        bx -= s(4) + bw;
    }
    return cy - y;
}

} // namespace om

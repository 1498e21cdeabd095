// The frame of a menu screen: metrics and fonts, row heights, the scrolling window around the focused
// row, the main-menu column, the overlay card, the footer and notice, and the published hit list.
#include "OstrelGame/UI/Menu/MenuPainter.hpp"

#include "OstrelGame/UI/Kit/UIScale.hpp"
#include "OstrelGame/UI/Kit/UITooltip.hpp"
#include "OstrelGame/UI/Menu/MenuFrame.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace om {

using namespace MenuColours;

MenuFrame::MenuFrame(GameShell& shell_, Canvas& canvas)
    : shell(shell_), c(canvas), w(canvas.width), h(canvas.height), u(PortableHUD::unit(canvas.height)),
      items(shell_.pages().items()), column(!shell_.overlay().has_value()) {
    gap = column ? s(12) : s(6);
    radius = column ? s(12) : s(8);
    tableRowH = s(32);
    blink = static_cast<std::int64_t>(shell.session().clock().time() * 2) % 2 == 0;
    wordmark = font(UIFont::Face::title, 64);
    tagline = font(UIFont::Face::title, 20);
    menuButton = font(UIFont::Face::title, 17);
    caption = font(UIFont::Face::body, 11.5);
    cardTitle = font(UIFont::Face::title, 22);
    label = font(UIFont::Face::bold, 13);
    body = font(UIFont::Face::body, 12.5);
    small = font(UIFont::Face::body, 11.5);
    heading = font(UIFont::Face::bold, 11.5);
}

int MenuFrame::s(double v) const { return static_cast<int>(std::round(v * u)); }

UIFont MenuFrame::font(UIFont::Face face, double pt) const { return UIFont::get(face, std::max(s(pt), 9)); }

std::vector<std::string> MenuFrame::wrap(std::string_view text, int width, const UIFont& f) const {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) {
            if (end == text.size()) break;
            continue;
        }
        if (line.empty()) {
            line = word;
        } else {
            std::string candidate = line + " " + std::string(word);
            if (f.width(candidate) > width) {
                lines.push_back(std::move(line));
                line = word;
            } else {
                line = std::move(candidate);
            }
        }
        if (end == text.size()) break;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    if (lines.empty()) lines.emplace_back();
    return lines;
}

int MenuFrame::rowHeight(const Item& item) const {
    if (column) return s(46);
    return item.action() ? s(34) : s(32);
}

int MenuFrame::height(const Item& item, int width) const {
    if (item.isHeading()) return heading.lineHeight + s(10);
    if (item.isNote())
        return static_cast<int>(wrap(item.title, width, small).size()) * small.lineHeight + s(2);
    if (item.action()) return rowHeight(item) + (column && item.detail ? caption.lineHeight : 0);
    return rowHeight(item);
}

bool MenuFrame::starts(std::size_t i) const {
    const auto& cell = items[i].cell;
    if (!cell || i == 0) return true;
    const auto& before = items[i - 1].cell;
    return !before || before->row != cell->row;
}

int MenuFrame::itemH(std::size_t i, int width) const {
    const Item& item = items[i];
    if (item.cell) {
        if (!starts(i)) return 0;
        return (item.cell->column == Item::Cell::Column::header ? heading.lineHeight + s(2) : tableRowH) +
               gap;
    }
    return height(item, width) + gap;
}

std::optional<std::size_t> MenuFrame::pinnedHeader(std::size_t start) const {
    if (start >= items.size() || !items[start].cell ||
        items[start].cell->column == Item::Cell::Column::header)
        return std::nullopt;
    for (std::size_t k = start; k-- > 0 && items[k].cell;)
        if (items[k].cell->column == Item::Cell::Column::header) return k;
    return std::nullopt;
}

std::pair<std::size_t, std::size_t> MenuFrame::window(int width, int maxH) {
    const std::int64_t n = static_cast<std::int64_t>(items.size());
    std::vector<int> hs(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        hs[i] = itemH(i, width);
    const auto rowStart = [&](std::int64_t i) { return starts(static_cast<std::size_t>(i)); };
    const std::int64_t focus = shell.focus();
    std::int64_t start = std::min<std::int64_t>(shell.menu_.scrollOffset, std::max<std::int64_t>(n - 1, 0));
    // Placed by the wheel the window stays where the wheel put it; else it starts no lower than the focus.
    if (!shell.menu_.wheelScrolled) start = std::min(start, focus);
    start = std::max<std::int64_t>(start, 0);
    while (start > 0 && !rowStart(start))
        --start;
    // The wheel's whole rows: a table row is one row however many cells it holds.
    for (; shell.menu_.wheelRows > 0 && start < n - 1; --shell.menu_.wheelRows)
        do
            ++start;
        while (start < n - 1 && !rowStart(start));
    for (; shell.menu_.wheelRows < 0 && start > 0; ++shell.menu_.wheelRows)
        do
            --start;
        while (start > 0 && !rowStart(start));
    shell.menu_.wheelRows = 0;
    std::int64_t focusTop = std::max<std::int64_t>(focus, 0);
    while (focusTop > 0 && focusTop < n && !rowStart(focusTop))
        --focusTop;
    const auto sum = [&](std::int64_t a, std::int64_t b) {
        std::int64_t total = 0;
        for (std::int64_t k = a; k <= b && k < n; ++k)
            total += hs[static_cast<std::size_t>(k)];
        return total;
    };
    // A window starting inside a table below its header shows the header above its first row.
    const auto pinned = [&](std::int64_t a) {
        const auto header = pinnedHeader(static_cast<std::size_t>(a));
        return header ? hs[*header] : 0;
    };
    while (!shell.menu_.wheelScrolled && start < focusTop && sum(start, focus) + pinned(start) > maxH) {
        ++start;
        while (start < focusTop && !rowStart(start))
            ++start;
    }
    std::int64_t end = start;
    std::int64_t used = 0;
    const std::int64_t room = maxH - pinned(start);
    while (end < n && used + hs[static_cast<std::size_t>(end)] <= room) {
        used += hs[static_cast<std::size_t>(end)];
        ++end;
    }
    while (start > 0 && used + hs[static_cast<std::size_t>(start - 1)] + pinned(start - 1) <= maxH) {
        --start;
        used += hs[static_cast<std::size_t>(start)];
    }
    // Whole table rows only: a row whose first cell did not fit stays out of the window.
    while (start < n && !rowStart(start))
        ++start;
    shell.menu_.scrollOffset = start;
    return {static_cast<std::size_t>(start), static_cast<std::size_t>(std::max(end, std::min(start + 1, n)))};
}

void MenuFrame::record(int x, int y, int rw, int rh, std::size_t i, GameShell::HitPart part) {
    hits.push_back(GameShell::Hit{{x, y, rw, rh}, static_cast<std::int64_t>(i), part});
}

namespace MenuPainter {

HUDPainter::Result paint(GameShell& shell, Canvas& c) {
    if (c.width <= 64 || c.height <= 64) {
        shell.menu_.hits.clear();
        return {};
    }
    const std::int64_t inkedBefore = c.inked;
    shell.menu_.cutText.begin(shell.menu_.pointer);
    c.cutText = &shell.menu_.cutText;
    MenuFrame f(shell, c);
    const int w = f.w, h = f.h;
    if (f.column) {
        c.gradient(0, 0, w / 2, h, black, 0.35f, 0.0f);
        c.gradient(w / 2, 0, w - w / 2, h, black, 0.0f, 0.25f);
        const int x0 = f.s(70);
        const int colW = std::min(f.s(420), w - 2 * x0);
        // The notice (the end of a shared match, a failed load) is wrapped whole, every sentence shown.
        const std::vector<std::string> noticeLines =
            shell.notice() ? f.wrap(*shell.notice(), w - 2 * x0, f.body) : std::vector<std::string>{};
        const int noticeH =
            noticeLines.empty() ? 0 : f.s(4) + static_cast<int>(noticeLines.size()) * f.body.lineHeight;
        // The title stands a sixth down the screen, raised (to s(28) at most) where the rows would not fit
        // below it; rows that still do not fit scroll, with "..." where some are out of sight.
        const int header = f.wordmark.lineHeight - f.s(6) + f.tagline.lineHeight + f.s(28);
        int rowsH = 0;
        for (std::size_t i = 0; i < f.items.size(); ++i)
            rowsH += f.itemH(i, colW);
        int y = std::max(std::min(h / 6, h - f.s(48) - rowsH - header - noticeH), f.s(28));
        c.text("Ostrelmoor", x0 - f.s(2), y, f.wordmark, parchment, 1.0f, true);
        y += f.wordmark.lineHeight - f.s(6);
        c.text("Build a home. Connect a settlement.", x0, y, f.tagline, parchment, 0.9f, true);
        y += f.tagline.lineHeight + f.s(28);
        const auto [from, to] = f.window(colW, h - y - f.s(48) - noticeH);
        if (from > 0)
            c.text("...", x0 + f.s(8), y - f.menuButton.lineHeight, f.menuButton, parchment, 1.0f, true);
        for (std::size_t i = from; i < to; ++i) {
            f.draw(i, f.items[i], x0, y, colW);
            y += f.itemH(i, colW);
        }
        if (to < f.items.size()) c.text("...", x0 + f.s(8), y - f.gap, f.menuButton, parchment, 1.0f, true);
        if (!noticeLines.empty()) y += f.s(4);
        for (const std::string& line : noticeLines) {
            c.text(line, x0, y, f.body, parchment, 1.0f, true, w - 2 * x0);
            y += f.body.lineHeight;
        }
        const std::string footer = "Mouse: click  \u00b7  Keys: arrows, Enter, Esc";
        c.text(footer, w - f.caption.width(footer) - f.s(16), h - f.caption.lineHeight - f.s(14), f.caption,
               parchment, 0.8f, true);
    } else {
        c.fill(0, 0, w, h, black, 0.35f);
        const auto kind = shell.overlay()->kind;
        const bool narrow = kind == GameShell::Overlay::Case::pause ||
                            kind == GameShell::Overlay::Case::confirmDelete ||
                            kind == GameShell::Overlay::Case::confirmWar;
        const int pw = std::min(narrow                                      ? f.s(360)
                                : kind == GameShell::Overlay::Case::newGame ? f.s(760)
                                                                            : f.s(560),
                                w - f.s(32));
        const int padX = f.s(22);
        const int inner = pw - 2 * padX;
        const int titleH = f.cardTitle.lineHeight + f.s(30);
        // The settings card keeps one place and size from tab to tab, so that its tab bar stays under the
        // pointer: the tallest tab's.
        const bool tabbed = kind == GameShell::Overlay::Case::settings;
        // The notice is wrapped whole and the card grows to hold it.
        const std::vector<std::string> noticeLines =
            shell.notice() ? f.wrap(*shell.notice(), inner, f.body) : std::vector<std::string>{};
        const int footH = noticeLines.empty()
                              ? f.s(20)
                              : static_cast<int>(noticeLines.size()) * f.body.lineHeight + f.s(30);
        const int bodyRoom = h - f.s(48) - titleH - footH;
        const auto [from, to] = f.window(inner, bodyRoom);
        const std::optional<std::size_t> pinned = f.pinnedHeader(from);
        const int pinnedH = pinned ? f.itemH(*pinned, inner) : 0;
        int bodyH = pinnedH;
        for (std::size_t i = from; i < to; ++i)
            bodyH += f.itemH(i, inner);
        bodyH -= f.gap;
        if (tabbed)
            for (const std::vector<GameShell::Item>& rows : shell.pages().settingsTabRows()) {
                int tabH = -f.gap;
                for (const GameShell::Item& row : rows)
                    tabH += f.height(row, inner) + f.gap;
                bodyH = std::max(bodyH, std::min(tabH, bodyRoom));
            }
        const int ph = titleH + bodyH + footH;
        const int px0 = (w - pw) / 2;
        // The card opens centred. While it stays open it keeps its top, and the focused row (the one a
        // click just chose) keeps its place, so that rows coming and going above it (a connection chosen,
        // a seat closed) do not move it from under the pointer; it moves only as far as it must to stay on
        // the screen.
        std::vector<std::pair<std::string, int>> rowTops;
        int offset = titleH + pinnedH;
        for (std::size_t i = from; i < to; ++i) {
            rowTops.emplace_back(f.items[i].title, offset);
            offset += f.itemH(i, inner);
        }
        int py0 = std::max((h - ph) / 2, f.s(16));
        if (const auto& kept = shell.menu_.cardPlace; kept && kept->canvasHeight == h) {
            py0 = kept->top;
            const std::int64_t focus = shell.focus();
            if (!shell.menu_.wheelScrolled && focus >= static_cast<std::int64_t>(from) &&
                focus < static_cast<std::int64_t>(to)) {
                const auto& [title, focusOffset] = rowTops[static_cast<std::size_t>(focus) - from];
                const auto before = std::find_if(kept->rowTops.begin(), kept->rowTops.end(),
                                                 [&](const auto& row) { return row.first == title; });
                if (!title.empty() && before != kept->rowTops.end()) py0 = before->second - focusOffset;
            }
            py0 = std::clamp(py0, f.s(16), std::max(h - f.s(24) - ph, f.s(16)));
        }
        if (pinned) rowTops.emplace_back(f.items[*pinned].title, titleH);
        for (auto& row : rowTops)
            row.second += py0;
        shell.menu_.cardPlace = GameShell::CardPlace{py0, h, std::move(rowTops)};
        c.panel(px0, py0, pw, ph, f.s(14), f.u, parchment, 1.0f);
        c.text(shell.pages().title(), px0 + padX, py0 + f.s(20), f.cardTitle, ink, 1.0f);
        int y = py0 + titleH;
        if (from > 0)
            c.text("...", px0 + pw - padX - f.body.width("..."), py0 + f.s(24), f.body, muted, 1.0f);
        if (pinned) {
            f.drawTableRow(*pinned, px0 + padX, y, inner);
            y += pinnedH;
        }
        for (std::size_t i = from; i < to; ++i) {
            if (!f.items[i].cell)
                f.draw(i, f.items[i], px0 + padX, y, inner);
            else if (f.starts(i))
                f.drawTableRow(i, px0 + padX, y, inner);
            y += f.itemH(i, inner);
        }
        if (to < f.items.size())
            c.text("...", px0 + pw - padX - f.body.width("..."), y - f.gap, f.body, muted, 1.0f);
        if (!noticeLines.empty()) y = std::max(y, py0 + titleH + bodyH + f.gap) + f.s(8);
        for (const std::string& line : noticeLines) {
            c.text(line, px0 + padX, y, f.body, danger, 1.0f, false, inner);
            y += f.body.lineHeight;
        }
    }
    // A label drawn cut short shows its whole text once the pointer rests on it.
    static const std::optional<std::string> noHelp;
    const std::string_view tip = UITooltip::text(shell.menu_.cutText, noHelp);
    const bool tipShown =
        shell.menu_.pointer && UITooltip::rested(shell.menu_.tooltip, tip, shell.session().clock().time());
    if (tipShown) UITooltip::draw(c, tip, *shell.menu_.pointer, f.small, f.u);
    c.cutText = nullptr;
    shell.menu_.hits = std::move(f.hits);
    HUDPainter::Result result;
    result.inkedPixels = c.inked - inkedBefore;
    result.lines.reserve(f.items.size() + 1);
    result.lines.push_back(f.column ? "Ostrelmoor" : shell.pages().title());
    for (const MenuFrame::Item& item : f.items)
        result.lines.push_back(item.title);
    if (tipShown) result.lines.push_back("tooltip: " + std::string(tip));
    return result;
}

} // namespace MenuPainter
} // namespace om

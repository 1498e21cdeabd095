// MenuFrame: the context of one painted menu frame, shared by the menu painter, the row painter and the
// realm table: the canvas, the unit and fonts, the rows, the look (main-menu column or card) and the hit
// list being built.
#pragma once

#include "OstrelGame/Shell/GameShell.hpp"
#include "OstrelGame/UI/Kit/Canvas.hpp"
#include "OstrelGame/UI/Kit/Text/UIFont.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace om {

namespace MenuColours {
inline constexpr std::uint32_t parchment = 0xFCF5E3;
inline constexpr std::uint32_t ink = 0x3B2B21;
inline constexpr std::uint32_t accent = 0xB5523B;
inline constexpr std::uint32_t muted = 0x6B5745;
inline constexpr std::uint32_t danger = 0xBD4033;
inline constexpr std::uint32_t white = 0xFFFFFF;
inline constexpr std::uint32_t black = 0x000000;
} // namespace MenuColours

struct MenuFrame {
    using Item = GameShell::Item;

    MenuFrame(GameShell& shell, Canvas& canvas);

    GameShell& shell;
    Canvas& c;
    int w = 0, h = 0;
    double u = 1;
    std::vector<Item> items;
    bool column = true;
    std::vector<GameShell::Hit> hits;
    int gap = 0, radius = 0, tableRowH = 0;
    bool blink = false;
    UIFont wordmark, tagline, menuButton, caption, cardTitle, label, body, small, heading;

    // Design pixels to device pixels, rounding halves away from zero.
    int s(double v) const;
    UIFont font(UIFont::Face face, double pt) const;
    static int mid(int y, int rowH, const UIFont& f) { return y + (rowH - f.lineHeight) / 2; }
    // The lines of a greedy word wrap at single spaces; at least one line.
    std::vector<std::string> wrap(std::string_view text, int width, const UIFont& f) const;
    int rowHeight(const Item& item) const;
    int height(const Item& item, int width) const;
    bool starts(std::size_t i) const;
    int itemH(std::size_t i, int width) const;
    // The header of the table that a window starting at item `start` begins inside, below that header:
    // it is drawn above the window's first row, so that the table's columns keep their captions.
    std::optional<std::size_t> pinnedHeader(std::size_t start) const;
    // The items shown in a window of that width and height around the focus; writes the shell's
    // scrollOffset.
    std::pair<std::size_t, std::size_t> window(int width, int maxH);

    void record(int x, int y, int rw, int rh, std::size_t i, GameShell::HitPart part);

    // One row that is no realm-table cell.
    void draw(std::size_t i, const Item& item, int x, int y, int width);
    void focusRow(int x, int y, int width, int rowH);
    // A text field's text (or, empty, its greyed placeholder), its selection, its caret and, when full
    // and focused, the sign of its length, inside its box.
    void fieldContent(const Item::FieldRow& field, bool focused, std::string_view placeholder, int x, int y,
                      int fw, int fh, const UIFont& f, int pad);
    // One whole table row of the new-game realm table, starting at item i0.
    void drawTableRow(std::size_t i0, int x, int y, int width);
    static std::int64_t next(std::int64_t selected, std::int64_t count,
                             const std::set<std::int64_t>& skipping);
};

} // namespace om

// One menu row: a heading, a note, a button (large on the main menu, compact in a card), a choice as a
// segmented control or a text field, with its secondary button; each records its hit rectangles.
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Core/Text/GraphemeBreaker.hpp"
#include "OstrelCore/Core/Text/Utf8.hpp"
#include "OstrelCore/RealmColour.hpp"
#include "OstrelGame/UI/Menu/MenuFrame.hpp"

#include <algorithm>

namespace om {

using namespace MenuColours;

void MenuFrame::focusRow(int x, int y, int width, int rowH) {
    c.roundRect(x, y, width, rowH, s(7), accent, 0.1f, 0);
    c.roundRect(x, y + s(6), std::max(s(3), 2), rowH - s(12), s(2), accent, 1.0f, 0);
}

void MenuFrame::draw(std::size_t i, const Item& item, int x, int y, int width) {
    const bool focused = static_cast<std::int64_t>(i) == shell.focus() && item.focusable();
    const int rowH = rowHeight(item);
    int right = x + width;
    const int fieldX = item.title.empty() ? x : x + std::max(width * 2 / 5, label.width(item.title) + s(18));
    const float alpha = item.enabled ? 1.0f : 0.45f;

    if (item.secondary) {
        const int sw = small.width(item.secondary->label) + s(24);
        const int sx = right - sw, sy = y + s(4), sh = rowH - s(8);
        c.roundRect(sx, sy, sw, sh, s(6), ink, 0.07f, 0);
        c.roundRect(sx, sy, sw, sh, s(6), ink, 0.15f, 1);
        c.text(item.secondary->label, sx + s(12), mid(sy, sh, small), small, muted, 1.0f);
        record(sx, sy, sw, sh, i, GameShell::HitPart::secondary());
        right = sx - s(8);
    }

    if (item.isHeading()) {
        c.text(AsciiText::upperCase(item.title), x, y + s(6), heading, muted, 1.0f);
        c.fill(x, y + s(6) + heading.lineHeight + s(1), width, 1, ink, 0.12f);
        return;
    }
    if (item.isNote()) {
        const std::vector<std::string> lines = wrap(item.title, width, small);
        for (std::size_t n = 0; n < lines.size(); ++n)
            c.text(lines[n], x, y + static_cast<int>(n) * small.lineHeight, small, muted, 1.0f);
        return;
    }
    if (item.action()) {
        if (column) {
            const int bw = std::min(s(280), right - x);
            c.shadow(x, y, bw, rowH, radius, s(5), 0.18f * alpha);
            c.roundRect(x, y, bw, rowH, radius, focused ? accent : parchment,
                        (focused ? 0.94f : 0.9f) * alpha, 0);
            c.roundRect(x, y, bw, rowH, radius, ink, 0.15f * alpha, 1);
            c.text(item.title, x + s(18), mid(y, rowH, menuButton), menuButton, focused ? white : ink, alpha,
                   false, bw - s(36));
            if (item.detail)
                c.text(*item.detail, x + s(8), y + rowH + s(2), caption, parchment, 0.85f, true, width);
            record(x, y, bw, rowH, i, GameShell::HitPart::row());
        } else {
            const int bw = right - x;
            const bool lit = focused || item.primary;
            c.roundRect(x, y, bw, rowH, radius, focused || item.primary ? accent : ink,
                        (focused        ? 0.95f
                         : item.primary ? 0.78f
                                        : 0.07f) *
                            alpha,
                        0);
            if (!lit) c.roundRect(x, y, bw, rowH, radius, ink, 0.14f * alpha, 1);
            const int tx = c.text(item.title, x + s(14), mid(y, rowH, label), label, lit ? white : ink, alpha,
                                  false, bw - s(28));
            if (item.detail) {
                const int dx = std::max(tx + s(16), right - s(14) - small.width(*item.detail));
                c.text(*item.detail, dx, mid(y, rowH, small), small, lit ? white : muted, 0.9f * alpha, false,
                       right - s(14) - dx);
            }
            record(x, y, bw, rowH, i, GameShell::HitPart::row());
        }
        return;
    }
    if (const Item::ChoiceRow* choice = item.choice()) {
        if (focused) focusRow(x, y, width, rowH);
        const int tx = c.text(item.title, x + s(10), mid(y, rowH, label), label, ink, alpha);
        const auto colours = allCases<RealmColour>();
        if (choice->choice.kind == GameShell::Choice::Case::slotColour && choice->selected >= 0 &&
            choice->selected < static_cast<std::int64_t>(colours.size())) {
            const int d = rowH - s(14);
            c.roundRect(tx + s(10), y + s(7), d, d, d / 2,
                        rgb(colours[static_cast<std::size_t>(choice->selected)]), 1.0f, 0);
        }
        const int segH = rowH - s(8);
        const int sy = y + s(4);
        int textW = 0;
        for (const std::string& o : choice->options)
            textW += body.width(o);
        const int count = std::max(static_cast<int>(choice->options.size()), 1);
        const int pad = std::max(s(3), std::min(item.title.empty() ? s(200) : s(11),
                                                (right - fieldX - s(4) - textW) / (2 * count)));
        const int total = textW + 2 * pad * static_cast<int>(choice->options.size()) + s(4);
        c.roundRect(fieldX, sy, total, segH, s(7), ink, 0.08f * alpha, 0);
        int ox = fieldX + s(2);
        for (std::size_t n = 0; n < choice->options.size(); ++n) {
            const std::string& o = choice->options[n];
            const int ow = body.width(o) + 2 * pad;
            const bool on = static_cast<std::int64_t>(n) == choice->selected;
            const float optionAlpha =
                item.disabledOptions.contains(static_cast<std::int64_t>(n)) ? 0.35f * alpha : alpha;
            if (on) c.roundRect(ox, sy + s(2), ow, segH - s(4), s(6), accent, optionAlpha * 0.92f, 0);
            c.text(o, ox + pad, mid(sy, segH, body), body, on ? white : ink, optionAlpha);
            record(ox, y, ow, rowH, i, GameShell::HitPart::optionAt(static_cast<std::int64_t>(n)));
            ox += ow;
        }
        record(x, y, width, rowH, i, GameShell::HitPart::row());
        return;
    }
    if (const Item::FieldRow* field = item.field()) {
        if (focused) focusRow(x, y, width, rowH);
        c.text(item.title, x + s(10), mid(y, rowH, label), label, ink, 1.0f);
        const int fw = right - fieldX, fy = y + s(4), fh = rowH - s(8);
        c.roundRect(fieldX, fy, fw, fh, s(6), white, 0.75f, 0);
        if (focused)
            c.roundRect(fieldX, fy, fw, fh, s(6), accent, 0.9f, std::max(s(2), 1));
        else
            c.roundRect(fieldX, fy, fw, fh, s(6), ink, 0.2f, 1);
        const std::string_view placeholder =
            field->field.kind == GameShell::Field::Case::seed ? GameShell::emptySeed : std::string_view();
        fieldContent(*field, focused, placeholder, fieldX, fy, fw, fh, body, s(10));
        record(x, y, width, rowH, i, GameShell::HitPart::row());
    }
}

void MenuFrame::fieldContent(const Item::FieldRow& field, bool focused, std::string_view placeholder, int x,
                             int y, int fw, int fh, const UIFont& f, int pad) {
    int room = fw - 2 * pad;
    // A full field says so at its right end while it has the focus.
    const ShellFields::Caret caret = shell.fields().caret(field.field, field.text);
    const std::int64_t limit = ShellFields::fieldLimit(field.field);
    const std::u32string scalars = Utf8::decode(field.text);
    std::size_t length = 0;
    GraphemeBreaker breaker;
    for (const char32_t ch : scalars)
        if (breaker.startsCluster(ch)) ++length;
    if (focused && static_cast<std::int64_t>(length) >= limit) {
        const std::string full = std::to_string(limit) + "/" + std::to_string(limit);
        const int cw = small.width(full);
        c.text(full, x + fw - pad - cw, mid(y, fh, small), small, accent, 1.0f);
        room -= cw + s(6);
    }
    const bool empty = field.text.empty();
    if (empty && !placeholder.empty())
        c.text(placeholder, x + pad, mid(y, fh, f), f, muted, 0.7f, false, room);
    // How wide the text is up to the caret's place n, within the room it is drawn in.
    const auto widthBefore = [&](std::int64_t n) {
        const std::string before = Utf8::encode(std::u32string_view(scalars).substr(
            0, graphemePrefixLength(scalars, static_cast<std::size_t>(std::max<std::int64_t>(n, 0)))));
        return std::min(f.width(before), room);
    };
    if (!empty && focused && caret.selects()) {
        const int from = widthBefore(caret.from());
        c.roundRect(x + pad + from - s(2), y + s(4), widthBefore(caret.to()) - from + s(4), fh - s(8), s(3),
                    accent, 0.25f, 0);
    }
    const int end = empty ? x + pad : c.text(field.text, x + pad, mid(y, fh, f), f, ink, 1.0f, false, room);
    if (!focused || !blink || caret.selects()) return;
    const int cx = std::min(x + pad + widthBefore(caret.at), end) + 1;
    c.fill(cx, y + s(5), std::max(s(1.5), 1), fh - s(10), accent, 1.0f);
}

} // namespace om

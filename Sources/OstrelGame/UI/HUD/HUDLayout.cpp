#include "OstrelGame/UI/HUD/HUDKit.hpp"
#include "OstrelGame/UI/HUD/HUDTexts.hpp"
#include "OstrelGame/UI/Kit/Text/UIText.hpp"
#include "OstrelGame/UI/Kit/Text/UIWrap.hpp"
#include "OstrelGame/UI/Kit/UIPaintList.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace om {

namespace {

// The capital of a letter of the faces' range (ASCII, Latin-1 and Latin Extended-A); others unchanged.
char32_t upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (oddUpper) return c % 2 == 0 ? c - 1 : c;
    if (c >= 0x100 && c <= 0x177 && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149)
        return c % 2 == 1 ? c - 1 : c;
    return c;
}

// The text in capitals, in storage kept from call to call (the interface paints on the main thread only).
const std::string& upperCased(std::string_view s) {
    thread_local std::string out;
    out.clear();
    for (std::size_t at = 0; at < s.size();)
        UIText::append(out, upper(UIText::next(s, at)));
    return out;
}

} // namespace

std::vector<std::string> HUDKit::wrap(std::string_view text, int width, const UIFont& font) const {
    std::vector<std::string> out;
    wrapLines(text, width, font, [&](std::string_view line) { out.emplace_back(line); });
    return out;
}

std::span<const std::string> HUDKit::keptWrap(std::string_view text, int width, const UIFont& font) const {
    static std::array<std::vector<std::string>, 4> kept;
    static std::size_t next = 0;
    std::vector<std::string>& out = kept[next++ % kept.size()];
    std::size_t count = 0;
    wrapLines(text, width, font, [&](std::string_view line) {
        if (count == out.size())
            out.emplace_back(line);
        else
            out[count].assign(line);
        ++count;
    });
    return {out.data(), count};
}

int HUDKit::para(std::string_view text, int x, int y, int width, const UIFont* font, std::uint32_t rgb,
                 bool draw) {
    const UIFont& f = font ? *font : tiny;
    int lines = 0;
    wrapLines(text, width, f, [&](std::string_view line) {
        if (draw) c->text(line, x, y + lines * f.lineHeight, f, rgb, 1, false, width);
        ++lines;
    });
    return f.lineHeight * lines;
}

int HUDKit::heading(std::string_view text, int x, int y, int width) {
    c->text(upperCased(text), x, y, tinyBold, 0x6B5745, 1, false, width);
    return tinyBold.lineHeight + s(2);
}

void HUDKit::divider(int x, int y, int width) { c->fill(x, y, width, 1, 0x3B2B21, 0.12f); }

void HUDKit::meter(int x, int y, int width, double fraction, std::uint32_t rgb) {
    c->roundRect(x, y, width, s(4), s(2), 0x3B2B21, 0.1f, 0);
    // A NaN fraction fills the meter.
    const double f = std::isnan(fraction) ? 1.0 : std::min(std::max(fraction, 0.0), 1.0);
    const int fw = static_cast<int>(static_cast<double>(width) * f);
    c->roundRect(x, y, fw, s(4), s(2), rgb, 0.85f, 0);
}

int HUDKit::segmented(const std::vector<std::string>& options, std::optional<int> selected, int x, int y,
                      int width, std::string_view record, HUDChoice<int> action) {
    const int bh = small.lineHeight + s(8);
    if (c->cuts(y, bh)) return bh; // left out whole, as a button is
    c->roundRect(x, y, width, bh, s(7), 0x3B2B21, 0.08f, 0);
    const int count = static_cast<int>(options.size());
    const int segW = (width - s(4)) / std::max(count, 1);
    for (int i = 0; i < count; ++i) {
        const std::string& option = options[static_cast<std::size_t>(i)];
        const int sx = x + s(2) + i * segW;
        std::uint32_t ink = 0x3B2B21;
        if (selected == i) {
            c->roundRect(sx, y + s(2), segW, bh - s(4), s(6), 0xB5523B, 0.92f, 0);
            ink = 0xFFFFFF;
        }
        c->text(option, sx + std::max(s(2), (segW - small.width(option)) / 2),
                y + (bh - small.lineHeight) / 2, small, ink, 1, false, segW - s(4));
        hit({sx, y, segW, bh},
            HUDTexts::join({record.empty() ? std::string_view("option") : record, "-", std::to_string(i)}),
            std::nullopt, [action, i] {
                if (action) action(i);
            });
    }
    return bh;
}

int HUDKit::toggle(std::string_view key, std::string_view label, bool on, int x, int y, int width,
                   const UIFont* font, std::optional<std::string_view> help, HUDChoice<bool> action) {
    const UIFont& f = font ? *font : small;
    const int rowH = f.lineHeight + s(6);
    if (c->cuts(y, rowH)) return rowH; // left out whole, as a button is
    const int swW = s(30), swH = s(16);
    c->text(label, x, y + (rowH - f.lineHeight) / 2, f, 0x3B2B21, 1, false, width - swW - s(8));
    const int swX = x + width - swW, swY = y + (rowH - swH) / 2;
    c->roundRect(swX, swY, swW, swH, swH / 2, on ? 0x4D8545 : 0x3B2B21, on ? 0.9f : 0.2f, 0);
    const int k = swH - s(4);
    const int kx = on ? swX + swW - swH + s(2) : swX + s(2);
    c->roundRect(kx, swY + s(2), k, k, k / 2, 0xFFFFFF, 1, 0);
    hit({x, y, width, rowH}, key, std::move(help), [action, on] {
        if (action) action(!on);
    });
    return rowH;
}

int HUDKit::flow(const std::vector<FlowItem>& items, int x, int y, int width) {
    const int bh = smallBold.lineHeight + s(8);
    if (items.empty()) return 0;
    int cx = x, cy = y;
    for (const FlowItem& item : items) {
        const int bw = std::min(buttonWidth(item.label), width);
        if (cx > x && cx + bw > x + width) {
            cy += bh + s(4);
            cx = x;
        }
        button(item.label, cx, cy, bw, std::nullopt, nullptr, item.style, item.enabled,
               item.key.empty() ? std::nullopt : std::optional<std::string_view>(item.key),
               flowHelp_.of(item.label), item.action);
        cx += bw + s(4);
    }
    return cy + bh - y;
}

std::uint32_t HUDKit::toneRGB(InspectorRow::Tone tone) {
    switch (tone) {
    case InspectorRow::Tone::good:
        return 0x4D8545;
    case InspectorRow::Tone::warn:
        return 0xC78521;
    case InspectorRow::Tone::bad:
        return 0xBD4033;
    case InspectorRow::Tone::dim:
        return 0x6B5745;
    case InspectorRow::Tone::normal:
        break;
    }
    return 0x3B2B21;
}

void HUDKit::clipped(int top, int bottom, FunctionRef<void()> body) {
    const auto saved = c->clipY;
    c->clipY = Canvas::ClipBand{top, bottom};
    body();
    c->clipY = saved;
}

int HUDKit::scrollArea(const std::string& key, UIRect rect, int content) {
    records_.scroll(rect, key);
    const int maxOffset = std::max(content - rect.h, 0);
    const auto stored = session_.ui().cards().scroll.find(key);
    if (stored == session_.ui().cards().scroll.end()) return 0;
    const int offset = std::min(stored->second, maxOffset);
    stored->second = offset;
    return offset;
}

HUDKit::Marks HUDKit::marks() const {
    const UIPaintList* list = c->deferredList();
    return {records_.mark(), list ? list->mark() : UIPaintList::Mark{}};
}

void HUDKit::rollBack(const Marks& to) {
    records_.rollBack(to.records);
    if (UIPaintList* list = c->deferredList()) list->truncate(to.list);
}

int HUDKit::measure(FunctionRef<int(int, int, bool)> body) {
    Canvas* saved = c;
    const Marks before = marks();
    Canvas dry = Canvas::measuring(w, h);
    c = &dry;
    const int result = body(0, 0, false);
    c = saved;
    rollBack(before);
    return result;
}

namespace {

// The full height of each bounded card the last frame laid out, by session, key and width: a card that
// overflowed its bound then is laid out scrolled at once, and again only when its height changed.
struct KeptCardHeight {
    const GameSession* session = nullptr;
    std::string key;
    int width = 0;
    int full = 0;
};

KeptCardHeight& keptCardHeight(const GameSession* session, const std::string& key, int width) {
    static std::vector<KeptCardHeight> kept;
    for (KeptCardHeight& k : kept)
        if (k.key == key) {
            if (k.session != session || k.width != width) k.full = -1;
            k.session = session;
            k.width = width;
            return k;
        }
    return kept.emplace_back(KeptCardHeight{session, key, width, -1});
}

// The storage of what an attempt keeps, by nesting level.
struct KeptAttempt {
    std::string cutText;
    std::vector<int> offsets;
};

KeptAttempt& keptAttempt(int level) {
    static std::array<KeptAttempt, 2> kept;
    return kept[static_cast<std::size_t>(std::clamp(level, 0, 1))];
}

} // namespace

HUDKit::Attempt HUDKit::attempt(int level) {
    KeptAttempt& kept = keptAttempt(level);
    const Attempt made{marks(), c->cutText && c->cutText->found, c->cutText ? c->cutText->serial : 0, level};
    if (made.cutFound) kept.cutText.assign(c->cutText->text);
    kept.offsets.clear();
    for (const auto& [key, offset] : session_.ui().cards().scroll)
        kept.offsets.push_back(offset);
    return made;
}

void HUDKit::undo(const Attempt& made) {
    const KeptAttempt& kept = keptAttempt(made.level);
    rollBack(made.marks);
    if (c->cutText) {
        c->cutText->found = made.cutFound;
        c->cutText->serial = made.cutSerial;
        if (made.cutFound) c->cutText->text.assign(kept.cutText);
    }
    std::size_t i = 0;
    for (auto& [key, offset] : session_.ui().cards().scroll)
        if (i < kept.offsets.size()) offset = kept.offsets[i++];
}

int HUDKit::card(int x, int y, int width, std::optional<int> maxH, const std::string& key,
                 std::optional<int> padding, FunctionRef<int(int, int, int)> content) {
    const int p = padding.value_or(pad);
    const int inner = width - 2 * p;
    // On a deferring canvas the body is laid out once, in its place, and the card slipped under it; only a
    // body that overflows its bound is laid out again, scrolled and clipped.
    if (UIPaintList* list = c->deferredList(); list && !c->clipY) {
        KeptCardHeight* kept = maxH ? &keptCardHeight(&session_, key, width) : nullptr;
        if (kept && kept->full > *maxH && *maxH > 2 * p) {
            // It overflowed last frame: scrolled at once, and kept so when its height is still the same.
            const Attempt guess = attempt(1);
            int laidOut = -1;
            const int ph = scrollingCard(x, y, width, *maxH, kept->full, key, p, content, &laidOut);
            if (laidOut + 2 * p == kept->full) return ph;
            undo(guess);
            kept->full = -1;
        }
        const Marks before = marks();
        const std::uint64_t cutSerial = c->cutText ? c->cutText->serial : 0;
        const int full = content(x + p, y + p, inner) + 2 * p;
        if (kept) kept->full = full;
        const int ph = maxH ? std::min(full, *maxH) : full;
        if (ph > 2 * p && (!maxH || full <= *maxH)) {
            const UIPaintList::Mark under = list->mark();
            panel(x, y, width, ph, 14);
            // The card lies under its body: a cut label of the body stays found.
            if (c->cutText && c->cutText->serial != cutSerial) c->cutText->found = true;
            list->moveBack(under, before.list);
            records_.blockUnder(before.records.blocks);
            return ph;
        }
        rollBack(before);
        if (ph <= 2 * p) return 0;
        return scrollingCard(x, y, width, ph, full, key, p, content);
    }
    const int ch = measure([&](int, int, bool) { return content(0, 0, inner); });
    const int full = ch + 2 * p;
    const int ph = maxH ? std::min(full, *maxH) : full;
    if (ph <= 2 * p) return 0;
    if (!maxH || full <= *maxH) {
        panel(x, y, width, ph, 14);
        content(x + p, y + p, inner);
        return ph;
    }
    return scrollingCard(x, y, width, ph, full, key, p, content);
}

int HUDKit::scrollingCard(int x, int y, int width, int ph, int full, const std::string& key, int p,
                          FunctionRef<int(int, int, int)> content, int* laidOut) {
    const int inner = width - 2 * p;
    panel(x, y, width, ph, 14);
    const int off = scrollArea(key, {x, y, width, ph}, full);
    clipped(y + s(3), y + ph - s(3), [&] {
        const int made = content(x + p, y + p - off, inner);
        if (laidOut) *laidOut = made;
    });
    const int track = ph - s(12);
    const int knob = std::max(s(16), track * ph / full);
    const int top = y + s(6) + (track - knob) * off / std::max(1, full - ph);
    c->roundRect(x + width - s(5), top, s(3), knob, s(1.5), 0x3B2B21, 0.25f, 0);
    return ph;
}

} // namespace om

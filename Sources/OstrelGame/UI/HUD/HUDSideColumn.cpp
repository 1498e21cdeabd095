// The parchment card, laid out once under its body (after a dry run where the canvas paints at once), its
// bound, scrolling and thumb, and the side column of cards along the right edge (contentment, priorities,
// waiting road, trade roads, inspector, controls reference).
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/Kit/UIPaintList.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace om {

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

HUD::Attempt HUD::attempt(int level) {
    KeptAttempt& kept = keptAttempt(level);
    const Attempt made{marks(), c->cutText && c->cutText->found, c->cutText ? c->cutText->serial : 0, level};
    if (made.cutFound) kept.cutText.assign(c->cutText->text);
    kept.offsets.clear();
    for (const auto& [key, offset] : session.ui().cards().scroll)
        kept.offsets.push_back(offset);
    return made;
}

void HUD::undo(const Attempt& made) {
    const KeptAttempt& kept = keptAttempt(made.level);
    rollBack(made.marks);
    if (c->cutText) {
        c->cutText->found = made.cutFound;
        c->cutText->serial = made.cutSerial;
        if (made.cutFound) c->cutText->text.assign(kept.cutText);
    }
    std::size_t i = 0;
    for (auto& [key, offset] : session.ui().cards().scroll)
        if (i < kept.offsets.size()) offset = kept.offsets[i++];
}

int HUD::card(int x, int y, int width, std::optional<int> maxH, const std::string& key,
              std::optional<int> padding, FunctionRef<int(int, int, int)> content) {
    const int p = padding.value_or(pad);
    const int inner = width - 2 * p;
    // On a deferring canvas the body is laid out once, in its place, and the card slipped under it; only a
    // body that overflows its bound is laid out again, scrolled and clipped.
    if (UIPaintList* list = c->deferredList(); list && !c->clipY) {
        KeptCardHeight* kept = maxH ? &keptCardHeight(&session, key, width) : nullptr;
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
            std::rotate(blocks.begin() + static_cast<std::ptrdiff_t>(before.blocks), blocks.end() - 1,
                        blocks.end());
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

int HUD::scrollingCard(int x, int y, int width, int ph, int full, const std::string& key, int p,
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

namespace {

// The body height of the selected entity's card in the last frame that laid it out, by session, entity
// and width: the side column lays its cards out with it and checks it against the body it then lays out.
struct KeptInspectorHeight {
    const GameSession* session = nullptr;
    std::optional<EntityRef> ref;
    int width = 0;
    int body = 0;
};

} // namespace

void HUD::sideColumn(int top, int bottom, int leave) {
    const int width = s(330);
    std::optional<EntityRef> ref = session.tools().selection;
    // The selected entity's card is what the player just asked for: the cards above it leave it room
    // for its whole body, up to half the column (at least s(120)), and scroll within the rest. Its body's
    // height is the one of the last frame when the entity and width are the same (else a dry run's); the
    // column is laid out again in the rare frame when the body then laid out has another height.
    static KeptInspectorHeight kept;
    if (!ref) {
        sideColumnCards(top, bottom, width, 0, leave);
        return;
    }
    const bool known = kept.session == &session && kept.ref == ref && kept.width == width;
    const int guess = known ? kept.body : measure([this, r = *ref, width](int, int, bool) {
        return inspector(r, 0, 0, width - 2 * s(12));
    });
    const Attempt made = attempt(0);
    int body = sideColumnCards(top, bottom, width, guess, leave);
    if (body >= 0 && body != guess) {
        undo(made);
        const int laidOut = sideColumnCards(top, bottom, width, body, leave);
        if (laidOut >= 0) body = laidOut;
    }
    kept = {&session, ref, width, body >= 0 ? body : guess};
}

int HUD::sideColumnCards(int top, int bottom, int width, int inspectorBody, int leave) {
    const int x = w - m - width;
    int y = top;
    int laidOut = -1;
    int kept = 0;
    if (session.tools().selection) {
        const int inspectorFull = inspectorBody + 2 * s(12);
        kept = std::min(inspectorFull, std::max(s(120), (bottom - top) / 2)) + s(10);
    }
    const auto tryCard = [&](bool shown, int roomNeeded, std::optional<int> bound, const char* key,
                             std::optional<int> padding, FunctionRef<int(int, int, int)> body) {
        if (!shown) return;
        const int room = bottom - y;
        if (roomNeeded >= 0 && room <= roomNeeded) return;
        y += card(x, y, width, bound ? *bound : room, key, padding, body) + s(10);
    };
    // The cards above the inspector share the room it leaves evenly, each scrolling within its share; a
    // card whose share is s(60) or less folds away.
    int aboveCount = (session.ui().panels().showMood ? 1 : 0) +
                     (session.ui().panels().showPriorities ? 1 : 0) +
                     (session.ui().panels().logisticsView ? 1 : 0) + (session.orders().tradeShown() ? 1 : 0);
    const auto above = [&](bool shown, const char* key, FunctionRef<int(int, int, int)> content) {
        if (!shown) return;
        const int count = std::max(aboveCount--, 1);
        const int room = (bottom - y - kept) / count - (count > 1 ? s(10) : 0);
        if (room <= s(60)) return;
        tryCard(true, -1, room, key, std::nullopt, content);
    };
    const auto body = [this](int (HUD::*panelFn)(int, int, int)) {
        return [this, panelFn](int bx, int by, int bw) { return (this->*panelFn)(bx, by, bw); };
    };
    above(session.ui().panels().showMood, "mood", body(&HUD::moodPanel));
    above(session.ui().panels().showPriorities, "priorities", body(&HUD::prioritiesPanel));
    above(session.ui().panels().logisticsView, "waiting", body(&HUD::waitingRoadPanel));
    above(session.orders().tradeShown(), "trade", body(&HUD::tradePanel));
    if (session.tools().selection) {
        const EntityRef ref = *session.tools().selection;
        const int room = bottom - y;
        tryCard(true, s(80), std::max(s(120), room - (session.ui().panels().showHelp ? s(160) : 0) - leave),
                "inspector", s(12), [this, ref, &laidOut](int bx, int by, int bw) {
                    laidOut = inspector(ref, bx, by, bw);
                    return laidOut;
                });
    }
    tryCard(session.ui().panels().showHelp, s(60), std::nullopt, "help", std::nullopt, body(&HUD::helpPanel));
    return laidOut;
}

} // namespace om

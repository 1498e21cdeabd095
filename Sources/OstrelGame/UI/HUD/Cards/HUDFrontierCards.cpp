// The frontier cards of the left column: one card per neighbouring realm with its colour, name and kind,
// the relation and the buttons that change it, the hall sieges, the reading of that frontier, the
// player's soldiers in its land and its newest news, under a line summing up all soldiers abroad.
#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/MatchView/RelationChanges.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/Cards/FrontierCard.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"

#include <algorithm>

namespace om {

int HUDFrontier::frontierCards(int x, int y, int maxBottom) {
    const Simulation& world = session.world();
    const std::int64_t seat = session.seat();
    // The fronts the match keeps are read where they are; the ones it makes up for a seat go into records
    // whose storage serves every frame. Both lists are kept from frame to frame.
    static std::vector<std::pair<std::int64_t, const FrontierState*>> cards;
    static std::vector<FrontierState> madeUp;
    cards.clear();
    madeUp.reserve(static_cast<std::size_t>(world.neighbourCount())); // the cards point into it
    std::size_t made = 0;
    for (std::int64_t i = 0; i < world.neighbourCount(); ++i) {
        const std::int64_t other = Simulation::neighbourSeat(i, seat);
        if (const FrontierState* kept = world.keptFrontier(seat, other)) {
            cards.emplace_back(i, kept);
        } else if (std::optional<FrontierState> record = world.frontier(seat, other)) {
            if (made == madeUp.size()) madeUp.emplace_back();
            madeUp[made] = std::move(*record);
            cards.emplace_back(i, &madeUp[made++]);
        }
    }
    if (cards.empty()) return 0;
    GameSession* ses = &session;
    const auto body = [this, ses](int bx, int by, int bw) {
        const int hideWidth = buttonWidth("Hide");
        int yy =
            by +
            button("Hide", bx + bw - hideWidth, by, std::nullopt, std::nullopt, nullptr, Style::quiet, true,
                   "hide-relations", "Hide relations (Y)", [ses] { ses->ui().panels().showFrontier = false; })
                .h +
            s(4);
        const bool several = cards.size() >= 2;
        if (several) yy += expeditionStats(sim().soldiersAbroad(), "All frontiers \u00B7 ", bx, yy, bw);
        for (const auto& [realm, record] : cards) {
            if (several) {
                c->fill(bx, yy, bw, 1, 0x3B2B21, 0.12f);
                yy += s(6);
            }
            yy += frontier(*record, realm, several ? 1 : 3, bx, yy, bw);
        }
        return yy - by;
    };
    return card(x, y, s(250), std::max(maxBottom - y, s(80)), "frontier", s(9), body);
}

int HUDFrontier::frontier(const FrontierState& state, std::int64_t realm, std::size_t notes, int x, int y,
                          int width) {
    const Simulation& world = session.world();
    const std::int64_t seat = session.seat();
    const std::int64_t other = Simulation::neighbourSeat(realm, seat);
    const Simulation* theirs = world.seatRealm(other);
    const bool teammates = world.areTeammates(seat, other);

    c->roundRect(x, y + titleSmall.lineHeight / 2 - s(4), s(8), s(8), s(4),
                 HUDFrontier::realmRGB(realm, theirs), 1, 0);
    // The partner of a shared match goes by the name their machine gave, not by their realm's; a name
    // too long to stand beside its kind takes the line and the kind goes below.
    const std::string* player = session.link().playerNameOf(other);
    const std::string& name = player ? *player : state.rivalName;
    const std::string tag = FrontierCard::kindTag(teammates, theirs, state.difficulty);
    const int tagW = tinyBold.width(tag);
    const bool beside = titleSmall.width(name) <= width - s(13) - tagW - s(6);
    c->text(name, x + s(13), y, titleSmall, 0x3B2B21, 1, false, width - s(13));
    note(name);
    int yy = y + titleSmall.lineHeight + s(4);
    if (beside) {
        c->text(tag, x + width - tagW, y + s(2), tinyBold, 0x6B5745, 1);
    } else {
        c->text(tag, x + s(13), yy - s(2), tinyBold, 0x6B5745, 1, false, width - s(13));
        yy += tinyBold.lineHeight + s(2);
    }

    if (const std::optional<DiploRelation> relation = world.diploRelation(seat, other);
        relation && !teammates) {
        static std::string relationText; // its storage serves every card of every frame
        FrontierCard::relationText(*relation, sim().state.tick, relationText);
        yy += para(relationText, x, yy, width, &tinyBold,
                   relation->status == DiploStatus::war ? 0xBD4033 : 0x4D8545, true) +
              s(3);
        GameSession* ses = &session;
        const auto change = [ses, realm](DiploStatus status) {
            return [ses, realm, status] { ses->orders().changeRelation(status, realm); };
        };
        // Only the changes the relation allows are offered, and a war asks first.
        const DiploStatus now = relation->status;
        static std::vector<FlowItem> changes; // its storage serves every card of every frame
        changes.clear();
        changes.push_back({"Declare war", Style::plain, MatchView::canTurnTo(now, DiploStatus::war),
                           [ses, realm] { ses->orders().requestWar(realm); },
                           "declare-war-" + std::to_string(realm)});
        changes.push_back({"Make peace", Style::plain, MatchView::canTurnTo(now, DiploStatus::peace),
                           change(DiploStatus::peace), "make-peace-" + std::to_string(realm)});
        changes.push_back({"Sign treaty", Style::plain, MatchView::canTurnTo(now, DiploStatus::treaty),
                           change(DiploStatus::treaty), "sign-treaty-" + std::to_string(realm)});
        yy += flow(changes, x, yy, width) + s(4);
    }

    const std::optional<std::int64_t> towers =
        theirs ? std::optional(MatchView::standingTowerCount(*theirs)) : std::nullopt;
    static std::string reading; // its storage serves every card of every frame
    const std::uint32_t readingRGB = FrontierCard::reading(state, teammates, towers, reading);
    yy += para(reading, x, yy, width, &tinyBold, readingRGB, true) + s(3);

    const auto siegeRow = [&](std::string_view text, std::int64_t ticks, std::uint32_t rgb) {
        c->text(text, x, yy, tinyBold, rgb, 1);
        yy += tinyBold.lineHeight + s(1);
        meter(x, yy, width, static_cast<double>(ticks) / static_cast<double>(MatchView::siegeTicks), rgb);
        yy += s(7);
    };
    if (state.playerSiege > 0) siegeRow("Siege of your Ostrel Hall", state.playerSiege, 0xBD4033);
    if (state.rivalSiege > 0) siegeRow("Your siege of " + name, state.rivalSiege, 0x4D8545);

    yy += expeditionStats(FrontierCard::soldiersAbroad(sim(), theirs, world.neighbourCount()), "", x, yy,
                          width);

    const std::size_t shown = std::min(notes, state.notes.size());
    for (std::size_t k = 0; k < shown; ++k) {
        const FrontierNote& note = state.notes[state.notes.size() - 1 - k];
        c->roundRect(x + s(2), yy + tiny.lineHeight / 2 - s(2), s(4), s(4), s(2),
                     note.alarm ? 0xBD4033 : 0x6B5745, 1, 0);
        yy += para(note.text, x + s(10), yy, width - s(10), nullptr, 0x6B5745, true) + s(2);
    }
    return yy - y;
}

int HUDFrontier::expeditionStats(std::span<const std::int64_t> ids, std::string_view prefix, int x, int y,
                                 int width) {
    if (ids.empty()) return 0;
    const std::string text =
        FrontierCard::expeditionText(prefix, ids.size(), FrontierCard::supplyLeft(sim(), ids));
    return para(text, x, y, width, nullptr, 0x6B5745, true) + s(4);
}

} // namespace om

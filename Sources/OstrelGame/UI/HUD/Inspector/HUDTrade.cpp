// Trade in the interface: the trade post's card inside the inspector (its riders, the partner and goods
// for a new road, the preview and laying it) and the side column's trade roads card (every own road,
// incoming road and offer with its deal, trips and buttons).
#include "OstrelCore/MatchView/TradeView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/HUD/HUDTexts.hpp"
#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"

#include <algorithm>
#include <utility>
#include <variant>

namespace om {

namespace {

constexpr std::uint32_t tradeInk = 0x3B2B21, tradeMuted = 0x6B5745, tradeAmber = 0xC78521;
constexpr std::int64_t tradeGoodCount = static_cast<std::int64_t>(enumCount<Good>);

// A stepper row at the running y: the label, "<", the value cut to its room and ">", the arrows recorded
// as the key + "-previous" / "-next" + the suffix; the arrows call `step` with −1 and +1.
void tradeStepper(HUDKit& hud, int x, int& y, int width, const std::string& label, std::string_view key,
                  std::string_view value, const std::string& suffix, const HUDChoice<int>& step) {
    const HUDMetrics& look = hud.metrics();
    hud.canvas().text(label, x, y + hud.s(4), look.small, tradeMuted, 1);
    hud.button("<", x + hud.s(90), y, hud.s(24), std::nullopt, nullptr, HUDKit::Style::plain, true,
               HUDTexts::join({key, "-previous", suffix}), std::nullopt, [step] { step(-1); });
    hud.canvas().text(value, x + hud.s(120), y + hud.s(4), look.small, tradeInk, 1, false,
                      width - hud.s(150));
    hud.button(">", x + width - hud.s(24), y, hud.s(24), std::nullopt, nullptr, HUDKit::Style::plain, true,
               HUDTexts::join({key, "-next", suffix}), std::nullopt, [step] { step(1); });
    y += look.smallBold.lineHeight + hud.s(12);
}

// The good `step` places from `good` in the list of all goods, wrapping.
Good tradeStepGood(Good good, int step) {
    const auto i = static_cast<std::int64_t>(enumIndex(good));
    return allCases<Good>()[static_cast<std::size_t>((i + step + tradeGoodCount) % tradeGoodCount)];
}

// The choice `step` places from `take` in the list of all goods followed by none, wrapping.
std::optional<Good> tradeStepTake(std::optional<Good> take, int step) {
    const std::int64_t count = tradeGoodCount + 1;
    const std::int64_t i = take ? static_cast<std::int64_t>(enumIndex(*take)) : tradeGoodCount;
    const std::int64_t next = (i + step + count) % count;
    if (next == tradeGoodCount) return std::nullopt;
    return allCases<Good>()[static_cast<std::size_t>(next)];
}

std::string tradeTakeName(std::optional<Good> take) { return take ? std::string(plural(*take)) : "Nothing"; }

} // namespace

void HUDRouteActions::trade(std::int64_t id, int x, int& y, int width) {
    GameSession* ses = &session;
    const Simulation& realm = sim();
    const std::string section(MatchView::TradeLabels::title);
    const bool open = session.ui().cards().isOpen(CardSection::tradeRoads);
    y += button((open ? "v " : "> ") + section, x, y, width, std::nullopt, &small, Style::link, true,
                "section-trade-roads", std::nullopt,
                [ses] { ses->ui().cards().toggle(CardSection::tradeRoads); })
             .h +
         s(2);
    if (!open) return;

    const int closeW = buttonWidth("Close");
    for (const TradeRoute& road : realm.tradeRoutes()) {
        if (road.post != id) continue;
        if (!road.stopping)
            button("Close", x + width - closeW, y, std::nullopt, std::nullopt, nullptr, Style::plain, true,
                   join({"stop-trade-road-", std::to_string(road.id)}), std::nullopt,
                   cmd(PlayerCommand(Orders::StopTradeRoute{road.id})));
        const int extent = para("Rider #" + std::to_string(road.id) + ": " + realm.tradeStatus(road), x, y,
                                width - closeW - s(6), nullptr, tradeMuted, true);
        y += std::max(s(8) + smallBold.lineHeight, extent) + s(2);
    }
    y += flow({{std::string(MatchView::TradeLabels::open), Style::plain, true,
                [ses] { ses->ui().panels().showTrade = true; }, "open-trade-roads"}},
              x, y, width) +
         s(4);

    const Simulation& world = session.world();
    const std::vector<std::pair<std::int64_t, std::string>> partners = world.tradePartners(session.seat());
    if (partners.empty()) {
        y += para("No neighbour to trade with", x, y, width, nullptr, tradeMuted, true) + s(4);
        return;
    }
    const auto count = static_cast<std::int64_t>(partners.size());
    const std::int64_t shown = std::clamp<std::int64_t>(session.ui().cards().tradePartner, 0, count - 1);
    const std::int64_t partner = partners[static_cast<std::size_t>(shown)].first;
    tradeStepper(kit, x, y, width, "To", "trade-partner", partners[static_cast<std::size_t>(shown)].second,
                 "", [ses, shown, count](int step) {
                     ses->ui().cards().tradePartner = (shown + step + count) % count;
                     ses->ui().cards().clearTradeRoad();
                 });
    tradeStepper(kit, x, y, width, "Send", "trade-send", plural(session.ui().cards().tradeGive), "",
                 [ses, give = session.ui().cards().tradeGive](int step) {
                     ses->ui().cards().tradeGive = tradeStepGood(give, step);
                 });
    tradeStepper(kit, x, y, width, "Bring back", "trade-take", tradeTakeName(session.ui().cards().tradeTake),
                 "", [ses, take = session.ui().cards().tradeTake](int step) {
                     ses->ui().cards().tradeTake = tradeStepTake(take, step);
                 });

    const std::optional<std::string> blocker = MatchView::tradeRoadBlocker(realm, id, partner);
    if (blocker) {
        y += para(*blocker, x, y, width, nullptr, tradeAmber, true) + s(4);
        note(*blocker);
    }
    y += flow({{"Preview trade road", Style::plain, !blocker,
                [ses, id, partner] {
                    const auto result =
                        std::as_const(ses->world()).previewTradeRoad(ses->seat(), id, partner);
                    if (const auto* tiles = std::get_if<std::vector<Tile>>(&result)) {
                        ses->ui().cards().showTradeRoad(*tiles, id);
                    } else {
                        ses->ui().cards().clearTradeRoad();
                        ses->flash(description(std::get<TradeError>(result)));
                    }
                },
                "preview-trade-road"}},
              x, y, width) +
         s(4);
    if (!session.ui().cards().tradePreview.empty())
        y += para(std::to_string(session.ui().cards().tradePreview.size() - 1) +
                      " tiles \u00B7 preview on explored land",
                  x, y, width, nullptr, tradeMuted, true) +
             s(4);
    y += flow({{"Lay trade road", Style::prominent, !session.ui().cards().tradePreview.empty(),
                [ses, id, partner] {
                    ses->act(PlayerCommand(Orders::TradeRoad{id, partner, ses->ui().cards().tradeGive,
                                                             ses->ui().cards().tradeTake}),
                             [ses](const PlayerCommand::Outcome& outcome) {
                                 if (outcome.ok) ses->ui().cards().clearTradeRoad();
                             });
                },
                "lay-trade-road"}},
              x, y, width) +
         s(6);
}

int HUDRouteActions::tradePanel(int x, int y, int width) {
    GameSession* ses = &session;
    c->text(MatchView::TradeLabels::title, x, y, title, tradeInk, 1);
    button("Hide", x + width - buttonWidth("Hide"), y, std::nullopt, std::nullopt, nullptr, Style::quiet,
           true, "hide-trade-roads", "Hide trade roads", [ses] { ses->ui().panels().showTrade = false; });
    int yy = y + title.lineHeight + s(6);
    note(MatchView::TradeLabels::title);

    static std::vector<TradeRoadRow> rows; // kept from frame to frame
    MatchView::tradeRoads(sim(), rows);
    if (rows.empty()) {
        yy += para(MatchView::TradeLabels::empty, x, yy, width, nullptr, tradeMuted, true) + s(4);
        note(MatchView::TradeLabels::empty);
    }
    for (const TradeRoadRow& row : rows) {
        const std::string trips = std::to_string(row.trips) + " trip" + (row.trips == 1 ? "" : "s");
        const int tripsW = tiny.width(trips);
        c->text(row.title, x, yy, smallBold, tradeInk, 1, false, width - tripsW - s(8));
        c->text(trips, x + width - tripsW, yy + s(2), tiny, tradeMuted, 1);
        yy += smallBold.lineHeight + s(3);

        const int iconPx = s(18);
        int cursor = x;
        if (const auto icon = row.send ? UIIcons::good(*row.send, iconPx) : nullptr) {
            c->icon(*icon, x, yy, 1);
            cursor = x + iconPx + s(6);
        }
        const int end = c->text(row.deal, cursor, yy + (iconPx - small.lineHeight) / 2, small, tradeInk, 1,
                                false, width - (cursor - x) - iconPx - s(6));
        if (const auto icon = row.receive ? UIIcons::good(*row.receive, iconPx) : nullptr)
            c->icon(*icon, std::min(end + s(6), x + width - iconPx), yy, 1);
        yy += iconPx + s(3);

        if (row.rate) yy += para("Fair rate: " + *row.rate, x, yy, width, nullptr, tradeMuted, true) + s(1);
        const bool offer = row.kind == TradeRoadRow::Kind::offer;
        yy += para(row.status, x, yy, width, nullptr, offer ? tradeAmber : tradeMuted, true) + s(2);
        for (std::size_t i = 0; i < row.recent.size() && i < 3; ++i)
            yy += para(row.recent[i], x, yy, width, nullptr, tradeMuted, true);
        note(row.title);
        note(row.deal);
        note(row.status);
        if (row.rate) note(join({"Fair rate: ", *row.rate}));

        const std::int64_t id = row.id;
        const bool own = row.kind == TradeRoadRow::Kind::own;
        if (own && row.send && row.atHome) {
            const std::string suffix = "-" + std::to_string(id);
            const Good send = *row.send;
            const std::optional<Good> receive = row.receive;
            tradeStepper(
                kit, x, yy, width, "Send", "trade-send", plural(send), suffix,
                [ses, id, send, receive](int step) {
                    ses->act(PlayerCommand(Orders::TradeGoods{id, tradeStepGood(send, step), receive}));
                });
            tradeStepper(
                kit, x, yy, width, "Bring back", "trade-take", tradeTakeName(receive), suffix,
                [ses, id, send, receive](int step) {
                    ses->act(PlayerCommand(Orders::TradeGoods{id, send, tradeStepTake(receive, step)}));
                });
        }
        std::vector<FlowItem> items;
        if (own) {
            items.push_back(
                {std::string(row.paused ? MatchView::TradeLabels::resume : MatchView::TradeLabels::pause),
                 Style::plain, true, cmd(PlayerCommand(Orders::PauseTradeRoute{id, !row.paused})),
                 "pause-trade-road-" + std::to_string(id)});
            items.push_back({std::string(MatchView::TradeLabels::close), Style::destructive, true,
                             cmd(PlayerCommand(Orders::StopTradeRoute{id})),
                             "stop-trade-road-" + std::to_string(id)});
        } else if (offer) {
            items.push_back({std::string(MatchView::TradeLabels::accept), Style::prominent, true,
                             cmd(PlayerCommand(Orders::AcceptTrade{row.realm, id})),
                             "accept-trade-road-" + std::to_string(id)});
            items.push_back({std::string(MatchView::TradeLabels::decline), Style::plain, true,
                             cmd(PlayerCommand(Orders::DeclineTrade{row.realm, id})),
                             "decline-trade-road-" + std::to_string(id)});
        }
        items.push_back({std::string(MatchView::TradeLabels::show), Style::plain, true,
                         [ses, row] { ses->orders().showTradeRoad(row); },
                         "show-trade-road-" + std::to_string(id)});
        yy += flow(items, x, yy, width) + s(8);
    }
    return yy + para(MatchView::TradeLabels::hint, x, yy, width, nullptr, tradeMuted, true) - y;
}

} // namespace om

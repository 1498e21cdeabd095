// Trade decisions of the AI: answering partners' roads, keeping or closing its own, and opening one
// over a free trade post or a new post toward a partner.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Economy/Trade/TradeSystem.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrain.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"

#include <algorithm>
#include <map>

namespace om::RivalBrain {

namespace {

struct Market {
    std::vector<Good> needs;   // tools first, then the other goods, in declaration order
    std::vector<Good> surplus; // the best to give away first
};

Market readMarket(const RivalHand& hand) {
    const std::map<Good, std::int64_t> balance = hand.tradeBalance();
    const auto of = [&](Good g) {
        const auto found = balance.find(g);
        return found == balance.end() ? 0 : found->second;
    };
    Market market;
    for (const Good g : Goods::toolKinds)
        if (of(g) < 0) market.needs.push_back(g);
    for (const Good g : allCases<Good>()) {
        if (!isTool(g) && of(g) < 0) market.needs.push_back(g);
        if (of(g) > 0) market.surplus.push_back(g);
    }
    const auto meal = [](Good g) { return contains(Goods::meals, g); };
    std::stable_sort(market.surplus.begin(), market.surplus.end(), [&](Good a, Good b) {
        if (meal(a) != meal(b)) return !meal(a);
        return of(a) > of(b);
    });
    return market;
}

bool has(const std::vector<Good>& goods, Good g) {
    return std::find(goods.begin(), goods.end(), g) != goods.end();
}

// Answers the partners' roads; true when one was answered with a good the realm wants.
bool answerPartners(RivalHand& hand, const Market& market) {
    bool useful = false;
    for (const TradeRoute& road : hand.incomingTradeRoutes()) {
        if (road.stopping) continue;
        std::optional<Good> pay;
        if (road.take && has(market.surplus, *road.take))
            pay = road.take;
        else if (!market.surplus.empty())
            pay = market.surplus.front();
        const bool willing = has(market.needs, road.give);
        hand.answerTrade(road, willing ? pay : std::nullopt, pay ? TradeSystem::reserve(*pay) : 0);
        useful = useful || (willing && pay);
    }
    return useful;
}

void tendOwnRoads(RivalHand& hand, const Market& market) {
    for (const TradeRoute& road : hand.tradeRoutes()) {
        if (road.stopping) continue;
        const std::int64_t reserve = TradeSystem::reserve(road.give);
        hand.reserveTrade(road.post, reserve);
        if (road.phase != TradeRoute::Phase::home) continue;
        const Good received = road.take.value_or(road.give);
        if (!has(market.needs, received) || hand.tradeStock(road.give) <= reserve)
            hand.stopTradeRoute(road.id);
    }
}

void openRoad(RivalHand& hand, RivalBrainState& m, const Market& market) {
    const Good give = market.surplus.front();
    const Good take = market.needs.front();
    if (hand.stalledDonkeys() < 1 || retrying(BuildingType::tradePost, hand, m)) return;
    const std::vector<TradeRoute> incoming = hand.incomingTradeRoutes();
    const std::vector<GoodAmount>& postCost = BuildingCatalog::spec(BuildingType::tradePost).cost;
    for (const std::int64_t partner : hand.tradePartners()) {
        const std::optional<Tile> target = hand.tradeTarget(partner);
        if (!target) continue;
        const auto sites = hand.sites();
        const auto post = std::find_if(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
            return s.type == BuildingType::tradePost &&
                   std::none_of(incoming.begin(), incoming.end(),
                                [&](const TradeRoute& r) { return r.partnerPost == s.id; });
        });
        if (post != sites.end()) {
            if (!post->constructed) return;
            if (std::holds_alternative<std::int64_t>(hand.buildTradeRoad(post->id, partner, give, take))) {
                hand.reserveTrade(post->id, TradeSystem::reserve(give));
                return;
            }
            continue;
        }
        const bool paid = std::all_of(postCost.begin(), postCost.end(), [&](const GoodAmount& line) {
            return hand.stored(line.good) >= line.count;
        });
        if (hand.openSites() < 3 && paid && hand.buildTradePost(*target, partner)) {
            m.status = "Opening trade with a neighbour";
            return;
        }
    }
    retryLater(BuildingType::tradePost, hand, m);
}

} // namespace

void trade(RivalHand& hand, RivalBrainState& m) {
    if (!hand.tradeEnabled()) return;
    const Market market = readMarket(hand);
    const bool partnerRiderUseful = answerPartners(hand, market);
    tendOwnRoads(hand, market);
    if (!hand.tradeRoutes().empty() || partnerRiderUseful || market.surplus.empty() || market.needs.empty())
        return;
    openRoad(hand, m, market);
}

} // namespace om::RivalBrain

#include "OstrelGame/UI/FrontierCard.hpp"

#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om::FrontierCard {

std::string kindTag(bool teammates, const Simulation* realm, RivalDifficulty difficulty) {
    if (teammates) return "Ally";
    if (realm && realm->state.realm && !realm->state.realm->isAI) return "Player";
    return AsciiText::capitalFirst(std::string(caseName(difficulty)));
}

std::string relationText(const DiploRelation& relation, std::int64_t now) {
    std::string out = "Relations \u00B7 " + AsciiText::capitalFirst(std::string(caseName(relation.status)));
    if (relation.expiresTick) {
        const std::int64_t remaining = std::max<std::int64_t>(*relation.expiresTick - now, 0);
        const std::int64_t seconds = remaining / 20 + (remaining % 20 != 0 ? 1 : 0);
        out +=
            " \u00B7 " + std::to_string(seconds / 60) + "m " + std::to_string(seconds % 60) + "s remaining";
    }
    return out;
}

Reading reading(const FrontierState& state, bool teammates, std::optional<std::int64_t> towers) {
    const auto plural = [](std::int64_t n) { return n != 1 ? "s" : ""; };
    if (state.outcome == FrontierOutcome::defeat)
        return {state.rivalName +
                    " occupied your Ostrel Hall \u2014 peace is made, the settlement carries on",
                0xC78521};
    if (state.outcome == FrontierOutcome::victory)
        return {"Your soldiers occupy their Ostrel Hall \u2014 " + state.rivalName + " is defeated",
                0x4D8545};
    if (teammates) return {"Your teammate \u00B7 you share what either of you has seen", 0x4D8545};
    if (state.rivalSiege == 0 && state.metTick && towers && *towers > 0)
        return {std::to_string(*towers) + " of their lookout tower" + plural(*towers) + " still stand" +
                    (*towers == 1 ? "s" : "") +
                    " \u2014 take every one before their Ostrel Hall can be occupied",
                0x3B2B21};
    if (state.raidersInLand > 0)
        return {std::to_string(state.raidersInLand) + " raider" + plural(state.raidersInLand) +
                    " in your land \u2014 walls, towers and soldiers hold them off",
                0xBD4033};
    if (!state.metTick) {
        const auto reach = static_cast<std::int64_t>(MatchView::fullSortieReach());
        return {"Somewhere beyond the hills \u2014 not yet sighted. Soldiers can only go about " +
                    std::to_string(reach) + " tiles past your border.",
                0x6B5745};
    }
    return {"Their land has been sighted. Lookout Towers push your border \u2014 and your soldiers' reach "
            "\u2014 towards it.",
            0x3B2B21};
}

std::vector<std::int64_t> soldiersAbroad(const Simulation& own, const Simulation* realm,
                                         std::int64_t neighbours) {
    if (!realm) return {};
    std::vector<std::int64_t> ids = own.soldiersAbroad();
    if (neighbours < 2) return ids;
    std::erase_if(ids, [&](std::int64_t id) {
        const Worker* worker = own.state.workers.find(id);
        if (!worker) return true;
        if (const Simulation* holder = own.realmHolding(worker->pos.tile())) return holder != realm;
        const std::optional<Tile> post = worker->soldier ? worker->soldier->post : std::nullopt;
        return !post || own.realmHolding(*post) != realm;
    });
    return ids;
}

std::int64_t supplyLeft(const Simulation& own, std::span<const std::int64_t> ids) {
    std::optional<std::int64_t> least;
    for (const std::int64_t id : ids) {
        const Worker* worker = own.state.workers.find(id);
        if (!worker || !worker->soldier) continue;
        const std::int64_t left = worker->soldier->supplyLeft();
        least = least ? std::min(*least, left) : left;
    }
    return least.value_or(MatchView::fullSortieTicks);
}

std::string expeditionText(std::string_view prefix, std::size_t count, std::int64_t supply) {
    std::string out(prefix);
    out += std::to_string(count) + " of your soldiers beyond the border \u00B7 supplies " +
           std::to_string(supply / 20) + " s";
    return out;
}

} // namespace om::FrontierCard

#include "OstrelGame/UI/HUD/Cards/FrontierCard.hpp"

#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Core/Text/TextInPlace.hpp"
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
    std::string out;
    relationText(relation, now, out);
    return out;
}

void relationText(const DiploRelation& relation, std::int64_t now, std::string& into) {
    into = "Relations \u00B7 ";
    const std::size_t status = into.size();
    into += caseName(relation.status);
    if (into[status] >= 'a' && into[status] <= 'z')
        into[status] = static_cast<char>(into[status] - 'a' + 'A');
    if (relation.expiresTick) {
        const std::int64_t remaining = std::max<std::int64_t>(*relation.expiresTick - now, 0);
        const std::int64_t seconds = remaining / 20 + (remaining % 20 != 0 ? 1 : 0);
        into += " \u00B7 ";
        Text::appendPiece(into, seconds / 60);
        into += "m ";
        Text::appendPiece(into, seconds % 60);
        into += "s remaining";
    }
}

Reading reading(const FrontierState& state, bool teammates, std::optional<std::int64_t> towers) {
    Reading made;
    made.rgb = reading(state, teammates, towers, made.text);
    return made;
}

std::uint32_t reading(const FrontierState& state, bool teammates, std::optional<std::int64_t> towers,
                      std::string& into) {
    const auto plural = [](std::int64_t n) { return n != 1 ? "s" : ""; };
    if (state.outcome == FrontierOutcome::defeat) {
        into = state.rivalName;
        into += " occupied your Ostrel Hall \u2014 peace is made, the settlement carries on";
        return 0xC78521;
    }
    if (state.outcome == FrontierOutcome::victory) {
        into = "Your soldiers occupy their Ostrel Hall \u2014 ";
        into += state.rivalName;
        into += " is defeated";
        return 0x4D8545;
    }
    if (teammates) {
        into = "Your teammate \u00B7 you share what either of you has seen";
        return 0x4D8545;
    }
    into.clear();
    if (state.rivalSiege == 0 && state.metTick && towers && *towers > 0) {
        Text::appendPiece(into, *towers);
        into += " of their lookout tower";
        into += plural(*towers);
        into += " still stand";
        into += *towers == 1 ? "s" : "";
        into += " \u2014 take every one before their Ostrel Hall can be occupied";
        return 0x3B2B21;
    }
    if (state.raidersInLand > 0) {
        Text::appendPiece(into, state.raidersInLand);
        into += " raider";
        into += plural(state.raidersInLand);
        into += " in your land \u2014 walls, towers and soldiers hold them off";
        return 0xBD4033;
    }
    if (!state.metTick) {
        into = "Somewhere beyond the hills \u2014 not yet sighted. Soldiers can only go about ";
        Text::appendPiece(into, static_cast<std::int64_t>(MatchView::fullSortieReach()));
        into += " tiles past your border.";
        return 0x6B5745;
    }
    into = "Their land has been sighted. Lookout Towers push your border \u2014 and your soldiers' reach "
           "\u2014 towards it.";
    return 0x3B2B21;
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

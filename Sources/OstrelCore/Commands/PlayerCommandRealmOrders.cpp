// The dispatcher's soldier, trade and realm-wide orders: rations, tithe, chapters, promises,
// priorities by category, the shared pace and handing a seat to the AI.
#include "OstrelCore/Commands/PlayerCommandHandlers.hpp"
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Economy/Trade/TradeSystem.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"
#include "OstrelCore/Systems/Lodge/Lodge.hpp"

namespace om {

using Outcome = PlayerCommand::Outcome;

// ---- Soldier orders ----
// A soldier order is never refused as a whole: what the soldiers could not do is told in the report's
// message and the order counts as given.

Outcome CommandHandlers::operator()(const Orders::UpgradeSoldiers& o) const {
    return Outcome(realm.upgradeSoldiers(o.soldiers).message, true);
}
Outcome CommandHandlers::operator()(const Orders::March& o) const {
    return Outcome(realm.orderSoldiers(o.soldiers, o.tile).message, true);
}
Outcome CommandHandlers::operator()(const Orders::GarrisonWalls& o) const {
    return Outcome(realm.orderGarrison(o.soldiers).message, true);
}
Outcome CommandHandlers::operator()(const Orders::DismissSoldier& o) const {
    const Worker* soldier = realm.state.workers.find(o.soldier);
    if (!soldier || !soldier->soldier) return refused("That soldier is gone");
    realm.dismissSoldier(o.soldier);
    const Worker* w = realm.state.workers.find(o.soldier);
    return Outcome((w ? w->name : std::string("The soldier")) + " hangs up the kit and walks home", true);
}
Outcome CommandHandlers::operator()(const Orders::HireSoldier& o) const {
    return PlayerCommand::done(realm.hireSoldier(o.barracks, o.kind),
                               std::string(name(o.kind)) +
                                   " hired — the drillmaster issues a kit and starts the drill");
}
Outcome CommandHandlers::operator()(const Orders::Training& o) const {
    realm.setTraining(o.barracks, o.kinds);
    return taken();
}

Outcome CommandHandlers::operator()(const Orders::GarrisonKeep& o) const {
    return Outcome(realm.garrisonKeep(o.soldiers, o.keep).message, true);
}
Outcome CommandHandlers::operator()(const Orders::GarrisonTower& o) const {
    return Outcome(realm.garrisonTower(o.soldiers, o.tower).message, true);
}
// Taken on the world for the seat that gave the order; the order names only the target realm and tower.
Outcome CommandHandlers::operator()(const Orders::OccupyTower& o) const {
    return Outcome(world.occupyTowerAs(seat, o.soldiers, o.realm, o.tower).message, true);
}
Outcome CommandHandlers::operator()(const Orders::PostToLodge& o) const {
    return Outcome(realm.postToLodge(o.soldiers, o.lodge).message, true);
}
// Releasing or standing down a post where nobody serves does nothing, so it is no success.
Outcome CommandHandlers::operator()(const Orders::ReleaseLodge& o) const {
    if (Lodge::posted(realm, o.lodge).empty()) return refused("No soldiers are posted at that lodge");
    realm.releaseLodge(o.lodge);
    return Outcome("Soldiers released — supplied from home again", true);
}
Outcome CommandHandlers::operator()(const Orders::StandDownTower& o) const {
    if (realm.towerGarrison(o.tower).empty()) return refused("No archers are posted on that tower");
    realm.standDownTower(o.tower);
    return Outcome("The archers come down from the tower", true);
}
Outcome CommandHandlers::operator()(const Orders::StandDownKeep& o) const {
    if (realm.keepGarrison(o.keep).empty()) return refused("No garrison is in that keep");
    realm.standDownKeep(o.keep);
    return Outcome("The garrison stands down — they drink at the barracks again", true);
}
Outcome CommandHandlers::operator()(const Orders::TowerUpgrade& o) const {
    if (o.start)
        return PlayerCommand::done(realm.startTowerUpgrade(o.tower),
                                   "Builders will raise the tower in stone — the watch stays at its post");
    return PlayerCommand::done(realm.cancelTowerUpgrade(o.tower),
                               "Upgrade cancelled — unused materials go back to the stores");
}

// ---- Trade orders ----

Outcome CommandHandlers::operator()(const Orders::TradeFlag& o) const {
    const auto planted = TradeSystem::plantFlag(realm, o.tile);
    if (const TradeError* e = std::get_if<TradeError>(&planted)) return refused(description(*e));
    return Outcome("Trade flag planted — raise a Trade Post at it from the build menu", true);
}

Outcome CommandHandlers::operator()(const Orders::TradeRoad& o) const {
    const std::vector<Simulation*> realms = world.worldSim().realmsBySeat();
    const auto laid = TradeSystem::layRoad(realms, seat, o.post, o.realm, o.give, o.take);
    if (const TradeError* e = std::get_if<TradeError>(&laid)) return refused(description(*e));
    return Outcome("Trade road laid — a rider on a donkey waits for goods at the post", true);
}

Outcome CommandHandlers::operator()(const Orders::StopTradeRoute& o) const {
    realm.stopTradeRoute(o.route);
    return taken();
}

Outcome CommandHandlers::operator()(const Orders::PauseTradeRoute& o) const {
    if (auto refusal = realm.pauseTradeRoute(o.route, o.paused)) return refused(std::move(*refusal));
    return Outcome(o.paused ? "Trade road paused — the rider waits at the post" : "Trade road open again",
                   true);
}

Outcome CommandHandlers::operator()(const Orders::TradeGoods& o) const {
    if (auto refusal = realm.setTradeGoods(o.route, o.give, o.take)) return refused(std::move(*refusal));
    std::string text = "From the next trip: " + std::string(plural(o.give));
    if (o.take) text += " for " + AsciiText::lowerCase(plural(*o.take));
    return Outcome(std::move(text), true);
}

Outcome CommandHandlers::operator()(const Orders::AcceptTrade& o) const {
    const auto accepted = realm.acceptTradeOffer(o.realm, o.route);
    if (const TradeError* e = std::get_if<TradeError>(&accepted)) return refused(description(*e));
    Outcome outcome("Trade road accepted — builders raise a Trade Post at the trade flag", true);
    outcome.building = std::get<std::int64_t>(accepted);
    return outcome;
}

Outcome CommandHandlers::operator()(const Orders::DeclineTrade& o) const {
    if (realm.declineTradeOffer(o.realm, o.route))
        return Outcome("Trade offer declined — their rider turns back", true);
    return refused("That trade offer is no longer open");
}

// ---- Realm-wide orders ----

Outcome CommandHandlers::operator()(const Orders::GlobalPriority& o) const {
    realm.setGlobalPriority(o.category, o.level);
    return taken();
}

Outcome CommandHandlers::operator()(const Orders::PantryReserve& o) const {
    realm.setPantryReserve(o.amount);
    return taken();
}

Outcome CommandHandlers::operator()(const Orders::Rations& o) const {
    realm.setRations(o.level);
    return taken();
}

Outcome CommandHandlers::operator()(const Orders::Tithe& o) const {
    realm.state.tithe = o.level;
    return taken();
}

Outcome CommandHandlers::operator()(const Orders::AdvanceChapter&) const {
    const std::optional<CivicChapter> opening = next(CivicChapters::current(realm));
    if (!opening) return refused("Every chapter is already open");
    if (auto refusal = realm.advanceChapter()) return refused(std::move(*refusal));
    std::string text = "The settlement enters " + std::string(name(*opening)) + " — new buildings: ";
    const std::vector<BuildingType>& opened = CivicChapters::buildings(*opening);
    for (std::size_t i = 0; i < opened.size(); ++i)
        text += (i > 0 ? ", " : "") + std::string(BuildingCatalog::spec(opened[i]).name);
    return Outcome(std::move(text), true);
}

Outcome CommandHandlers::operator()(const Orders::Promise& o) const {
    return PlayerCommand::done(realm.makePromise(o.level), "Promised: " + std::string(name(o.level)) +
                                                               " rations or better from dawn until the next");
}

Outcome CommandHandlers::operator()(const Orders::WithdrawPromise&) const {
    if (realm.withdrawPromise()) return Outcome("Promise taken back before dawn", true);
    return Outcome(std::nullopt, false);
}

Outcome CommandHandlers::operator()(const Orders::Relation& o) const {
    const std::optional<std::int64_t> ttl = o.status == DiploStatus::treaty
                                                ? std::optional<std::int64_t>(DiplomacyState::treatyTicks)
                                                : std::nullopt;
    std::optional<std::string> refusal = world.setRelation(seat, o.realm, o.status, ttl);
    const bool ok = !refusal;
    return Outcome(std::move(refusal), ok);
}

Outcome CommandHandlers::operator()(const Orders::Pace& o) const {
    if (o.pace != 0 && o.pace != 1 && o.pace != 2 && o.pace != 4) return refused("There is no such speed");
    world.state.sharedPace = o.pace == 1 ? std::nullopt : std::optional<std::int64_t>(o.pace);
    if (o.pace == 0) return Outcome("Paused", true);
    if (o.pace == 1) return Outcome("Normal speed", true);
    return Outcome("Speed " + std::to_string(o.pace) + "×", true);
}

// Hands the seat's realm to the AI or takes it back. Only the realm's flag and AI memory change here: the
// AI's own steps read them (and an AI step for a player's realm leaves the player's walls alone).
Outcome CommandHandlers::operator()(const Orders::AiPlays& o) const {
    if (seat != 0 && (!realm.state.realm || realm.state.realm->isAI))
        return refused("Only a player's seat can be handed to the AI");
    if (o.on) {
        realm.state.aiPlays = true;
        if (!realm.state.brain) realm.state.brain = RivalBrainState(RivalDifficulty::steady);
        return Outcome("The AI plays your seat — it builds and keeps the stores, never goes to war", true);
    }
    realm.state.aiPlays.reset();
    realm.state.brain.reset();
    return Outcome("Your seat is yours again", true);
}

} // namespace om

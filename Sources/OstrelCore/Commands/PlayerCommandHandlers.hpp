// CommandHandlers: the dispatcher's handler of each order, one call per order type, spread over the
// files of the dispatcher by the kind of order.
#pragma once

#include "OstrelCore/Commands/PlayerCommand.hpp"

namespace om {

struct CommandHandlers {
    Simulation& realm; // the seat's realm
    std::int64_t seat;
    Simulation& world; // the world realm of the match

    // The outcomes the handlers give: refused with the text the seat is told, taken with nothing to tell,
    // and taken with a text.
    static PlayerCommand::Outcome refused(std::string text) { return {std::move(text), false}; }
    static PlayerCommand::Outcome taken() { return {std::nullopt, true}; }
    static PlayerCommand::Outcome told(std::string text) { return {std::move(text), true}; }

    PlayerCommand::Outcome operator()(const Orders::Build&) const;
    PlayerCommand::Outcome operator()(const Orders::Road&) const;
    PlayerCommand::Outcome operator()(const Orders::Waypost&) const;
    PlayerCommand::Outcome operator()(const Orders::Wall&) const;
    PlayerCommand::Outcome operator()(const Orders::RemoveWall&) const;
    PlayerCommand::Outcome operator()(const Orders::TradeFlag&) const;
    PlayerCommand::Outcome operator()(const Orders::Survey&) const;
    PlayerCommand::Outcome operator()(const Orders::Rotate&) const;
    PlayerCommand::Outcome operator()(const Orders::Demolish&) const;
    PlayerCommand::Outcome operator()(const Orders::RemoveRoad&) const;
    PlayerCommand::Outcome operator()(const Orders::RemoveFlag&) const;
    PlayerCommand::Outcome operator()(const Orders::Undo&) const;
    PlayerCommand::Outcome operator()(const Orders::CycleOneWay&) const;
    PlayerCommand::Outcome operator()(const Orders::UpgradeRoad&) const;
    PlayerCommand::Outcome operator()(const Orders::OrderRoadUpgrade&) const;
    PlayerCommand::Outcome operator()(const Orders::AutoPave&) const;
    PlayerCommand::Outcome operator()(const Orders::UpgradeSoldiers&) const;
    PlayerCommand::Outcome operator()(const Orders::GarrisonKeep&) const;
    PlayerCommand::Outcome operator()(const Orders::GarrisonTower&) const;
    PlayerCommand::Outcome operator()(const Orders::OccupyTower&) const;
    PlayerCommand::Outcome operator()(const Orders::March&) const;
    PlayerCommand::Outcome operator()(const Orders::GarrisonWalls&) const;
    PlayerCommand::Outcome operator()(const Orders::PostToLodge&) const;
    PlayerCommand::Outcome operator()(const Orders::DismissSoldier&) const;
    PlayerCommand::Outcome operator()(const Orders::HireSoldier&) const;
    PlayerCommand::Outcome operator()(const Orders::Training&) const;
    PlayerCommand::Outcome operator()(const Orders::ReleaseLodge&) const;
    PlayerCommand::Outcome operator()(const Orders::StandDownTower&) const;
    PlayerCommand::Outcome operator()(const Orders::StandDownKeep&) const;
    PlayerCommand::Outcome operator()(const Orders::TowerUpgrade&) const;
    PlayerCommand::Outcome operator()(const Orders::Construction&) const;
    PlayerCommand::Outcome operator()(const Orders::Work&) const;
    PlayerCommand::Outcome operator()(const Orders::Policy&) const;
    PlayerCommand::Outcome operator()(const Orders::Accepts&) const;
    PlayerCommand::Outcome operator()(const Orders::WorkRate&) const;
    PlayerCommand::Outcome operator()(const Orders::WorkplaceUpgrade&) const;
    PlayerCommand::Outcome operator()(const Orders::Makes&) const;
    PlayerCommand::Outcome operator()(const Orders::HallUpgrade&) const;
    PlayerCommand::Outcome operator()(const Orders::HomeUpgrade&) const;
    PlayerCommand::Outcome operator()(const Orders::Priority&) const;
    PlayerCommand::Outcome operator()(const Orders::WorkPriority&) const;
    PlayerCommand::Outcome operator()(const Orders::ActivateBlueprint&) const;
    PlayerCommand::Outcome operator()(const Orders::TradeRoad&) const;
    PlayerCommand::Outcome operator()(const Orders::StopTradeRoute&) const;
    PlayerCommand::Outcome operator()(const Orders::PauseTradeRoute&) const;
    PlayerCommand::Outcome operator()(const Orders::TradeGoods&) const;
    PlayerCommand::Outcome operator()(const Orders::AcceptTrade&) const;
    PlayerCommand::Outcome operator()(const Orders::DeclineTrade&) const;
    PlayerCommand::Outcome operator()(const Orders::GlobalPriority&) const;
    PlayerCommand::Outcome operator()(const Orders::PantryReserve&) const;
    PlayerCommand::Outcome operator()(const Orders::Rations&) const;
    PlayerCommand::Outcome operator()(const Orders::Tithe&) const;
    PlayerCommand::Outcome operator()(const Orders::AdvanceChapter&) const;
    PlayerCommand::Outcome operator()(const Orders::Promise&) const;
    PlayerCommand::Outcome operator()(const Orders::WithdrawPromise&) const;
    PlayerCommand::Outcome operator()(const Orders::Relation&) const;
    PlayerCommand::Outcome operator()(const Orders::Pace&) const;
    PlayerCommand::Outcome operator()(const Orders::AiPlays&) const;
};

} // namespace om

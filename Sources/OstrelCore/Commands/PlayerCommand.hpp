// PlayerCommand: one order a seat gives its realm (one of 58), its compact JSON text form, the outcome
// of running it, and the dispatcher that runs it for a seat.
#pragma once

#include "OstrelCore/Commands/Orders.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace om {

class Simulation;

struct PlayerCommand {
    // The orders in declaration order; the index of an alternative is its place in the vocabulary.
    using Order = std::variant<
        Orders::Build, Orders::Road, Orders::Waypost, Orders::Wall, Orders::RemoveWall, Orders::TradeFlag,
        Orders::Survey, Orders::Rotate, Orders::Demolish, Orders::RemoveRoad, Orders::RemoveFlag,
        Orders::Undo, Orders::CycleOneWay, Orders::UpgradeRoad, Orders::OrderRoadUpgrade, Orders::AutoPave,
        Orders::UpgradeSoldiers, Orders::GarrisonKeep, Orders::GarrisonTower, Orders::OccupyTower,
        Orders::March, Orders::GarrisonWalls, Orders::PostToLodge, Orders::DismissSoldier,
        Orders::HireSoldier, Orders::Training, Orders::ReleaseLodge, Orders::StandDownTower,
        Orders::StandDownKeep, Orders::TowerUpgrade, Orders::Construction, Orders::Work, Orders::Policy,
        Orders::Accepts, Orders::WorkRate, Orders::WorkplaceUpgrade, Orders::Makes, Orders::HallUpgrade,
        Orders::HomeUpgrade, Orders::Priority, Orders::WorkPriority, Orders::ActivateBlueprint,
        Orders::TradeRoad, Orders::StopTradeRoute, Orders::PauseTradeRoute, Orders::TradeGoods,
        Orders::AcceptTrade, Orders::DeclineTrade, Orders::GlobalPriority, Orders::PantryReserve,
        Orders::Rations, Orders::Tithe, Orders::AdvanceChapter, Orders::Promise, Orders::WithdrawPromise,
        Orders::Relation, Orders::Pace, Orders::AiPlays>;
    static constexpr std::size_t orderCount = std::variant_size_v<Order>;

    // The longest text an order may have, in characters (the seat order's text limit).
    static constexpr std::size_t maxTextLength = 4000;
    // The deepest nesting of JSON a text may have; the deepest order needs four levels.
    static constexpr std::size_t maxTextDepth = 8;
    // Tiles with a coordinate beyond this, either way, are refused when read.
    static constexpr std::int64_t maxCoordinate = std::int64_t{1} << 20;

    // What running an order gave: the line shown to the player, whether it took effect, the building it
    // made and a number it reports (the tiles of a road, the tiles of a wall).
    struct Outcome {
        std::optional<std::string> message;
        bool ok = true;
        std::optional<std::int64_t> building;
        std::int64_t count = 0;

        Outcome() = default;
        Outcome(std::optional<std::string> message_, bool ok_) : message(std::move(message_)), ok(ok_) {}
        friend bool operator==(const Outcome&, const Outcome&) = default;
    };

    Order order;

    PlayerCommand() = default;
    template <class O>
    requires(!std::same_as<std::remove_cvref_t<O>, PlayerCommand>) PlayerCommand(O&& o)
        : order(std::forward<O>(o)) {}

    // The order's name in the text form ("build", "aiPlays", …).
    std::string_view name() const;
    // The compact JSON text. Every order has one: its fields are whole numbers, texts and names; an error
    // on the way (out of memory) is passed on with its reason, never turned into an empty text.
    std::string text() const;
    // Reads an order from its text; none when the text is no order's text form.
    static std::optional<PlayerCommand> fromText(std::string_view text);
    // Reads an order from its text; throws json::DecodeError with the reason otherwise.
    static PlayerCommand decode(std::string_view text);

    // The outcome of an operation that returns an optional refusal: the refusal with ok false, else the
    // success text with ok true.
    static Outcome done(std::optional<std::string> failure, std::string success);

    // Runs the order for a seat of the world: on the seat's realm, refused when the seat has none. The seat
    // is the one the caller authenticated, never one read from an order's text.
    Outcome run(std::int64_t seat, Simulation& world) const;
    // Runs the order on the seat's realm, with the world that holds the match.
    Outcome run(Simulation& realm, std::int64_t seat, Simulation& world) const;

    // Whether the building's flag reaches the hall's flag by road for goods.
    static bool connected(Simulation& realm, std::int64_t building);
    // The tiles a wall drawn between the two tiles covers: the straight line, cut after 80 tiles.
    static std::vector<Tile> wallPath(Tile from, Tile to);
    static constexpr std::size_t wallPathLimit = 80;

    friend bool operator==(const PlayerCommand&, const PlayerCommand&) = default;
};

} // namespace om

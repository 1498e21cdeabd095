// SoldierState: the soldier part of a settler (guard post, drink, sortie supply, resolve, health,
// rank, fights, loot and the lodge, keep or tower served), and TowerHold, a tower of another realm held.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>

namespace om {

// Another realm's lookout tower held by this realm's archers.
struct TowerHold {
    std::int64_t realm = 0; // the target realm's hold key
    std::int64_t tower = 0; // the tower's id in that realm's building store

    friend constexpr bool operator==(const TowerHold&, const TowerHold&) = default;
    friend constexpr auto operator<=>(const TowerHold&, const TowerHold&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("realm", &TowerHold::realm), json::field("tower", &TowerHold::tower)};
    }
};

struct SoldierState {
    // The sortie supply of a soldier who has not been out yet, in ticks.
    static constexpr std::int64_t fullSupplyTicks = 1500;

    std::optional<Tile> post;
    std::int64_t beerDue = 0;
    std::optional<std::int64_t> lastBeerTick;
    bool thirsty = false;
    std::int64_t wolvesDriven = 0;
    std::optional<std::int64_t> shotTick;
    std::optional<Vec2> shotAt;
    std::optional<std::int64_t> supply;
    std::optional<double> resolve;
    std::optional<std::int64_t> hp;
    std::optional<std::int64_t> tier;
    std::optional<std::int64_t> hurtTick;
    std::optional<bool> recalled;
    std::optional<Tile> homeTile;
    std::optional<std::int64_t> engagedTick;
    std::optional<Good> loot;
    std::optional<std::int64_t> lodge;
    std::optional<std::int64_t> keep;
    std::optional<std::int64_t> tower;
    std::optional<TowerHold> holds;

    SoldierState() = default;
    // A soldier holding `post` whose next drink falls due at `beerDue`; every other field at its default.
    SoldierState(std::optional<Tile> post_, std::int64_t beerDue_) : post(post_), beerDue(beerDue_) {}

    // The sortie supply left in ticks: `supply`, or a full supply when absent.
    std::int64_t supplyLeft() const { return supply.value_or(fullSupplyTicks); }
    // The soldier's resolve, 1 when absent.
    double heart() const { return resolve.value_or(1.0); }

    friend bool operator==(const SoldierState&, const SoldierState&) = default;

    static constexpr auto jsonFields() {
        using S = SoldierState;
        return json::Fields{
            json::field("post", &S::post),
            json::field("beerDue", &S::beerDue),
            json::field("lastBeerTick", &S::lastBeerTick),
            json::field("thirsty", &S::thirsty),
            json::field("wolvesDriven", &S::wolvesDriven),
            json::field("shotTick", &S::shotTick),
            json::field("shotAt", &S::shotAt),
            json::field("supply", &S::supply),
            json::field("resolve", &S::resolve),
            json::field("hp", &S::hp),
            json::field("tier", &S::tier),
            json::field("hurtTick", &S::hurtTick),
            json::field("recalled", &S::recalled),
            json::field("homeTile", &S::homeTile),
            json::field("engagedTick", &S::engagedTick),
            json::field("loot", &S::loot),
            json::field("lodge", &S::lodge),
            json::field("keep", &S::keep),
            json::field("tower", &S::tower),
            json::field("holds", &S::holds),
        };
    }
};

} // namespace om

template <>
struct std::hash<om::TowerHold> {
    std::size_t operator()(const om::TowerHold& h) const noexcept {
        const std::uint64_t v =
            static_cast<std::uint64_t>(h.realm) * 0x9e3779b97f4a7c15ULL ^ static_cast<std::uint64_t>(h.tower);
        return static_cast<std::size_t>(v ^ (v >> 29));
    }
};

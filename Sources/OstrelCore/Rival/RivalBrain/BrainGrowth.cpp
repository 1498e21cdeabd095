// The AI's growth beyond its build plan: the community chapter, coal and gold, and once each the
// workshops, farms and defences of its production chains; and, while a homestead realm saves for the
// crafts chapter, more makers of the goods it is short of, or else a lookout tower.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Rival/EconomyScaling/EconomyScaling.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace om::RivalBrain {
namespace {

using T = BuildingType;

struct MineRow {
    BuildingType type;
    DepositKind deposit;
};
constexpr std::array<MineRow, 2> mines{{{T::coalMine, DepositKind::coal}, {T::goldMine, DepositKind::gold}}};

// A chain building and the types that must have a finished site before it is built.
struct ChainRow {
    BuildingType type;
    std::array<BuildingType, 3> needs;
    std::size_t needCount;
};
constexpr std::array<ChainRow, 18> chains{{
    {T::paver, {}, 0},
    {T::donkeyFarm, {T::well, T::farm}, 2},
    {T::weaponsmith, {T::smelter}, 1},
    {T::roadwatchLodge, {T::brewery}, 1},
    {T::goldsmith, {T::goldMine}, 1},
    {T::pigFarm, {T::farm, T::well}, 2},
    {T::butcher, {T::pigFarm}, 1},
    {T::cattlePasture, {}, 0},
    {T::dairy, {T::cattlePasture}, 1},
    {T::clayPit, {}, 0},
    {T::brickKiln, {T::clayPit}, 1},
    {T::sheepfold, {}, 0},
    {T::weaver, {T::sheepfold}, 1},
    {T::apiary, {}, 0},
    {T::meadery, {T::apiary, T::farm}, 2},
    {T::tavern, {T::meadery}, 1},
    {T::shrine, {}, 0},
    {T::ostrelwardKeep, {T::brickKiln, T::weaver, T::smelter}, 3},
}};

// The weaponsmith waits until these all stand and are worked.
constexpr std::array<BuildingType, 3> weaponChain{T::charcoalBurner, T::ironMine, T::smelter};

// Placed where the animals or bees find the most forage.
bool natural(BuildingType type) {
    return type == T::cattlePasture || type == T::apiary || type == T::sheepfold;
}

// A maker of a good short for the crafts chapter and the count of it a homestead keeps.
struct Maker {
    BuildingType type;
    std::int64_t base;
};
std::vector<Maker> makersOf(Good good) {
    switch (good) {
    case Good::plank:
        return {{T::woodcutter, 2}, {T::forester, 1}};
    case Good::stone:
        return {{T::quarry, 2}};
    case Good::bread:
        return {{T::farm, 2}};
    default:
        return {};
    }
}

bool weaponChainWorked(const RivalHand& hand, std::span<const RivalHand::Site> sites) {
    return std::all_of(weaponChain.begin(), weaponChain.end(), [&](BuildingType type) {
        return std::any_of(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
            return s.type == type && s.constructed && hand.isStaffed(s.id);
        });
    });
}

bool settled(const RivalHand& hand) {
    const std::optional<double> food = hand.foodMinutesLeft();
    return hand.chapter() != CivicChapter::homestead && hand.idleSettlers() >= 3 &&
           hand.unstaffedWorkplaces() == 0 && hand.openSites() == 0 && food && *food > 5.0;
}

// Opens the first mine of coal or gold the realm lacks on a known seam of its own land.
bool openMine(RivalHand& hand, RivalBrainState& memory, Tile hall) {
    for (const MineRow& row : mines) {
        if (hand.count(row.type) != 0 || retrying(row.type, hand, memory) || !affordable(row.type, hand))
            continue;
        std::vector<Tile> seams = hand.knownDeposits(row.deposit, hall, 30);
        std::erase_if(seams, [&](const Tile& t) { return !hand.isOwned(t); });
        if (seams.empty()) continue;
        if (buildMine(row.type, seams, hand)) return true;
        retryLater(row.type, hand, memory);
    }
    return false;
}

// Where a chain building goes; a lodge or keep only where the fighting is and with soldiers to post.
std::optional<Tile> chainAnchor(BuildingType type, RivalHand& hand, const RivalBrainState& memory,
                                Tile hall) {
    if (type != T::roadwatchLodge && type != T::ostrelwardKeep) return site(type, hand, hall);
    const std::optional<Tile> spot = fightingSpot(hand, memory);
    const auto soldiers = static_cast<std::int64_t>(hand.soldiers().size());
    if (!spot || soldiers < (type == T::roadwatchLodge ? 4 : 6)) return std::nullopt;
    return spot;
}

// Builds the first chain building due; whether one was placed.
bool extendChain(RivalHand& hand, RivalBrainState& memory, Tile hall) {
    for (const ChainRow& row : chains) {
        const auto sites = hand.sites();
        if (row.type == T::weaponsmith && !weaponChainWorked(hand, sites)) continue;
        if (hand.count(row.type) != 0 || !hand.isUnlocked(row.type)) continue;
        if (retrying(row.type, hand, memory) || !affordable(row.type, hand)) continue;
        const auto needs = std::span(row.needs).first(row.needCount);
        if (!std::all_of(needs.begin(), needs.end(),
                         [&](BuildingType need) { return hasFinished(sites, need); }))
            continue;
        const std::optional<Tile> anchor = chainAnchor(row.type, hand, memory, hall);
        if (!anchor) continue;
        RivalHand::Score score;
        if (natural(row.type))
            score = [&hand, type = row.type](Tile t) { return static_cast<double>(hand.forage(type, t)); };
        if (hand.build(row.type, *anchor, 3, natural(row.type) ? 4 : 8, score, 3.0)) return true;
        retryLater(row.type, hand, memory);
    }
    return false;
}

} // namespace

bool expand(RivalHand& hand, RivalBrainState& memory, Tile hall) {
    if (hand.chapter() == CivicChapter::crafts && hand.canAdvanceChapter()) hand.advanceChapter();
    if (!settled(hand)) return false;
    if (hand.geologistsOut() == 0 && (hand.count(T::coalMine) == 0 || hand.count(T::goldMine) == 0))
        survey(hand, memory, hall, 28, true);
    return openMine(hand, memory, hall) || extendChain(hand, memory, hall);
}

bool payable(BuildingType type, bool fromSavings, const RivalHand& hand, const RivalBrainState& memory) {
    if (!hand.isUnlocked(type) || retrying(type, hand, memory)) return false;
    if (reserve(type, hand) >= hand.spareToolsFor(type)) return false;
    if (hasUnfinished(hand.sites(), type)) return false;
    const std::vector<GoodAmount>& crafts = CivicChapters::cost(CivicChapter::crafts);
    for (const GoodAmount& line : BuildingCatalog::spec(type).cost) {
        std::int64_t kept = 0;
        if (!fromSavings)
            for (const GoodAmount& saved : crafts)
                if (saved.good == line.good) kept += saved.count;
        if (hand.stored(line.good) < line.count + kept) return false;
    }
    return true;
}

bool growWhileSaving(RivalHand& hand, RivalBrainState& memory, Tile hall) {
    if (hand.chapter() != CivicChapter::homestead) return false;
    const std::optional<double> food = hand.foodMinutesLeft();
    if (food && *food <= 2.0) return false;
    if ((hand.idleSettlers() <= 0 && hand.unstaffedWorkplaces() > 0) || EconomyScaling::handsShort(hand))
        return false;
    const std::int64_t extra = savingExtras(memory.difficulty);

    // The chapter's goods the hall lacks. Those that lie at full flags on their way to a store count as
    // come: the roads are short then, not the makers, and a further quarry or sawmill would pile its goods
    // onto the same jammed roads while the homes and sites behind them wait.
    std::vector<Good> shortGoods;
    std::optional<std::array<std::int64_t, enumCount<Good>>> jammed;
    for (const GoodAmount& line : CivicChapters::cost(CivicChapter::crafts)) {
        const std::int64_t free = hand.freeInHall(line.good);
        if (free >= line.count) continue;
        if (!jammed) jammed = hand.jammedOnWayToStores();
        if (free + (*jammed)[enumIndex(line.good)] < line.count) shortGoods.push_back(line.good);
    }
    for (const Good good : shortGoods) {
        for (const Maker& maker : makersOf(good)) {
            // None beyond the count, nor while the stores hold plenty or one of the kind stands at a full
            // flag with its goods waiting inside: then the roads are short, not the makers.
            if (hand.count(maker.type) >= maker.base + extra ||
                EconomyScaling::oversupplied(maker.type, hand) || hand.backedUp(maker.type))
                continue;
            // No woodcutter beyond the plan's before a forester stands: a further one takes the axe the
            // forester waits for, and all of them then fell their woods bare with none planting.
            if (maker.type == T::woodcutter && hand.count(T::forester) == 0) continue;
            // Every cost line covered by the stores, the chapter's goods included.
            if (!payable(maker.type, true, hand, memory)) continue;
            if (maker.type == T::farm) {
                if (hand.stored(Good::grain) <= 19 && buildFood(hand, memory, hall)) return true;
                continue;
            }
            const std::optional<Tile> anchor = site(maker.type, hand, hall);
            if (!anchor) {
                retryLater(maker.type, hand, memory);
                continue;
            }
            RivalHand::Score score;
            if (maker.type == T::quarry) score = quarryScore(hand);
            if (hand.build(maker.type, *anchor, 3, 10, score, 3.0)) return true;
            retryLater(maker.type, hand, memory);
        }
    }

    const std::int64_t standing = hand.count(T::watchtower);
    if (standing >= towers(memory.difficulty) - 1) return false;
    std::optional<Tile> rock;
    if (std::find(shortGoods.begin(), shortGoods.end(), Good::stone) != shortGoods.end() && standing < extra)
        rock = hand.nearestSeenRock(hall, 20);
    if (!payable(T::watchtower, rock.has_value(), hand, memory)) return false;
    return buildTower(hand, memory, rock ? rock : memory.ironGoal, true);
}

} // namespace om::RivalBrain

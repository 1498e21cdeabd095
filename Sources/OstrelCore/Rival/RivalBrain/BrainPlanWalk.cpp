// The walk down the build plan: one building, tower, mine or chapter per step while the open-site
// budget lasts.
#include "OstrelCore/Rival/RivalBrain/BrainPlanWalk.hpp"

#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Rival/EconomyScaling/EconomyScaling.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainPlan.hpp"
#include "OstrelCore/Rival/RivalDifficulty.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"

#include <algorithm>
#include <string>

namespace om::RivalBrain {

namespace {

using B = BuildingType;

// The step ended the walk; `saving` when it ended saving for a chapter.
struct Stop {
    bool stop = false;
    bool saving = false;
};

bool staffedAndFinished(const RivalHand& hand, BuildingType type) {
    const auto sites = hand.sites();
    return std::any_of(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
        return s.type == type && s.constructed && hand.isStaffed(s.id);
    });
}

// Whether the step's type is to be passed over this pass, before a spot is looked for.
bool passOver(BuildingType type, RivalHand& hand, const RivalBrainState& m, const EconomyPass& pass) {
    if (!hand.isUnlocked(type) || retrying(type, hand, m) || EconomyScaling::oversupplied(type, hand))
        return true;
    if (pass.mothballed && isIn(toolChain, type)) return true;
    if (type == B::weaponsmith &&
        !(staffedAndFinished(hand, B::charcoalBurner) && staffedAndFinished(hand, B::ironMine) &&
          staffedAndFinished(hand, B::smelter)))
        return true;
    const bool muster = isIn(musterChain, type) || type == B::barracks;
    if (pass.musterWaits && (!muster || stockedForKit(type, hand))) return true;
    if ((type == B::storehouse || type == B::cottage) && pass.hungry) return true;
    if (adds(pass.piled, type)) return true;
    const BuildingSpec& spec = BuildingCatalog::spec(type);
    if (spec.requires_ && isTool(*spec.requires_) && reserve(type, hand) >= hand.spareTools(*spec.requires_))
        return true;
    if (spec.profession && !muster && hand.idleSettlers() == 0 && hand.unstaffedWorkplaces() > 0) return true;
    if (spec.profession && EconomyScaling::handsShort(hand) &&
        !(isIn(essential, type) && hand.count(type) == 0))
        return true;
    return false;
}

void buildStep(const Step::Build& step, RivalHand& hand, RivalBrainState& m, EconomyPass& pass) {
    const BuildingType type = step.type;
    if (hand.count(type) >= step.count || passOver(type, hand, m, pass)) return;
    std::optional<Tile> near;
    if (type == B::farm) {
        near = hand.bestMeadow(pass.hall, 16, 5.0);
        if (!near) near = site(B::farm, hand, pass.hall);
    } else {
        near = site(type, hand, pass.hall);
    }
    if (!near) {
        retryLater(type, hand, m);
        return;
    }
    std::optional<std::int64_t> placed;
    if (type == B::farm) {
        placed = hand.build(
            type, *near, 5, 4, [&](Tile t) { return hand.openMeadow(t); }, 1.0);
    } else if (type == B::quarry) {
        placed = hand.build(type, *near, 3, 10, quarryScore(hand), 3.0);
    } else {
        placed = hand.build(type, *near, 3, 10, nullptr, 3.0);
    }
    if (placed)
        ++pass.open;
    else
        retryLater(type, hand, m);
}

Stop advanceStep(const Step::Advance& step, RivalHand& hand, RivalBrainState& m, const EconomyPass& pass) {
    if (hand.chapter() >= step.chapter) return {};
    // The chapter's stone is handed over from the hall at once: a realm whose rock runs out first pays the
    // tower toward new rock.
    std::int64_t stone = towerCost(Good::stone);
    for (const GoodAmount& line : CivicChapters::cost(next(hand.chapter()).value_or(hand.chapter())))
        stone += line.good == Good::stone ? line.count : 0;
    const bool towerOwed = hand.stored(Good::stone) < stone && hasUnfinished(hand.sites(), B::watchtower) &&
                           rockRunningOut(hand);
    if (hand.canAdvanceChapter() && !towerOwed) {
        hand.advanceChapter();
        return {};
    }
    if (!pass.musterWaits) growWhileSaving(hand, m, pass.hall);
    const CivicChapter saving = next(hand.chapter()).value_or(hand.chapter());
    m.status = "Saving goods for the " + std::string(name(saving)) + " chapter";
    return {true, true};
}

void frontierStep(const Step::Frontier& step, RivalHand& hand, RivalBrainState& m, EconomyPass& pass) {
    const std::int64_t target = std::min(step.count, towers(m.difficulty));
    if (hand.count(B::watchtower) < target && buildTower(hand, m, m.ironGoal, false)) ++pass.open;
}

void mineStep(const Step::Mine& step, RivalHand& hand, RivalBrainState& m, EconomyPass& pass) {
    const BuildingType type = step.type;
    if (!hand.isUnlocked(type) || hand.count(type) > 0 || (pass.mothballed && isIn(toolChain, type))) return;
    const std::vector<Tile> known = hand.knownDeposits(step.kind, pass.hall, 30);
    std::vector<Tile> inLand;
    std::copy_if(known.begin(), known.end(), std::back_inserter(inLand),
                 [&](Tile t) { return hand.isOwned(t); });
    if (!inLand.empty() && !retrying(type, hand, m)) {
        m.ironGoal.reset();
        if (reserve(type, hand) < hand.spareToolsFor(type)) {
            if (buildMine(type, inLand, hand))
                ++pass.open;
            else
                retryLater(type, hand, m);
        }
        return;
    }
    const auto seam = std::find_if(known.begin(), known.end(), [&](Tile t) { return !hand.isOwned(t); });
    if (seam == known.end()) return;
    m.ironGoal = *seam;
    if (hand.count(B::watchtower) < towers(m.difficulty) + 1 && !hasUnfinished(hand.sites(), B::watchtower) &&
        buildTower(hand, m, *seam, false))
        ++pass.open;
}

void stoneStep(RivalHand& hand, RivalBrainState& m, EconomyPass& pass) {
    const BuildingType type = B::graniteMine;
    if (!hand.isUnlocked(type) || hand.count(type) > 0 || retrying(type, hand, m)) return;
    if (hand.boulderStone(pass.hall, 22) > 23 || hand.stored(Good::stone) > 11) return;
    std::vector<Tile> granite = hand.knownDeposits(DepositKind::granite, pass.hall, 24);
    std::erase_if(granite, [&](Tile t) { return !hand.isOwned(t); });
    if (granite.empty()) {
        if (hand.geologistsOut() == 0 && hand.idleSettlers() > 0) survey(hand, m, pass.hall, 20, true);
        return;
    }
    if (reserve(type, hand) >= hand.spareToolsFor(type)) return;
    if (buildMine(type, granite, hand))
        ++pass.open;
    else
        retryLater(type, hand, m);
}

bool musterStands(const RivalHand& hand, const EconomyPass& pass) {
    return pass.hasSoldiers && hand.count(B::barracks) > 0 &&
           std::all_of(musterChain.begin(), musterChain.end(),
                       [&](BuildingType t) { return hand.count(t) > 0; });
}

} // namespace

bool walkPlan(RivalHand& hand, RivalBrainState& m, EconomyPass& pass) {
    for (const Step& step : plan) {
        if (pass.open >= pass.maxOpen) return false;
        Stop stop;
        if (const auto* s = std::get_if<Step::Build>(&step.value))
            buildStep(*s, hand, m, pass);
        else if (const auto* a = std::get_if<Step::Advance>(&step.value))
            stop = advanceStep(*a, hand, m, pass);
        else if (const auto* f = std::get_if<Step::Frontier>(&step.value))
            frontierStep(*f, hand, m, pass);
        else if (const auto* mine = std::get_if<Step::Mine>(&step.value))
            mineStep(*mine, hand, m, pass);
        else if (std::holds_alternative<Step::Stone>(step.value))
            stoneStep(hand, m, pass);
        else
            stop.stop = !musterStands(hand, pass);
        if (stop.stop) return stop.saving;
    }
    return false;
}

} // namespace om::RivalBrain

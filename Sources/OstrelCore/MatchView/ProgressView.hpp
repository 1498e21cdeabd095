// MatchView: what the presentation reads of a realm's progress: its civic chapter, what the next one
// costs and which buildings each opens, the chronicle's goals, and the standings of the match's realms.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Systems/Chronicle/ChronicleGoal.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapter.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"
#include "OstrelCore/Systems/RealmScore/RealmScore.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace om {
class Simulation;

namespace MatchView {
// ---- Civic chapters ----
using ChapterRequirement = CivicChapters::Requirement;
CivicChapter currentChapter(const Simulation& sim);
// Whether the chapter that opens the type is open in the realm.
bool isUnlocked(const Simulation& sim, BuildingType type);
// "Unlocks in " and the name of the chapter that opens the type.
std::string_view lockHint(BuildingType type);
// The next chapter's cost line by line with the free hall stock of each good; empty when all are open.
std::vector<ChapterRequirement> chapterRequirements(const Simulation& sim);
// The same lines written into `into`, whose storage serves again.
void chapterRequirements(const Simulation& sim, std::vector<ChapterRequirement>& into);
// A next chapter exists and the hall's free stock covers its cost.
bool canAdvanceChapter(const Simulation& sim);
// The player-buildable types the chapter opens, in build-menu order.
const std::vector<BuildingType>& chapterBuildings(CivicChapter chapter);

// ---- The chronicle ----
// Every goal in its fixed order, and the realm's open ones.
const std::vector<ChronicleGoal>& chronicleGoals();
std::vector<const ChronicleGoal*> openGoals(const Simulation& sim);
void openGoals(const Simulation& sim, std::vector<const ChronicleGoal*>& into);

// ---- Standings ----
using Standing = RealmScore::Standing;
// The standings cache a panel keeps and asks every frame.
using StandingBoard = RealmScore::Board;
inline constexpr std::string_view standingTitle = RealmScore::title;
inline constexpr std::string_view standingSettingTitle = RealmScore::settingTitle;
inline constexpr std::string_view standingSettingNote = RealmScore::settingNote;
} // namespace MatchView
} // namespace om

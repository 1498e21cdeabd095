// MatchView: the realm's progress, answered by the systems' own queries.
#include "OstrelCore/MatchView/ProgressView.hpp"

#include "OstrelCore/Systems/Chronicle/Chronicle.hpp"

namespace om::MatchView {
CivicChapter currentChapter(const Simulation& sim) { return CivicChapters::current(sim); }
bool isUnlocked(const Simulation& sim, BuildingType type) { return CivicChapters::isUnlocked(sim, type); }
std::string_view lockHint(BuildingType type) { return CivicChapters::lockHint(type); }
std::vector<ChapterRequirement> chapterRequirements(const Simulation& sim) {
    return CivicChapters::requirements(sim);
}
void chapterRequirements(const Simulation& sim, std::vector<ChapterRequirement>& into) {
    CivicChapters::requirements(sim, into);
}
bool canAdvanceChapter(const Simulation& sim) { return CivicChapters::canAdvance(sim); }
const std::vector<BuildingType>& chapterBuildings(CivicChapter chapter) {
    return CivicChapters::buildings(chapter);
}

const std::vector<ChronicleGoal>& chronicleGoals() { return Chronicle::goals(); }
std::vector<const ChronicleGoal*> openGoals(const Simulation& sim) { return Chronicle::open(sim); }
void openGoals(const Simulation& sim, std::vector<const ChronicleGoal*>& into) { Chronicle::open(sim, into); }
} // namespace om::MatchView

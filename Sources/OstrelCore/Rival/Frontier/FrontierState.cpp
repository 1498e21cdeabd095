// The news lines of a front and the front seen from the other side.
#include "OstrelCore/Rival/Frontier/FrontierState.hpp"

#include <utility>

namespace om {

void FrontierState::note(std::int64_t tick, std::string text, bool alarm) {
    notes.push_back({tick, std::move(text), alarm});
    if (notes.size() > maxNotes)
        notes.erase(notes.begin(), notes.begin() + static_cast<std::ptrdiff_t>(notes.size() - maxNotes));
}

void FrontierState::note(std::int64_t tick, std::string text, bool alarm, std::string theirs,
                         bool theirsAlarm) {
    note(tick, std::move(text), alarm);
    if (!mirrored) mirrored.emplace();
    mirrored->push_back({tick, std::move(theirs), theirsAlarm});
}

FrontierState FrontierState::turnedRound(std::string name) const {
    FrontierState other(std::move(name), difficulty);
    other.playerSiege = rivalSiege;
    other.rivalSiege = playerSiege;
    if (outcome) other.outcome = reversed(*outcome);
    other.outcomeTick = outcomeTick;
    other.metTick = metTick;
    other.raidsSeen = raidsSeen;
    return other;
}

} // namespace om

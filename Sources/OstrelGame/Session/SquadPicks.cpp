// The player's picks: the soldiers picked by click, box or list, and the ones that fall leaving the squad.
#include "OstrelGame/Session/SquadPicks.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om {

void SquadPicks::addToSquad(const std::vector<std::int64_t>& ids) {
    for (const std::int64_t id : ids)
        if (std::find(squad_.begin(), squad_.end(), id) == squad_.end()) squad_.push_back(id);
}

void SquadPicks::dropFromSquad(std::int64_t id) { std::erase(squad_, id); }

void SquadPicks::clickSoldier(std::int64_t id, bool toggle) {
    if (!toggle) {
        squad_.assign(1, id);
    } else if (const auto at = std::find(squad_.begin(), squad_.end(), id); at != squad_.end()) {
        squad_.erase(at);
    } else {
        squad_.push_back(id);
    }
}

void SquadPicks::catchInBox(const std::vector<std::int64_t>& caught, bool additive) {
    if (additive) {
        addToSquad(caught);
        return;
    }
    squad_ = caught;
    if (selection_ && selection_->kind == EntityRef::Kind::worker) selection_.reset();
}

void SquadPicks::releaseSquad() {
    squad_.clear();
    if (selection_ && selection_->kind == EntityRef::Kind::worker) selection_.reset();
}

void SquadPicks::dropFallen(const Simulation& realm) {
    std::erase_if(squad_, [&](std::int64_t id) {
        const Worker* w = realm.state.workers.find(id);
        return !w || !w->soldier;
    });
}

void SquadPicks::clear() {
    selection_.reset();
    squad_.clear();
}

void SquadPicks::follow(std::int64_t item) {
    selection_ = EntityRef::item(item);
    followItem_ = item;
}

} // namespace om

// MatchView: the changes of a relation between realms a player may order from where it stands.
#pragma once

#include "OstrelCore/Rival/Diplomacy/DiplomacyState.hpp"

namespace om::MatchView {

// Whether a player may turn a relation into `to`: war where there is none yet (a treaty may be broken),
// peace to end a war, a treaty to bind a peace. Anything else would change nothing or skip a step.
constexpr bool canTurnTo(DiploStatus from, DiploStatus to) {
    switch (to) {
    case DiploStatus::war:
        return from != DiploStatus::war;
    case DiploStatus::peace:
        return from == DiploStatus::war;
    case DiploStatus::treaty:
        return from == DiploStatus::peace;
    }
    return false;
}

} // namespace om::MatchView

// WaitingOrder: the order that waits for the player's confirmation (a demolition, a war, the next chapter),
// asked for, confirmed or dropped. Main thread only.
#pragma once

#include "OstrelCore/Introspection/EntityRef.hpp"
#include "OstrelGame/Session/PendingOrder.hpp"

namespace om {

class GameSession;

class WaitingOrder {
  public:
    explicit WaitingOrder(GameSession& session) : session_(session) {}
    WaitingOrder(const WaitingOrder&) = delete;
    WaitingOrder& operator=(const WaitingOrder&) = delete;

    const PendingOrder& order() const { return pending_; }
    // Puts the order up for confirmation in place of any other.
    void ask(const PendingOrder& order) { pending_ = order; }
    // Asks to open the next chapter, behind any demolition or war already asked.
    void askAdvance() { pending_.advance = true; }
    void drop() { pending_.drop(); }
    // A building's demolition waits for confirmation (the hall is refused); anything else goes at once.
    void requestDemolish(EntityRef ref);
    // Carries out the order waiting (the demolition first).
    void confirm();
    void confirmDemolish();
    // Escape: cancels a demolition, or drops another order; false when none was waiting.
    bool stepBack();

  private:
    GameSession& session_;
    PendingOrder pending_;
};

} // namespace om

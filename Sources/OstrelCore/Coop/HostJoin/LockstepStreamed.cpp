// Streamed turns of a lockstep match. The host steps at the shared pace and sends every tick's bundle at
// once, with the guest's orders that reached it; it waits only when it runs more than a bounded lead
// ahead of the guest's last turn. The guest reads on a thread of its own, plays the bundles as they come
// (a little faster while several wait), compares every fingerprint and answers each with a turn holding
// its new orders; an order its player gives between bundles leaves at once in a turn of its own, so that
// it reaches the host before its next tick. So a slow link delays orders by about its round trip, not the
// whole game.
#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelCore/Coop/HostJoin/TurnOrders.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace om::HostJoin {

namespace {

bool leavingMessage(const Message& message) {
    if (const auto* turn = std::get_if<TurnMsg>(&message)) return turn->leaving.value_or(false);
    if (const auto* bundle = std::get_if<BundleMsg>(&message)) return bundle->leaving.value_or(false);
    return false;
}

} // namespace

void Lockstep::readLoop() {
    for (;;) {
        std::optional<Message> message;
        std::exception_ptr failure;
        try {
            message = peer_->receive();
        } catch (const Failure& f) {
            // A connection that ends without a word from the other player was cut; one this side closed
            // stays closed.
            failure = f.kind() == Failure::Kind::closed && !peer_->hungUp()
                          ? std::make_exception_ptr(Failure::connectionLost())
                          : std::current_exception();
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard lock(inbox_.lock);
            if (message) {
                const bool last = leavingMessage(*message);
                inbox_.messages.push_back(std::move(*message));
                if (last) failure = std::make_exception_ptr(Failure::closed());
            }
            if (failure) inbox_.failure = failure;
        }
        inbox_.arrived.notify_all();
        if (failure) return;
    }
}

std::optional<Message> Lockstep::takeReceived(bool wait) {
    std::unique_lock lock(inbox_.lock);
    if (wait && inbox_.messages.empty() && !inbox_.failure && !inbox_.ordersGiven) {
        {
            // A wait broken off to send the player's orders goes on afterwards: it keeps its start.
            const std::lock_guard waiting(waitLock_);
            if (!waitStart_) waitStart_ = monotonicNow();
        }
        inbox_.arrived.wait(lock,
                            [&] { return !inbox_.messages.empty() || inbox_.failure || inbox_.ordersGiven; });
    }
    if (inbox_.messages.empty() && !inbox_.failure) return std::nullopt;
    {
        const std::lock_guard waiting(waitLock_);
        waitStart_.reset();
    }
    if (!inbox_.messages.empty()) {
        Message message = std::move(inbox_.messages.front());
        inbox_.messages.pop_front();
        return message;
    }
    std::rethrow_exception(inbox_.failure);
}

bool Lockstep::takeOrdersGiven() {
    const std::lock_guard lock(inbox_.lock);
    return std::exchange(inbox_.ordersGiven, false);
}

void Lockstep::sendGivenOrders() {
    if (!takeOrdersGiven()) return;
    std::int64_t t = 0;
    std::vector<SeatOrder> mine;
    onWorld([&] {
        t = tick();
        mine = takeOrders(outbox_, t, maxOrdersPerTurn - turnSent_);
        turnSent_ += mine.size();
        sent_.insert(sent_.end(), mine.begin(), mine.end());
    });
    // Orders past what one turn may carry go with the turn after the next bundle.
    if (mine.empty()) return;
    try {
        sendStreamed(TurnMsg{t, std::move(mine), std::nullopt});
    } catch (const Failure& failure) {
        // As with a turn's answer: bundles that still wait are played, and the reader tells how the link
        // ended; these orders stay unperformed.
        if (failure.kind() != Failure::Kind::closed) throw;
    }
}

void Lockstep::waitForTurn(double until) {
    const bool sends = streamed_ && seat_ != hello_.hostSeat;
    for (;;) {
        if (sends) sendGivenOrders();
        const double left = until - monotonicNow();
        if (left <= 0) return;
        std::unique_lock lock(inbox_.lock);
        if (!sends) {
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::duration<double>(left));
            return;
        }
        if (!inbox_.arrived.wait_for(lock, std::chrono::duration<double>(left),
                                     [&] { return inbox_.ordersGiven; }))
            return;
    }
}

void Lockstep::sendStreamed(const Message& message) {
    const std::lock_guard lock(sendLock_);
    peer_->send(message);
}

void Lockstep::sendBundle(const BundleMsg& bundle) {
    try {
        sendStreamed(bundle);
    } catch (const Failure& failure) {
        if (failure.kind() != Failure::Kind::closed || peer_->hungUp()) throw;
        // The guest is gone: what its reader heard last says whether it left, stopped on a divergence or
        // was cut off.
        std::unique_lock lock(inbox_.lock);
        inbox_.arrived.wait_for(lock, std::chrono::seconds(2), [&] { return inbox_.failure != nullptr; });
        for (const Message& message : inbox_.messages) {
            // A guest that stopped on a divergence said so before it went.
            if (const auto* d = std::get_if<DivergedMsg>(&message)) throw Failure::desync(d->tick);
            if (leavingMessage(message)) throw Failure::closed();
        }
        if (inbox_.failure) std::rethrow_exception(inbox_.failure);
        throw;
    }
}

void Lockstep::leave() {
    if (streamed_ && !peer_->hungUp()) {
        // The goodbye is worth a moment, not a hang: a send stuck on a full link is left alone. The lock
        // is tried in short steps rather than with a timed wait, which thread checkers cannot follow.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        bool locked = sendLock_.try_lock();
        while (!locked && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            locked = sendLock_.try_lock();
        }
        if (locked) {
            // The receiver reads the mark before anything else, so the goodbye needs no tick.
            try {
                if (seat_ == hello_.hostSeat)
                    peer_->send(BundleMsg{0, {}, 0, std::nullopt, true});
                else
                    peer_->send(TurnMsg{0, {}, true});
            } catch (const std::exception&) {
            }
            sendLock_.unlock();
        }
    }
    close();
}

// Host: one turn of the guest, taken between the host's ticks.
void Lockstep::takeTurn(const TurnMsg& turn) {
    if (turn.leaving.value_or(false)) throw Failure::closed();
    if (turn.tick < confirmedTick_ || turn.tick > tick())
        throw Failure::unexpected("turn for a tick not played: " + std::to_string(turn.tick));
    for (const SeatOrder& o : turn.orders)
        if (o.seat != hello_.joinSeat || o.tick != turn.tick)
            throw Failure::unexpected("order for another seat or tick");
    checkReceived(turn.orders);
    if (guestOrders_.size() + turn.orders.size() > maxOrdersPerTurn * 8)
        throw Failure::unexpected("too many orders waiting");
    guestOrders_.insert(guestOrders_.end(), turn.orders.begin(), turn.orders.end());
    // The guest sends a turn right after playing a bundle: the time since that bundle left is the round
    // trip as the players feel it.
    std::optional<double> sentAt;
    while (!timings_.empty() && timings_.front().first < turn.tick) {
        sentAt = timings_.front().second;
        timings_.pop_front();
    }
    if (sentAt) measured(monotonicNow() - *sentAt);
    confirmedTick_ = turn.tick;
    seenTick_ = turn.tick;
}

void Lockstep::stepStreamedHost() {
    const std::int64_t t = tick();
    const auto handle = [&](const Message& message) {
        if (const auto* d = std::get_if<DivergedMsg>(&message)) throw Failure::desync(d->tick);
        const auto* turn = std::get_if<TurnMsg>(&message);
        if (!turn) throw Failure::unexpected("expected a turn");
        takeTurn(*turn);
    };
    while (const std::optional<Message> message = takeReceived(false))
        handle(*message);
    const auto lead = static_cast<std::int64_t>(maxLeadSeconds * 20.0) * std::max<std::int64_t>(pace(), 1);
    while (t - confirmedTick_ > lead)
        handle(*takeReceived(true));

    BundleMsg bundle;
    bundle.tick = t;
    bundle.seen = seenTick_;
    onWorld([&] {
        std::vector<SeatOrder> all = stampOutbox(t);
        sent_ = all;
        const std::vector<SeatOrder> guest = takeOrders(guestOrders_, t);
        all.insert(all.end(), guest.begin(), guest.end());
        sortBySeat(all);
        performAsHost(all, bundle);
    });
    sendBundle(bundle);
    if (timings_.empty() || timings_.back().first != t) timings_.emplace_back(t, monotonicNow());
}

void Lockstep::stepStreamedGuest() {
    const std::int64_t t = tick();
    // Orders given before or while this turn waits for its bundle leave at once.
    std::optional<Message> received;
    do {
        sendGivenOrders();
    } while (!(received = takeReceived(true)));
    const Message& message = *received;
    const auto* bundle = std::get_if<BundleMsg>(&message);
    if (bundle && bundle->leaving.value_or(false)) throw Failure::closed();
    if (!bundle || bundle->tick != t) throw Failure::unexpected("expected bundle " + std::to_string(t));
    // Each order of this seat must be one it sent and the host cannot have applied before it was sent.
    std::vector<bool> confirmed(sent_.size(), false);
    for (const SeatOrder& o : bundle->orders) {
        if (o.tick != t || (o.seat != seat_ && o.seat != hello_.hostSeat))
            throw Failure::unexpected("bundle with orders this seat never gave");
        if (o.seat != seat_) continue;
        std::size_t i = 0;
        while (i < sent_.size() &&
               (confirmed[i] || sent_[i].seq != o.seq || sent_[i].text != o.text || sent_[i].tick > o.tick))
            ++i;
        if (i == sent_.size()) throw Failure::unexpected("bundle with orders this seat never gave");
        confirmed[i] = true;
    }
    checkReceived(bundle->orders);
    std::uint64_t fingerprint = 0;
    std::int64_t next = t;
    std::vector<SeatOrder> mine;
    onWorld([&] {
        advance(bundle->orders);
        fingerprint = sim_->fingerprint();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < sent_.size(); ++i)
            if (!confirmed[i]) sent_[kept++] = sent_[i];
        sent_.resize(kept);
        next = tick();
        mine = stampOutbox(next);
        turnSent_ = mine.size();
        sent_.insert(sent_.end(), mine.begin(), mine.end());
    });
    if (fingerprint != bundle->fingerprint) {
        try {
            sendStreamed(DivergedMsg{t});
        } catch (const Failure&) {
        }
        // The reader goes on taking the host's bundles until the host hangs up on the news (a moment at
        // most): a connection closed with bytes unread would reset and could lose the news on the way.
        std::unique_lock lock(inbox_.lock);
        inbox_.arrived.wait_for(lock, std::chrono::seconds(1), [&] { return inbox_.failure != nullptr; });
        throw Failure::desync(t);
    }
    if (bundle->seen) {
        std::optional<double> sentAt;
        while (!timings_.empty() && timings_.front().first <= *bundle->seen) {
            sentAt = timings_.front().second;
            timings_.pop_front();
        }
        if (sentAt) measured(monotonicNow() - *sentAt);
    }
    try {
        sendStreamed(TurnMsg{next, std::move(mine), std::nullopt});
    } catch (const Failure& failure) {
        // A host that left or was cut off may have sent bundles that still wait here: they are played,
        // and the reader then tells how the link ended. The orders of this turn stay unperformed.
        if (failure.kind() != Failure::Kind::closed) throw;
    }
    if (timings_.empty() || timings_.back().first != next) timings_.emplace_back(next, monotonicNow());
}

double Lockstep::nextTurn(double after, double now) const {
    double interval = 0.05 / static_cast<double>(std::max<std::int64_t>(pace(), 1));
    if (streamed_ && seat_ != hello_.hostSeat) {
        // Bundles that piled up behind a slow stretch of the link are played off quicker, so that the
        // guest's view catches up with the host's without a jump.
        std::size_t waiting = 0;
        {
            const std::lock_guard lock(inbox_.lock);
            waiting = inbox_.messages.size();
        }
        if (waiting > 1) interval /= static_cast<double>(std::min<std::size_t>(waiting, 4));
    }
    return std::max(after + interval, now);
}

} // namespace om::HostJoin

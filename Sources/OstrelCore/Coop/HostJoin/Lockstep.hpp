// HostJoin::Lockstep: one running co-op match on one machine. Both machines step the same world tick by
// tick from the same orders; the host merges and applies the orders of both seats and sends them with
// its world's fingerprint, the guest applies them and compares. With streamed turns (both machines can)
// the host sends each tick's bundle without waiting for the guest, runs at most `maxLeadSeconds` ahead
// of what the guest confirmed, and the guest plays the bundles as they arrive and sends its player's
// orders as they are given; otherwise each turn is one tick and one round trip.
#pragma once

#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelCore/Coop/HostJoin/Connection.hpp"
#include "OstrelCore/Coop/HostJoin/Messages.hpp"
#include "OstrelCore/Coop/HostJoin/TickClock.hpp"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace om {
class Simulation;
}

namespace om::HostJoin {

class Lockstep {
  public:
    using Job = std::function<void()>;

    // The longest order text, in characters.
    static constexpr std::int64_t maxOrderText = 4000;
    // With streamed turns: how far, in seconds of play at the shared pace, the host may run ahead of the
    // last tick the guest confirmed before it waits.
    static constexpr double maxLeadSeconds = 3.0;

    // Makes the match's world (the resumed one, or a new one from the hello's rules) and holds it.
    // Throws badSeats, a rules error, notResumable or an error of making the world.
    Lockstep(Hello hello, std::int64_t seat, std::shared_ptr<Connection> peer,
             std::unique_ptr<Simulation> resumed);
    // Closes the connection and waits for the reader of streamed turns.
    ~Lockstep();
    Lockstep(const Lockstep&) = delete;
    Lockstep& operator=(const Lockstep&) = delete;

    Simulation& sim() { return *sim_; }
    const Simulation& sim() const { return *sim_; }
    const Hello& hello() const { return hello_; }
    std::int64_t seat() const { return seat_; }
    const TickClock& clock() const { return clock_; }
    std::int64_t tick() const;
    // The realm this machine plays: its seat's, or the world's when the seat has none.
    Simulation& realm();
    const Simulation& realm() const;

    // Queues this player's command for the next turn: its sequence number, or none for a text over
    // 4000 characters or one empty after cleaning. On the thread that runs the world jobs. A guest of
    // streamed turns sends it from its own thread as soon as that thread waits (`waitForTurn`, `step`).
    std::optional<std::int64_t> order(std::string_view text);
    std::optional<std::int64_t> orderCommand(const PlayerCommand& command) { return order(command.text()); }

    // One turn; blocks on the connection. On the lockstep's own thread. Throws Failure, or a decoding
    // error of a received message; after any error the match is over.
    void step();
    // On the lockstep's own thread, between turns: waits until `until` (monotonic seconds). A guest of
    // streamed turns meanwhile sends each order as its player gives it, so that the order reaches the host
    // before its next tick instead of riding with this machine's next turn. Throws as `step` does.
    void waitForTurn(double until);
    // When the turn after the one due at `after` should start (monotonic seconds): a nominal tick at the
    // pace later, sooner while a guest of streamed turns has bundles waiting, never before `now`.
    double nextTurn(double after, double now) const;
    bool streamed() const { return streamed_; }
    // Parses and runs one order on the world; none when its text is no command.
    static std::optional<PlayerCommand::Outcome> perform(const SeatOrder& order, Simulation& world);
    // Any thread: closes the connection; a blocked step then fails.
    void close() { peer_->close(); }
    // Any thread: this player leaves; with streamed turns the other machine is told so before the
    // connection closes, so that it can tell its player the partner left rather than was cut off.
    void leave();
    // Main thread: this player's orders not performed yet (queued, or sent and not confirmed), oldest
    // first. After the match ended these are the orders that never took effect.
    std::vector<SeatOrder> unperformed() const;
    // Main thread, as the match ends: marks the world as saved from this machine's seat, so that whoever
    // hosts the saved match again keeps the realm they played.
    void markSavedHere();

    // The interpolation fraction at `now` (monotonic seconds).
    double alpha(double now) const { return clock_.alpha(now); }
    // The pace of the last turn. Any thread.
    std::int64_t pace() const;
    // While a receive is waiting: the seconds since it began. Any thread.
    std::optional<double> waitingFor() const;
    // The smoothed time an order takes to the other machine and back, in seconds; none before the
    // first measurement. Any thread.
    std::optional<double> roundTrip() const;

    // The players' names as their machines gave them (this one's, and the other player's from its
    // `join` or `hello`), cleaned; none when not given, and the realm's name stands for the player then.
    std::optional<std::string> ownName;
    std::optional<std::string> partnerName;

    // Told the new pace after a turn that changed it.
    std::function<void(std::int64_t)> onPace;
    // Told the number and outcome of each of this seat's orders once performed.
    std::function<void(std::int64_t, const PlayerCommand::Outcome&)> onApplied;
    // The world hook: runs a job to completion on the thread that owns the world (at once by default).
    std::function<void(const Job&)> world = [](const Job& job) { job(); };

  private:
    struct Inbox {
        std::mutex lock;
        std::condition_variable arrived;
        std::deque<Message> messages;
        std::exception_ptr failure; // how reading ended
        bool ordersGiven = false;   // guest: its player gave orders not sent yet
    };

    // Runs a job through the world hook; a job the hook skipped (its owner closed it as the player left)
    // ends the match as closed: nothing of the turn it belonged to is compared or sent.
    void onWorld(const Job& job);
    Message waitFor();
    // A job on the world: this player's queued orders for the turn, stamped with its tick (returned) and
    // kept as sent until performed.
    std::int64_t takeOwnOrders(std::vector<SeatOrder>& mine);
    // Inside a job on the world: performs the turn's orders and steps, filling the bundle's orders (those
    // the ledger took) and fingerprint.
    void performAsHost(const std::vector<SeatOrder>& orders, BundleMsg& bundle);
    void stepHost();
    void stepGuest();
    void stepStreamedHost();
    void stepStreamedGuest();
    // Streamed turns: the next received message, waiting when `wait` (none when nothing came, not
    // waiting or, on the guest, woken by its player's orders); throws how reading ended once every message
    // before it was taken.
    std::optional<Message> takeReceived(bool wait);
    void readLoop();
    void sendStreamed(const Message& message);
    // Guest of streamed turns: whether its player gave orders it has not sent yet (clears the mark).
    bool takeOrdersGiven();
    // Guest of streamed turns: sends the orders its player gave since its last turn, within what one turn
    // of its own may carry.
    void sendGivenOrders();
    // Host: sends a tick's bundle; a guest found gone ends the match as its reader heard it end.
    void sendBundle(const BundleMsg& bundle);
    void takeTurn(const TurnMsg& turn);
    void measured(double seconds);
    std::vector<SeatOrder> stampOutbox(std::int64_t tick);
    void advance(const std::vector<SeatOrder>& orders);
    void checkReceived(const std::vector<SeatOrder>& orders) const;

    std::unique_ptr<Simulation> sim_;
    Hello hello_;
    std::int64_t seat_;
    std::shared_ptr<Connection> peer_;
    std::vector<SeatOrder> outbox_;
    std::int64_t seq_ = 0;
    mutable std::mutex waitLock_;
    std::optional<double> waitStart_;
    std::int64_t currentPace_ = 1;
    std::optional<double> roundTrip_;
    TickClock clock_;

    // Streamed turns.
    bool streamed_ = false;
    mutable Inbox inbox_;
    std::thread reader_;
    std::mutex sendLock_;
    std::int64_t confirmedTick_ = 0;                      // host: the guest's newest turn tick
    std::int64_t seenTick_ = -1;                          // host: the same, sent in each bundle
    std::vector<SeatOrder> guestOrders_;                  // host: the guest's orders not yet applied
    std::vector<SeatOrder> sent_;                         // guest: own orders sent, not yet confirmed
    std::size_t turnSent_ = 0;                            // guest: orders sent since the last bundle
    std::deque<std::pair<std::int64_t, double>> timings_; // ticks sent and when, to time the round trip
};

} // namespace om::HostJoin

// HostJoin::Lockstep: one running co-op match on one machine. Both machines step the same world one tick
// per turn from the same orders; the host merges and applies the orders of both seats and sends them
// with its world's fingerprint, the guest applies them and compares.
#pragma once

#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelCore/Coop/HostJoin/Connection.hpp"
#include "OstrelCore/Coop/HostJoin/Messages.hpp"
#include "OstrelCore/Coop/HostJoin/TickClock.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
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

    // Makes the match's world (the resumed one, or a new one from the hello's rules) and holds it.
    // Throws badSeats, a rules error, notResumable or an error of making the world.
    Lockstep(Hello hello, std::int64_t seat, std::shared_ptr<Connection> peer,
             std::unique_ptr<Simulation> resumed);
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
    // 4000 characters or one empty after cleaning. On the thread that runs the world jobs.
    std::optional<std::int64_t> order(std::string_view text);
    std::optional<std::int64_t> orderCommand(const PlayerCommand& command) { return order(command.text()); }

    // One turn; blocks on the connection. On the lockstep's own thread. Throws Failure, or a decoding
    // error of a received message; after any error the match is over.
    void step();
    // Parses and runs one order on the world; none when its text is no command.
    static std::optional<PlayerCommand::Outcome> perform(const SeatOrder& order, Simulation& world);
    // Any thread: closes the connection; a blocked step then fails.
    void close() { peer_->close(); }

    // The interpolation fraction at `now` (monotonic seconds).
    double alpha(double now) const { return clock_.alpha(now); }
    // The pace of the last turn. Any thread.
    std::int64_t pace() const;
    // While a receive is waiting: the seconds since it began. Any thread.
    std::optional<double> waitingFor() const;

    // Told the new pace after a turn that changed it.
    std::function<void(std::int64_t)> onPace;
    // Told the number and outcome of each of this seat's orders once performed.
    std::function<void(std::int64_t, const PlayerCommand::Outcome&)> onApplied;
    // The world hook: runs a job to completion on the thread that owns the world (at once by default).
    std::function<void(const Job&)> world = [](const Job& job) { job(); };

  private:
    Message waitFor();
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
    TickClock clock_;
};

} // namespace om::HostJoin
